#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/ui/Pointer.h"
#include "framework/foundation/cells/nvItem.h"
#include "framework/ui/zViewBehaviour.h"
#include "game/events/cardalbum/screens/CardAlbumPopup.h"
#include "game/events/common/windows/nvUIEventStart.h"

class CanvasGroup;
class Image;
class Label;
class ScrollView;
class uie_CardAlbum_CardPanel;
class uie_CardAlbum_Main;
class Panel_CardAlbum_PageIndicator;

/// A card's name, or its number in its mini album when it has none.
std::string CardAlbumCardName(const std::string& card);

/// The album's start notice.
class uie_CardAlbum_Start : public nvUIEventStart {
public:
    static void Describe(Schema<uie_CardAlbum_Start>&) {}
    void Open(int64_t lTimer, std::function<void()> actResult) override {
        nvUIEventStart::Open(lTimer, std::move(actResult));
    }
    /// Only while it shows.
    void Close() override {
        if (isVisible()) nvUIEventStart::Close();
    }
};

// ---- The rows of the odds

/// One rate row: an item and its chance; a tap scrolls the odds to the item's star.
class uie_CardAlbum_Tutorial_prefabRateCard : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_Tutorial_prefabRateCard>& schema);
    void Set(const std::string& sItem, double percent);
    float GetHeight() const;
    void OnClick_MoveCard();
    int Star() const { return m_star; }

protected:
    Ref<Label> _rateText;
    Ref<Image> _cardImage;
    int m_star = 0;
};

/// The rate rows of one draw segment of a pack: a fixed card at 100%, or the rows of the segment's table.
class uie_CardAlbum_Tutorial_prefabRateCardList : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_Tutorial_prefabRateCardList>& schema);
    void Set(const std::string& rateTableKey, const nvItemPtr& segment);
    int AddRow(const std::string& sItem, double percent, int index);

protected:
    Ref<Label> _numText;
    Ref<Node> _rateCardList;
};

/// One card pack among the odds: its name and count, a fan of card backs, its segments and help.
class uie_CardAlbum_Tutorial_prefabCardPack : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_Tutorial_prefabCardPack>& schema);
    static constexpr Color HIGHLIGHT_NAME_COLOR{230 / 255.f, 95 / 255.f, 40 / 255.f, 1};
    void Set(uie_CardAlbum_Main* emain, const std::string& packName);
    void PlayHighlight();

private:
    Ref<Node> _cardList, _rateCardList;
    Ref<Label> _starText, _helpText;
    Ref<Image> _cardPackImage;
    std::optional<Color> m_defaultNameColor;
    std::optional<Vec2> m_defaultBoxScale;
    Tween m_highlightTween;
};

/// One group of a star's cards: the chance of each card, their names, owned ones coloured.
class uie_CardAlbum_Tutorial_prefabStarRateGroup : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_Tutorial_prefabStarRateGroup>& schema);
    void Set(double percent, const std::vector<std::string>& cardNames, const std::string& sPoolTitle,
             const std::string& sLocked, const std::vector<bool>& owned);

private:
    Ref<Label> _rateText, _poolText;
    Ref<Node> _nameList;
    float _lockedAlpha = 0.4f;
    Color _ownedColor{62 / 255.f, 155 / 255.f, 79 / 255.f, 1};
    float _unownedAlpha = 0.7f;
    Ref<CanvasGroup> m_canvasGroup;
    static inline std::optional<Color> s_defaultNameColor;
};

/// One star: its cards by draw group, each group's chance per card, closed pools locked.
class uie_CardAlbum_Tutorial_prefabStarRate : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_Tutorial_prefabStarRate>& schema);
    void Set(uie_CardAlbum_Main* emain, int star);

private:
    Ref<Label> _starText;
    Ref<Image> _cardImage;
    Ref<Node> _groupList;
};

/// One grade: its card count, its pity threshold and an example of it.
class uie_CardAlbum_Tutorial_prefabCardGrade : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_Tutorial_prefabCardGrade>& schema);
    void Set(uie_CardAlbum_Main* emain, int star);
    void Apply(std::shared_ptr<const struct Sprite> sprCard, int nCardCount, int nPity);

