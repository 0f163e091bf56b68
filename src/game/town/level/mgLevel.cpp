#include "game/town/level/mgLevel.h"

#include "engine/animation/Tween.h"
#include "engine/core/Random.h"
#include "engine/render/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/motion/zScalePumpLoop.h"
#include "game/account/nvMemberMng.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shell/tutorial/AutoDelayShowHand.h"
#include "game/town/PointBurst.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(mgLevel, Component);

namespace {

constexpr int kMostPoints = 50;

int InviteLevel() {
    return Main::RvIntCfg("Share2Lv", 5);
}

}  // namespace

void mgLevel::Describe(Schema<mgLevel>& schema) {
    schema.Field("IsLevelUpEvent", &mgLevel::IsLevelUpEvent)
        .Field("IsOpenReward", &mgLevel::IsOpenReward)
        .Field("LevelText", &mgLevel::LevelText)
        .Field("ExpPrefab", &mgLevel::ExpPrefab)
        .Field("ExpPrefabGroup", &mgLevel::ExpPrefabGroup)
        .Field("ExpImage", &mgLevel::ExpImage)
        .Field("BackEffect", &mgLevel::BackEffect)
        .Field("ScalePumpLoop", &mgLevel::ScalePumpLoop)
        .Field("ShineImage", &mgLevel::ShineImage)
        .Field("RewardImage", &mgLevel::RewardImage)
        .Field("RewardText", &mgLevel::RewardText)
        .Field("ShinyImage", &mgLevel::ShinyImage)
        .Handler("OnClickLevelUpReward", &mgLevel::OnClickLevelUpReward);
}

void mgLevel::OnEnable() {
    const Ref<Player> player = Player::inst();
    if (!player) return;
    if (!std::exchange(m_bSubscribed, true)) {
        m_nAnnouncedLevel = player->GetLevel();
        m_prefabExp.init(ExpPrefabGroup, {}, ExpPrefab);
        player->OnExpUpdate.Subscribe(this, &mgLevel::OnExpUpdate);
        player->OnLevelReward.Subscribe(this, &mgLevel::OnLevelReward);
    }
    m_nLevel = player->GetLevel();
    LevelText->SetText(std::to_string(ShownLevel(m_nLevel)));
    ExpImage->SetFillAmount(getFillExp(m_nLevel));
    ShineImage->SetActive(false);
    BackEffect->SetActive(false);
    OnLevelReward();
}

// A new player's first steps are level 0 to the game, which the badge shows as the first level.
int mgLevel::ShownLevel(int level) {
    return std::max(level, 1);
}

float mgLevel::getFillExp(int level) {
    const Ref<Player> player = Player::inst();
    return static_cast<float>(player->GetTotalExp() - player->GetLevelToExp(level)) / player->GetExpToLevel(level);
}

void mgLevel::OnLevelReward() {
    const int waiting = Player::inst()->GetLevel() - Player::inst()->GetFloorLevelReward();
    RewardImage->SetActive(waiting > 0);
    RewardText->SetText(nvInteger::ToComma(waiting));
    ScalePumpLoop->SetEnable(waiting > 0);
    waiting > 0 ? ScalePumpLoop->Play() : ScalePumpLoop->Stop();
    ShinyImage->SetEnabled(waiting > 0);
}

void mgLevel::OnExpUpdate() {
    Tween::Fill(ExpImage, getFillExp(m_nLevel), ActiveInHierarchy() ? 0.5f : 0.01f)
        .SetDelay(1.2f)
        .OnComplete(this, [this] {
            const int level = Player::inst()->GetLevel();
            if (std::exchange(m_nLevel, level) != level) Celebrate();
            if (IsLevelUpEvent && std::exchange(m_nAnnouncedLevel, level) != level) AnnounceLevel(level);
        });
}

void mgLevel::Celebrate() {
    LevelText->SetText(std::to_string(ShownLevel(m_nLevel)));
    Tween::Fill(ExpImage, getFillExp(m_nLevel), 0.2f);
    OnLevelReward();
    ShineImage->SetActive(true);
    ShineImage->SetColor(Color::White().WithAlpha(0.5f));
    Tween::Sequence(ShineImage)
        .Append(Tween::Tint(ShineImage, Color::White(), 0.3f))
        .Append(Tween::Tint(ShineImage, Color::Black(), 0.2f))
        .OnComplete(this, [] { Main::LobbyUI()->CheckPassNew(); });
}

void mgLevel::AnnounceLevel(int level) {
    const Ref<Player> player = Player::inst();
    player->OnLevelUp.Raise(level);
    GameSnd::Play("level up_user");
    player->LevelUpLog();
    Main::CheckInstallInvite();
    if (level >= InviteLevel()) {
        InviteRecieve_GetRewardableNum();
        Main::StageLog("etc2");
        nvMemberMng::inst()->Invite_Finish(level, 0);
    }
    player->Save(true);
}

void mgLevel::InviteRecieve_GetRewardableNum() {
    const Ref<Player> player = Player::inst();
    if (Main::IsQuayside() && player->xInvite->GetInt("invite") > 0 && player->GetLevel() == InviteLevel())
        player->xInvite->Update("invite_reciever_reward", Main::Num1());
}

void mgLevel::Add(Vec2 position, int experience, Acceptance accept, int bonus) {
    AddExp(position, GetNode(), experience, std::move(accept), bonus, 1);
}

void mgLevel::AddExp(Vec2 position, Node* target, int experience, Acceptance accept, int bonus, float speed) {
    const int count = bonus * std::min(std::abs(experience), kMostPoints);
    if (count < 1) return;
    m_nRefEffect += count;
    const auto accepted = std::make_shared<bool>(true);
    const auto onArrival = [this, accept, accepted](Node& point, int number) {
        if (number == 0 && accept) *accepted = accept();
        Receive(point, *accepted);
    };
    PointBurst{.From = position, .Target = target, .Count = count, .Slowness = speed, .OnArrival = onArrival}.Launch(
        this, m_prefabExp);
}

void mgLevel::Receive(Node& point, bool accepted) {
    if (accepted) {
        BackEffect->SetActive(true);
        GameSnd::Play("exp_get");
        return PointBurst::Flare(point, this, [this] {
            BackEffect->SetActive(false);
            --m_nRefEffect;
        });
    }
    const Vec2 fall{Random::Range(-3.f, 3.f), Random::Range(-4.f, -3.f)};
    Tween::Jump(&point, point.Position() + fall, Random::Range(4.f, 5.f), 1, 1.2f)
        .SetEase(Ease::InFlash, 1)
        .OnComplete(this, [this, &point] {
            point.SetActive(false);
            --m_nRefEffect;
        });
}

void mgLevel::OnClickLevelUpReward() {
    if (!IsOpenReward) return;
    if (const auto hand = GetComponentInChildren<AutoDelayShowHand>(Inactive::Include)) hand->HideHand();
    Main::OpenUI("LevelUp");
}
