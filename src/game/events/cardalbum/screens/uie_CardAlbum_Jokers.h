#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Pointer.h"
#include "framework/ui/zViewBehaviour.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/cardalbum/screens/CardAlbumPopup.h"

class Button;
class Control;
class Image;
class Label;
class nvHourTimer;
class uie_CardAlbum_CardPanel;
struct Sprite;

/// Passes drags up to the nearest scrolling parent, so that a list can be dragged through a child that would take
/// the drag itself.
class DragEventForwarder : public Component, public DragHandler {
public:
    static void Describe(Schema<DragEventForwarder>&) {}
    void Start() override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    DragHandler* Parent();
    Ref<Node> m_parent;
};

/// One joker pack of the card view: its icon, how many, and the time left on the first of them.
class uie_CardAlbum_JokerSlot : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_JokerSlot>& schema);
    void Bind(const std::string& sPackId, int nCount, int64_t lExpireAt,
              std::function<void(const std::string&)> actClick);
    void OnClick();

private:
    Ref<Image> _imgIcon;
    Ref<Label> _txtCount;
    Ref<nvHourTimer> _timer;
    std::string m_sPackId;
    std::function<void(const std::string&)> m_actClick;
};

/// Offers a joker just received: use it now or later. One that has run out of time must be used now; with nothing
/// left to choose it closes at once.
class uie_CardAlbum_JokerConfirm : public CardAlbumPopup {
public:
    static void Describe(Schema<uie_CardAlbum_JokerConfirm>& schema);
    static constexpr const char* LANG_DESC = "NVEVENT_CARDALBUM_JOKER_DESC";
    static constexpr const char* LANG_NOCARD = "NVEVENT_CARDALBUM_JOKER_NOCARD";
    static constexpr const char* LANG_EXPIRE_DESC = "NVEVENT_CARDALBUM_JOKER_EXPIRE_DESC";
    static constexpr const char* LANG_FORCE_DESC = "NVEVENT_CARDALBUM_JOKER_FORCE_DESC";

    /// Made from its screen under the main and opened; null when it cannot be.
    static Ref<uie_CardAlbum_JokerConfirm> Show(uie_CardAlbum_Main* main, const std::string& sPackId, bool bForced,
                                                std::function<void()> actUseLater = {},
                                                std::function<void()> actUse = {},
                                                std::function<void()> actClosed = {});

    void Open(uie_CardAlbum_Main* emain, const std::string& sPackId, Node* trsAnchor,
              std::shared_ptr<const Sprite> sprJoker, std::function<void()> actUseLater, std::function<void()> actUse,
              std::function<void()> actClosed, bool bForced);
    void OnClickUse();
    void OnClickUseLater();
    void OnClickClose();
    void OnBackKeyClicked() { OnClickClose(); }
    void OnTimerEnd();
    bool IsForced() const { return m_bForced; }

private:
    bool HasCard() const;
    void SetForced();

    Ref<Image> _imgJoker;
    Ref<Label> _txtDesc, _txtCount;
    Ref<Control> _btnUse;
    Ref<Node> _goCount, _goBtnClose, _goBtnLater;
    Ref<nvHourTimer> _timer;
    std::string m_sPackId;
    Ref<Node> m_trsAnchor;
    std::function<void()> m_actUseLater, m_actUse, m_actClosed;
    bool m_bHandled = false, m_bForced = false, m_bHasCard = false;
};

/// One mini album's block of cards that a joker may become.
class uie_CardAlbum_JokerSection : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_JokerSection>& schema);
    void Set(uie_CardAlbum_Main* emain, const uie_CardAlbum_Main::JokerUnownedSection& cSection,
             std::function<void(const std::string&, uie_CardAlbum_CardPanel*)> actSelect);
    const std::string& MiniAlbumID() const { return m_sMiniAlbumID; }

private:
    Ref<Image> _imgAlbum;
    Ref<Label> _txtName;
    Ref<Node> _trsRewards, _trsCards;
    std::string m_sMiniAlbumID;
};

/// The player picks the card that the joker will give; the next opening of that joker pack brings it.
class uie_CardAlbum_JokerSelect : public CardAlbumPopup {
public:
    static void Describe(Schema<uie_CardAlbum_JokerSelect>& schema);
    static constexpr Color COLOR_TAB_OFF{0.62f, 0.62f, 0.62f, 1};