private:
    Ref<Image> _cardImage;
    Ref<Label> _maxText, _recycleStarText, _numText, _totalText, _exampleCount;
    Ref<Node> _exampleRoot;
    std::vector<Ref<Image>> _exampleCards;
};

/// One bonus card: its chance and the recycle stars it is worth at each star.
class uie_CardAlbum_Tutorial_prefabBonusRow : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_Tutorial_prefabBonusRow>& schema);
    void Set(const std::string& sItem, double percent, const std::vector<int>& listPoint);

private:
    Ref<Image> _cardImage;
    Ref<Label> _nameText, _rateText;
    Ref<Node> _pointGroup;
};

/// A tutorial card pack: name and count, help, and its cards laid out under the help; a tap opens its odds.
class uie_CardAlbum_Tutorial_page2_prefabCardPack : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_Tutorial_page2_prefabCardPack>& schema);
    void Set(uie_CardAlbum_Main* emain, const std::string& packName);
    void OnClick_OpenProbabilityInfo();

private:
    Ref<Node> _cardList;
    Ref<Label> _starText, _helpText;
    Ref<Image> _cardPackImage;
    Ref<uie_CardAlbum_Main> m_emain;
    std::string m_packName;
};

// ---- The rows of one pack's info popup

/// One rate row of a pack's info: an item and its chance; a tap opens the odds at the item's star.
class uie_CardAlbum_Info_prefabRateCard : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_Info_prefabRateCard>& schema);
    void Set(uie_CardAlbum_Main* main, const std::string& itemId, double percent);
    void OnClick_MoveCard();
    float GetHeight() const;

private:
    Ref<Label> _rateText;
    Ref<Image> _cardImage;
    Ref<uie_CardAlbum_Main> m_emain;
    int32_t m_star = 0;
};

/// The rate rows of one segment of a pack, with the segment's count.
class uie_CardAlbum_Info_prefabRateCardList : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_Info_prefabRateCardList>& schema);
    void Set(uie_CardAlbum_Main* main, const std::string& rateTableId, const nvItemPtr& segment);
    int AddRow(uie_CardAlbum_Main* main, const std::string& itemId, double percent, int rowIndex);

private:
    Ref<Label> _numText;
    Ref<Node> _rateCardList;
};

/// One pack explained: its name and card count, a fan of its cards, each segment's odds and its help.
class uie_CardAlbum_Info_prefabCardPack : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_Info_prefabCardPack>& schema);
    void Set(uie_CardAlbum_Main* main, const std::string& packId);
    void ArrangeCardsInFan(int count);

private:
    Ref<Node> _cardList, _rateCardList;
    Ref<Label> _starText, _helpText;
    Ref<Image> _cardPackImage;
    float _slotHeight = 80;
};

// ---- One pack's info popup

/// What one card pack can give, in a popup: its name, a fan of its cards and each segment's odds. Opened with any form
/// of the pack's id; a pack that the album does not sell opens with the row hidden.
class uie_CardAlbum_CardPackInfo : public CardAlbumPopup {
public:
    static void Describe(Schema<uie_CardAlbum_CardPackInfo>& schema);
    static inline Ref<uie_CardAlbum_CardPackInfo> Current;

    static Ref<uie_CardAlbum_CardPackInfo> Show(uie_CardAlbum_Main* main, const std::string& data);

    void Open(uie_CardAlbum_Main* emain, const std::string& data);
    void OnBackKeyClicked() { OnClose(); }
    void OnDestroy() override;
    /// The pack that the row shows; empty when it is hidden.
    const std::string& PackId() const { return m_packId; }

private:
    Ref<uie_CardAlbum_Info_prefabCardPack> _cardPackInfo;
    std::string m_packId;
};

// ---- The tutorial

/// The album explained in pages, turned by swipes, dots or buttons. Closing it pays the start bonus; it counts as
/// seen once its last page has been reached.
class uie_CardAlbum_Tutorial : public zViewBehaviour, public DragHandler {
public:
    static void Describe(Schema<uie_CardAlbum_Tutorial>& schema);

    /// Made from its screen under the main and opened; `grantStartBonus` pays the album's start bonus, the album
    /// screen's own when none is given.
    static Ref<uie_CardAlbum_Tutorial> Show(uie_CardAlbum_Main* main, std::function<void()> grantStartBonus = {});

