#include "game/town/uiLobby/uiLobby.h"
#include "engine/animation/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "game/shell/Main/Main.h"
#include "game/town/floors/TimedRewardBubbles.h"
#include "game/town/floors/btnMake.h"
#include "game/town/managers/btnShopManager.h"

void uiLobby::SlidingMenu::Set(Node* menu, Vec2 hideOffset) {
    Group = menu->GetOrAddComponent<CanvasGroup>();
    ShownPos = menu->AnchoredPosition();
    HiddenPos = ShownPos + hideOffset;
}

void uiLobby::SlidingMenu::Begin(bool show) {
    Tween::KillAll(Group);
    Tween::KillAll(Group->GetNode());
    Group->SetBlocksRaycasts(show);
    IsShown = show;
}

Tween uiLobby::SlidingMenu::Slide(bool show, float seconds) {
    Begin(show);
    Tween::Fade(Group, show ? 1 : 0, seconds);
    return Tween::AnchoredMove(Group->GetNode(), show ? ShownPos : HiddenPos, seconds);
}

void uiLobby::ShowTopMenu(bool show, float seconds) {
    if (m_top.IsShown != show && !m_bEyeToggle) m_top.Slide(show, seconds);
}

void uiLobby::ShowBottomMenu(bool show, float seconds, bool eye) {
    ShopParticle->SetActive(show && m_bEyeToggle);
    if (m_bottom.IsShown == show || m_bEyeToggle) return;

    if (eye) EyeButton->SetActive(show);
    const Tween slide = m_bottom.Slide(show, seconds);
    if (show)  // The slide may end after the player has left for the board, which has hidden the banner.
        slide.OnComplete(this, [] {
            if (Main::IsLobby()) Main::ShowBanner();
        });
    else
        Main::HideBanner(true);
}

void uiLobby::ShowFastTopMenu() {
    m_top.Begin(true);
    TopMenu->SetAnchoredPosition(m_top.ShownPos);
    m_top.Group->SetAlpha(1);
}

void uiLobby::ShowMenu(bool show, bool keepBottom) {
    if (!keepBottom) ShowBottomMenu(show, 0.5f, true);
    for (const Ref<CanvasGroup>& menu : {LeftMenuCanvasGroup, RightMenuCanvasGroup, CornerMenuCanvasGroup}) {
        if (!menu) continue;
        Tween::KillAll(menu);
        const Tween fade = Tween::Fade(menu, show ? 1 : 0, 0.25f);
        if (show) {
            menu->SetActive(false);
            fade.SetDelay(LeftRightMenuDelayShowTime).OnStart(this, [menu] { menu->SetActive(true); });
        } else {
            fade.OnComplete(this, [menu] { menu->SetActive(false); });
        }
    }
    EyeButton->SetActive(show);
}

void uiLobby::editdeco_setVisibleMenu(bool visible) {
    for (const Ref<CanvasGroup>& menu : {LeftMenuCanvasGroup, RightMenuCanvasGroup, CornerMenuCanvasGroup}) {
        if (!menu) continue;
        Tween::KillAll(menu);
        menu->SetAlpha(visible ? 1 : 0);
        menu->SetActive(visible);
    }
}

void uiLobby::OnToggleMenu() {
    const bool hidden = EyeToggle->IsOn();
    m_bEyeToggle = false;
    ShowTopMenu(!hidden, 0.3f);
    ShowBottomMenu(!hidden, 0.3f);
    m_bEyeToggle = hidden;
    ShopParticle->SetActive(hidden);
    ShowShopButton(!hidden);
}

void uiLobby::ShowShopButton(bool show) {
    const auto scale = [show](Node* widget) {
        Tween::KillAll(widget);
        Tween::Scale(widget, show ? 1 : 0, 0.2f).SetEase(show ? Ease::OutBack : Ease::InBack);
    };
    for (const auto& decoration : m_listMake) scale(decoration->GetBuyButton());
    for (const auto& manager : m_listShopManager) scale(manager->GetNode());
    for (const auto& energy : m_listShopEnergyReward) scale(energy->GetNode());
    for (const auto& gold : m_listShopGoldReward) scale(gold->GetNode());
}