    static Ref<uie_CardAlbum_JokerSelect> Show(uie_CardAlbum_Main* main, const std::string& sPackId,
                                               std::function<void()> actUse, std::function<void()> actClosed);
    void Open(uie_CardAlbum_Main* emain, const std::string& sPackId, std::function<void()> actUse,
              std::function<void()> actClosed);
    void OnClickFilterTop();
    void OnClickFilterAll();
    void OnClickUseCard();
    void OnClickCancel();
    void OnClickClose();
    void OnBackKeyClicked();
    void OnSelectCard(const std::string& cardId, uie_CardAlbum_CardPanel* source);
    uie_CardAlbum_Main::EJokerFilter Filter() const { return m_eFilter; }
    const std::string& Selected() const { return m_sSelected; }
    bool IsOverlayShown() const;

private:
    void SetFilter(uie_CardAlbum_Main::EJokerFilter filter);
    void RefreshTabs();
    void RefreshList();
    void CloseOverlay(bool animated);
    void ShowOverlayButtons(bool on);

    Ref<Node> _trsContent, _prfSection, _goOverlay;
    Ref<Image> _btnFilterTop, _btnFilterAll;
    Ref<Label> _txtFilterTop, _txtFilterAll;
    Ref<uie_CardAlbum_CardPanel> _cardBig;
    Ref<Node> _btnUse, _btnCancel;
    std::string m_sPackId, m_sSelected;
    std::function<void()> m_actUse, m_actClosed;
    bool m_bUsed = false;
    uie_CardAlbum_Main::EJokerFilter m_eFilter = uie_CardAlbum_Main::EJokerFilter::TopPerAlbum;
    bool m_bRestCached = false;
    Vec2 m_vRestLocalPos, m_vRestScale{1, 1};
    Ref<uie_CardAlbum_CardPanel> m_cSourcePanel;
    Vec2 m_vSourceWorldPos, m_vSourceScale{1, 1};
};

/// Confirms spending a joker on the card the view shows.
class uie_CardAlbum_JokerExchangeConfirm : public CardAlbumPopup {
public:
    static void Describe(Schema<uie_CardAlbum_JokerExchangeConfirm>& schema);
    static Ref<uie_CardAlbum_JokerExchangeConfirm> Show(uie_CardAlbum_Main* main, const std::string& sCardID,
                                                        Node* anchor, std::shared_ptr<const Sprite> sprJoker,
                                                        std::function<void()> actExchange, const std::string& sPackId);
    void Open(uie_CardAlbum_Main* emain, const std::string& sCardID, std::shared_ptr<const Sprite> sprJoker,
              std::function<void()> actExchange, const std::string& sPackId);
    void OnClickExchange();
    void OnClickCancel();
    void OnBackKeyClicked();

private:
    Ref<uie_CardAlbum_CardPanel> _cardBig;
    Ref<Image> _imgJoker;
    Ref<nvHourTimer> _timer;
    Ref<Label> _txtExpireDesc;
    std::function<void()> m_actExchange;
    bool m_bHandled = false;
};

/// Tells how many jokers ran out of time and what the player receives instead.
class uie_CardAlbum_JokerExpired : public CardAlbumPopup {
public:
    static void Describe(Schema<uie_CardAlbum_JokerExpired>& schema);
    static constexpr const char* LANG_TITLE = "NVEVENT_CARDALBUM_JOKER_EXPIRED_TITLE";
    static constexpr const char* LANG_DESC = "NVEVENT_CARDALBUM_JOKER_EXPIRED_DESC";
    static constexpr const char* LANG_NOREWARD = "NVEVENT_CARDALBUM_JOKER_EXPIRED_NOREWARD";

    /// Shows the notice for the expired jokers, or claims them at once when it cannot be shown.
    static Ref<uie_CardAlbum_JokerExpired> Show(uie_CardAlbum_Main* main,
                                                const std::vector<uie_CardAlbum_Main::JokerEntry>& expired);
    void Open(uie_CardAlbum_Main* emain, std::vector<uie_CardAlbum_Main::JokerEntry> listExpired,
              const uie_CardAlbum_Main::FinishSettleResult* cResult, std::shared_ptr<const Sprite> sprJoker);
    void OnClickOK();
    void OnBackKeyClicked() { OnClickOK(); }

private:
    Ref<Label> _txtTitle, _txtDesc;
    Ref<Image> _imgJoker;
    Ref<Node> _trsRewardGroup, _slotReward;
    std::vector<uie_CardAlbum_Main::JokerEntry> m_listExpired;
    bool m_bHandled = false;
};