    void Open(uie_CardAlbum_Main* emain);
    void OnClick_NextPage();
    void OnClick_PrevPage();
    void OnClose();
    void OnBackKeyClicked() { OnClose(); }
    void OnClickOpenProbabilityInfo();
    void Close();
    void OnPageIndicatorClicked(int page);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    int CurrentPage() const { return m_nCurrentPage; }
    int PageCount() const { return static_cast<int>(_pages.size()); }
    bool IsAnimating() const { return m_bIsAnimating; }
    float PageWidth() const { return m_fPageWidth; }

    std::function<void()> GrantStartBonus;

private:
    void BuildPackRows();
    void BuildSampleCards();
    void SnapToPage(int page);
    void UpdateEndButton();
    void StopTweens();
    float PointerX(const PointerEvent& event) const;

    Ref<Node> _cardPackList;
    std::vector<Ref<uie_CardAlbum_CardPanel>> _sampleCards;
    std::vector<Ref<Node>> _pages;
    Ref<Panel_CardAlbum_PageIndicator> _pageIndicator;
    float _snapDuration = 0.25f;
    float _swipeVelocityThreshold = 500;
    Ref<Node> _okButton, _closeButton;
    Ref<uie_CardAlbum_Main> m_emain;
    int m_nCurrentPage = 0;
    float m_dragStartX = 0, m_fPageStartX = 0, m_fDragStartTime = 0;
    float m_fPageWidth = 0;
    bool m_bIsDragging = false, m_bIsAnimating = false;
    bool m_bSwapCloseOnEnd = false;
    bool m_bSlotsBuilt = false;
    bool m_bBonusPaid = false;
};

// ---- The odds screen

/// The album's odds: star rates, grades, packs with their segments, an example of pity, and bonus cards.
class uie_CardAlbum_ProbabilityInfo : public CardAlbumPopup {
public:
    static void Describe(Schema<uie_CardAlbum_ProbabilityInfo>& schema);
    static constexpr int PITY_EXAMPLE_STAR = 3;
    static constexpr int PITY_EXAMPLE_LUCKY_AT = 2;
    static inline Ref<uie_CardAlbum_ProbabilityInfo> Current;

    /// Made from its screen and opened, scrolled to a star (above 0) or else to a pack.
    static Ref<uie_CardAlbum_ProbabilityInfo> Show(uie_CardAlbum_Main* main, int star, const std::string& packId);

    void onCreate() override {}
    void OnDestroy() override;
    void Open(uie_CardAlbum_Main* main, int star, const std::string& packId);
    void ScrollToStar(int star, bool instant);
    void ScrollToCardPack(const std::string& packId, bool instant);
    void ScrollToTarget(Node* target, bool instant, bool alignCentre);
    void OnClick_GoCardGrade() { GoSection(_secCardGrade.Get()); }
    void OnClick_GoCardPack() { GoSection(_secCardPack.Get()); }
    void OnClick_GoCardRate() { GoSection(_secCardRate.Get()); }
    void OnClick_GoBonusCard() { GoSection(_secBonusCard.Get()); }
    void OnBackKeyClicked() { OnClose(); }
    static std::string FormatSafe(const std::string& format, int a, int b = 0);
    bool IsPityExampleShown() const;

private:
    void BuildStarList();
    void BuildGradeList();
    void BuildPackList();
    void BuildPityExample();
    void ShowPityExample(int star, int pity, const std::shared_ptr<const struct Sprite>& sprite);
    void BuildBonusCardList();
    void GoSection(Node* anchor);

    Ref<Node> _cardGradeGroup, _cardPackGroup, _starGroup, _bonusCardGroup, _bonusStarGroup;
    Ref<ScrollView> _starScrollRect;
    Ref<Node> _pityExampleRoot, _pityExampleLine1, _pityExampleLine2, _pityExampleCard;
    Ref<Label> _pityExampleTitle, _pityExampleLucky, _pityExampleGuarantee;
    std::vector<Ref<Image>> _pityExampleNewCards;
    Ref<Node> _secCardGrade, _secCardPack, _secCardRate, _secBonusCard;
    std::vector<Ref<Node>> m_listPityCards;
    std::map<int, Ref<Node>> m_dicStarSlot;
    std::map<std::string, Ref<Node>> m_dicCardPackSlot;
    Tween m_scrollTween;
};
