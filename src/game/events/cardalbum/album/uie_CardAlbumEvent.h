#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "game/events/common/windows/nvUIEventPlay.h"

class CCardAlbumThemeDesign;
class Image;
class Label;
class nvGauge;
class uie_CardAlbum_Main;
class uie_CardAlbum_MiniAlbumPanel;

/// The album's screen: the theme's title and cover, one panel a mini album, the card gauge, the recycle stars, the
/// album's prize with its bonus tag, and the ways to its history and pages. Opening it pays the theme's start bonus
/// once a run.
class uie_CardAlbumEvent : public nvUIEventPlay {
public:
    static void Describe(Schema<uie_CardAlbumEvent>& schema);

    static inline Ref<uie_CardAlbumEvent> inst;

    Ref<Label> text_ThemeName;
    Ref<Image> image_Cover;
    Ref<Node> MiniAlbumPanels;
    Ref<Node> RewardList;
    Ref<nvGauge> _nvGauge;
    Ref<Label> text_FinalRewardGoldAmount;
    Ref<Node> go_FinalRewardReceivedMark;
    Ref<Node> _goBonusTag;
    Ref<Label> _txtBonusTag;
    Ref<Label> _txtRecycleStar;
    Ref<Node> _redPointRecycleStar;
    Ref<Node> _goPackageShop;
    Ref<CCardAlbumThemeDesign> _themeDesign;
    Prefab _uieHistory;
    Prefab _uieMiniAlbumPage;

    void UIEvent_Create() override;
    void UIEvent_Open() override;
    void UIEvent_Close() override;
    bool Check() const;
    void RefreshAlbumPanels();
    void SetFinalReward();
    void SetGuage();
    void RefreshBonusTag();
    void RefreshAfterCycleComplete();
    void RefreshAfterCardsChanged();
    const std::array<int, 3>& RefreshPoint() const { return m_nRefreshPoint; }
    uie_CardAlbum_Main* Main() const { return emain_CardAlbum.Get(); }

    /// Pays the theme's start bonus once a run: its packs open in the ceremony rather than waiting in the box.
    static void TryGrantStartBonus(uie_CardAlbum_Main* main);

    void OnClick_TutorialButton();
    void OnClick_RateTutorial();
    void OnClickOpenRecycleShop();
    void OnClick_History();
    void OnClick_PackageShop();
    /// Developer buttons, shown only in the events' device test mode.
    void OnClick_TestCompleteAll();
    void OnClick_TestFinish();
    void OpenMiniAlbumPage(const std::string& code);

    /// Out of sight and off the back-key stack beneath a mini album's page, and still open: nothing that closing does
    /// (the progress report, the close callback, the cycle's hand-on) runs, and the screens above keep their keys.
    void HideBeneathPage();
    /// Back from beneath a page: shown again without its pop effect. Nothing when no page hid it.
    void ShowWithoutPopup();
    /// Whether showing the screen plays its pop effect (when it has one).
    void SetPopupEffectEnabled(bool enabled);
    bool IsHiddenBeneathPage() const { return m_bHiddenBeneathPage; }

protected:
    /// Closed while beneath a mini album's page (the player left for the board, the run ended): the page closes with
    /// it, and the album closes once, as from on top.
    void UIEvent_Uncover() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::array<int, 3> ComputeRefreshPoint() const;

    Ref<uie_CardAlbum_Main> emain_CardAlbum;
    std::string m_sCurrentTheme;
    std::vector<Ref<uie_CardAlbum_MiniAlbumPanel>> m_listMiniAlbumPanels;
    Tween m_twBonusTag;
    std::array<int, 3> m_nRefreshPoint{-1, -1, -1};
    Ref<Node> m_cachedMiniAlbumPage;
    bool m_bHiddenBeneathPage = false;
    bool m_bPopupEffect = true;
};
