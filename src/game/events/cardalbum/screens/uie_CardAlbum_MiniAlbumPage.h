#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/ui/Pointer.h"
#include "framework/foundation/cells/nvItem.h"
#include "framework/ui/zViewBehaviour.h"

class CCardAlbumThemeDesign;
class Grid;
class Image;
class Label;
class nvGauge;
class uie_btn_detail;
class uie_CardAlbum_CardPanel;
class uie_CardAlbum_Main;
class Panel_MiniAlbumPage_Card_View;
struct RewardCeremonyOptions;
struct Sprite;

/// Hands a claimed card bonus to the reward queue at once, granted and saved, its ceremony held back until
/// `CardAlbumShowBonus` (or a short while) so that it can follow the box's animation. A bonus so handed over survives
/// any kill that comes before its ceremony.
std::shared_ptr<RewardCeremonyOptions> CardAlbumGrantBonus(uie_CardAlbum_Main* main, const nvItemPtr& reward,
                                                           Vec2 worldPosition);
void CardAlbumShowBonus(const std::shared_ptr<RewardCeremonyOptions>& held);
/// 1, or -1 in a language read from the right: album pages run the way the reader reads, so the next page lies to the
/// left and every horizontal distance of the reading order is the mirror of the screen's.
float CardAlbumReadingSign();

/// One reward of a mini album or of the whole album, with its count, its info button and a received mark.
class uie_CardAlbum_reward_slot : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_reward_slot>& schema);
    void Init(const std::string& sEventName, const nvItemPtr& cItem);
    void Completed();

private:
    Ref<Image> ItemImage;
    Ref<Label> NumText;
    Ref<Node> CompletedGroup;
    Ref<uie_btn_detail> ItemInfo;
};

/// The final reward's slot of the album screen: the same slot.
class uie_CardAlbum_fininal_reward_slot : public uie_CardAlbum_reward_slot {
public:
    static void Describe(Schema<uie_CardAlbum_fininal_reward_slot>&) {}
};

/// A row of page dots, spread evenly and centred; the current one pops, marked ones are tinted.
class Panel_CardAlbum_PageIndicator : public Component {
public:
    static void Describe(Schema<Panel_CardAlbum_PageIndicator>& schema);
    static constexpr float SELECT_ANIM_OVERSHOOT = 1.1f;
    static constexpr float SELECT_ANIM_DURATION_1 = 0.2f;
    static constexpr float SELECT_ANIM_DURATION_2 = 0.1f;

    void Init(int pageCount, std::function<void(int)> onPageClicked);
    void SetPageIndicator(int currentPage);
    void SetMarks(const std::function<bool(int)>& isMarked);
    int Count() const { return static_cast<int>(_indicators.size()); }

private:
    std::shared_ptr<const Sprite> sprite_deselected, sprite_selected;
    Color color_marked{1, 0.3f, 0.3f, 1};
    std::vector<Ref<Image>> _indicators;
    std::function<void(int)> _onPageClicked;
};

/// A mini album's header: name, ribbon colour, gauge of owned cards, completion mark and new-card badge. The same
/// panel fills the album screen's list, where a tap opens its page.
class uie_CardAlbum_MiniAlbumPanel : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_MiniAlbumPanel>& schema);

    void Init(uie_CardAlbum_Main* main, const std::string& sID);
    /// Empty: the stored id.
    void Refresh(const std::string& sID = {});
    void OnClick_MiniAlbum();
    const std::string& ID() const { return m_sID; }

    /// What a tap opens; the album screen sets it.
    std::function<void(const std::string&)> OnOpen;

private:
    std::string m_sID;
    Ref<Label> text_MiniAlbumName;
    Ref<Image> image_MiniAlbumIcon, _ribbon;
    /// The same picture large, where a page has the room for it (a tall phone's header).
    Ref<Image> image_MiniAlbumPicture;
    Ref<nvGauge> _gauge;
    Ref<Node> _newIcon, go_ReceivedMark;
    Ref<Label> _newText, m_textReceivedMark;
    bool isSeremonyPlay = false;
    Ref<uie_CardAlbum_Main> m_emain;
};

/// The page of one mini album: its cards in a grid, its header and rewards, a page number and dots. Pages turn with
/// the buttons, the dots or a swipe that drags the grid and pulls the neighbour in beside it. A tap on a card opens
/// the card view; claim-all pays every card bonus of the page in one staggered animation.
class uie_CardAlbum_MiniAlbumPage : public zViewBehaviour, public DragHandler {
public:
    static void Describe(Schema<uie_CardAlbum_MiniAlbumPage>& schema);

