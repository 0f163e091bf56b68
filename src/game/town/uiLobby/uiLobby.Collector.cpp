#include "game/town/uiLobby/uiLobby.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Time.h"
#include "engine/ui/ScrollView.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/G.h"
#include "framework/services/sound/GameSnd.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/town/Floors.h"
#include "game/town/floors/TimedRewardBubbles.h"
#include "game/town/managers/btnShopManager.h"

namespace {

constexpr int kIntroductionLevel = 17;
constexpr float AUTOCAT_FOLLOW_TIME = 0.25f;

/// One step of a critically damped spring that takes about `smoothTime` to settle.
float SmoothDamp(float value, float target, float& velocity, float smoothTime, float seconds) {
    const float stiffness = 2 / smoothTime;
    const float offset = value - target;
    const float pull = (velocity + stiffness * offset) * seconds;
    const float decay = std::exp(-stiffness * seconds);
    velocity = (velocity - stiffness * pull) * decay;
    return target + (offset + pull) * decay;
}

}  // namespace

void uiLobby::CheckAutoCat() {
    const bool introduced = Main::IsClearTutorialMask(TutorialMask::AllGet_Cat);
    AutoCat->SetActive(introduced);
    if (introduced || Player::inst()->GetLevel() < kIntroductionLevel || IsOpenActiveUI()) return;
    // A story that was seen to its end just before the game was closed will not call back again.
    if (Main::IsCloseStory("dialogue_getall")) return OnCloseGetAll();
    Main::StartStory("dialogue_getall", Owned(this, [this](const std::string&) { OnCloseGetAll(); }));
}

void uiLobby::OnCloseGetAll() {
    Main::SetClearTutorialMask(TutorialMask::AllGet_Cat);
    CheckAutoCat();
    CheckManagerReward();
    OnClickOpenUI("GetAllCat");
}

void uiLobby::OnClickAutoCat() {
    if (m_corAutoCat) return;
    if (!Main::IsClearTutorialMask(TutorialMask::AllGet_Cat_Buy)) return Main::OpenUI("GetAllCat");
    GameSnd::Play("click");
    ShowMenu(false, true);
    startAutoCat();
}

void uiLobby::OnClickFree1AutoCat() {
    GameSnd::Play("click");
    if (Main::IsClearTutorialMask(TutorialMask::AllGet_Cat_Free1)) return;
    ShowMenu(false, false);
    startAutoCat();
    Main::SetClearTutorialMask(TutorialMask::AllGet_Cat_Free1);
}

void uiLobby::startAutoCat() {
    AutoCat->SetActive(false);
    m_listAutoCatReward.clear();
    for (int number = 1; number <= m_nFloor; ++number) {
        const std::string floor = Floors::Id(number);
        const auto manager = FindOnFloor<btnShopManager>(floor);
        if (!manager) continue;
        m_listAutoCatReward.push_back({manager->GetJumpPosition(), manager, FindOnFloor<ShopEnergyReward>(floor),
                                       FindOnFloor<ShopGoldReward>(floor)});
        if (number == 1) AutoCatPos = manager->GetJumpPosition();
    }
    CheckManagerReward();
    GameSnd::Play("cat_catch");

    m_fAutoCatRestoreY = ShopGroup->AnchoredPosition().y;
    Tween::KillAll(AutoCatAnim);
    AutoCatAnim->SetLocalPosition(AutoCatPos + Vec2{-300, -500});
    AutoCatAnim->SetScale(1);
    AutoCatAnim->SetActive(true);
    m_corAutoCat = StartRoutine(AutoCatCoroutine());
    OnStartAutoCat();
}

void uiLobby::FaceAutoCat(Vec2 target) {
    AutoCatAnim->SetScale({target.x > AutoCatAnim->LocalPosition().x ? -1.f : 1.f, 1});
}

void uiLobby::OnStartAutoCat() {
    if (m_listAutoCatReward.empty()) {
        GameSnd::Play("cat_catch");
        return stopAutoCat();
    }
    const CAutoCatReward stop = m_listAutoCatReward.front();
    m_listAutoCatReward.pop_front();
    m_fAutoCatTargetY = stop.Pos.y;
    FaceAutoCat(stop.Pos);
    GameSnd::Play("cat_jump", 0.5f);
    nvTransform::AllHideChilds(AutoCatAnim, "cat_jump");

    const Vec2 way = stop.Pos - AutoCatAnim->LocalPosition();
    const float seconds = Clamp(way.Length() * 0.003f, 0.2f, 0.5f);
    Tween::Rotate(AutoCatAnim, 0, seconds * 0.3f).OnComplete(this, [this] {
        nvTransform::AllHideChilds(AutoCatAnim, "cat_down");
    });
    Tween::LocalJump(AutoCatAnim, stop.Pos, G::Rand(0.2f, 0.4f) * way.y, 1, seconds)
        .SetEase(Ease::OutSine)
        .OnComplete(this, [this, stop] { LandAutoCat(stop); });
}

void uiLobby::LandAutoCat(const CAutoCatReward& stop) {
    nvTransform::AllHideChilds(AutoCatAnim, "cat_sit");
    if (stop.ShopManager->isEmploy()) {
        if (stop.Energy) stop.Energy->OnClickRewardEnergy();
        if (stop.Gold) stop.Gold->OnRewardGold();
    }
    const float rest = m_listAutoCatReward.empty() ? 0.5f : G::Rand(0.02f, 0.04f);
    Tween::LocalMove(AutoCatAnim, stop.Pos, rest).OnComplete(this, [this] { OnStartAutoCat(); });
}

Routine uiLobby::AutoCatCoroutine() {
    const float windowCentre = WindowY(0.5f);
    float velocity = 0;
    m_fAutoCatFollowY = ShopGroup->AnchoredPosition().y;
    while (true) {
        co_await EndOfFrame();
        // Neither the player's finger nor the close-up of a purchase is to be fought.
        if (m_bScroll || !GetScrollRect()) continue;
        const float target = std::min(0.f, windowCentre - m_fAutoCatTargetY);
        m_fAutoCatFollowY = SmoothDamp(m_fAutoCatFollowY, target, velocity, AUTOCAT_FOLLOW_TIME, Time::Delta());
        ShopGroup->SetAnchoredPosition({0, m_fAutoCatFollowY});
    }
}

void uiLobby::stopAutoCat() {
    if (!m_corAutoCat) return;
    m_corAutoCat.Stop();
    Tween::KillAll(AutoCatAnim);
    Tween::Scale(AutoCatAnim, 0, 0.3f).SetEase(Ease::OutBack).OnComplete(this, [this] {
        AutoCatAnim->SetActive(false);
    });
    AutoCat->SetActive(true);
    if (!GetScrollRect()) return;

    const float distance = std::abs(ShopGroup->AnchoredPosition().y - m_fAutoCatRestoreY);
    Tween::AnchoredMove(ShopGroup, {0, m_fAutoCatRestoreY}, Clamp(distance * 0.003f, 0.3f, 1.5f))
        .SetDelay(0.2f)
        .SetEase(Ease::OutCubic);
    ShowMenu(true, false);
}