    static constexpr float CLAIM_ALL_STAGGER = 0.08f;
    static inline Ref<uie_CardAlbum_MiniAlbumPage> inst;

    void onCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Open(uie_CardAlbum_Main* main, const std::string& miniAlbumIdInput);
    void Close();
    void OnClose();
    void OnBackKeyClicked() { OnClose(); }
    void RefreshRewardState();
    void OpenCardView(const std::string& cardID, uie_CardAlbum_CardPanel* sourcePanel);

    void OnClick_PreviousPage();
    void OnClick_NextPage();
    void OnPageIndicatorClicked(int pageIndex);
    void OnClick_ClaimAllBonus();
    void OnClickOpenMiniAlbumCeremony();

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    bool IsClaimAllPlaying() const { return !m_listClaimPending.empty(); }
    bool IsCardViewOpen() const;
    bool IsPageInputLocked() const { return IsClaimAllPlaying() || IsCardViewOpen(); }
    bool IsAnimating() const { return isAnimating; }
    int CurrentPage() const { return currentPage; }
    const std::string& MiniAlbumID() const { return miniAlbumID; }
    uie_CardAlbum_Main* Main();

    /// The album screen hides itself while a page shows, and redraws when it closes.
    std::function<void()> OnOpened, OnClosed;

private:
    struct Pending {
        Ref<uie_CardAlbum_CardPanel> Panel;
        nvItemPtr Reward;
        std::shared_ptr<RewardCeremonyOptions> Held;
    };

    void CreateRows();
    void OpenPage(const std::string& id);
    void FillGrid(Node* grid, std::vector<Ref<uie_CardAlbum_CardPanel>>& rows, Node* prefab, Grid* layout,
                  const std::string& id);
    void RefreshHeader(const std::string& id);
    void RefreshRewards(const std::string& id);
    void RefreshPageText(int page);
    void RefreshClaimAll(const std::string& id);
    void RefreshMarks();
    void UpdatePageInfoPreview(int page);
    void MarkSeen();
    /// Forward is towards the later pages, which lie to the right, or to the left when pages are read from the right.
    void AnimateToPage(int target, bool forward);
    void SlideTo(int target, bool forward, bool placeSecond);
    void SwapSecondaryToMain(int target);
    void SnapBack();
    void ResetSwipePosition();
    void LoadSecondary(int page);
    float SwipeWidth();
    float DragUnits(const PointerEvent& event) const;
    void GivePendingBonus(uie_CardAlbum_CardPanel* panel);
    void GiveAllPendingBonus();
    void FinishClaimAllNow();
    std::vector<std::string> Pages();

    std::string miniAlbumID;
    Ref<uie_CardAlbum_Main> m_emain;
    Ref<Node> RewardList;
    Ref<uie_CardAlbum_MiniAlbumPanel> miniAlbumPanel;
    Ref<Node> CardPanels, CardPanels_Secondary;
    std::vector<Ref<uie_CardAlbum_CardPanel>> m_listCardPanels, m_listCardPanels_Secondary;
    Ref<Node> cardPanelPrefab;
    Ref<Grid> m_gridCardPanels, m_gridCardPanels_Secondary;
    Ref<Panel_MiniAlbumPage_Card_View> card_View;
    Ref<Panel_CardAlbum_PageIndicator> _pageIndicator;
    Ref<Label> text_PageNumber;
    Ref<Node> swipeContent, swipeContent_Secondary;
    float snapDuration = 0.25f;
    float swipeVelocityThreshold = 500;
    float previewThreshold = 0.65f;
    Ref<Node> PrevButton, NextButton;
    Ref<Node> _goClaimAllBonus;
    /// Paints the page in its theme's colours as it opens.
    Ref<CCardAlbumThemeDesign> _themeDesign;
    Ref<Label> _txtClaimAllCount;

    float dragStartX = 0;
    float contentStartX = 0;
    float swipeWidth = 0;
    bool isDragging = false, isAnimating = false;
    float dragStartTime = 0;
    float originalContentX = 0;
    bool isOriginalPositionSaved = false;
    int loadedSecondaryPage = -1;
    int previewedPage = -1;
    int currentPage = 0;
    bool m_bRowsMade = false;
    Tween m_seqClaimAll;
    std::vector<Pending> m_listClaimPending;
};
