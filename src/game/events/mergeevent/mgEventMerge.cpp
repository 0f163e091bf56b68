#include "game/events/mergeevent/mgEventMerge.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvGauge.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventSlotItem.h"
#include "game/events/mergeevent/CEventMergeManager.h"
#include "game/player/Player/Player.h"
#include "game/rewards/flight/nvItemFlyEffect.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(mgEventMerge, Component);

namespace {

/// The event's states, as the player keeps them.
enum State : int { None = 0, Prepare = 1, Ready = 2, Start = 5, End = 9 };
constexpr std::string_view kWaiting = "__";

nvEncryptDictionary& Saved() {
    return *Player::inst()->xEventMerge;
}

}  // namespace

void mgEventMerge::Describe(Schema<mgEventMerge>& schema) {
    schema.Field("GaugeBar", &mgEventMerge::GaugeBar)
        .Field("EffectGroup", &mgEventMerge::EffectGroup)
        .Field("NewImage", &mgEventMerge::NewImage)
        .Field("NumText", &mgEventMerge::NumText)
        .Field("RewardImage", &mgEventMerge::RewardImage)
        .Optional("RewardBonusItem", &mgEventMerge::RewardBonusItem)
        .Field("EndTimer", &mgEventMerge::EndTimer)
        .Field("EventColor", &mgEventMerge::EventColor)
        .Field("FlyEffect", &mgEventMerge::m_cItemFlyEffect)
        .Handler("OnClickOpenEventMerge", &mgEventMerge::OnClickOpenEventMerge);
}

void mgEventMerge::CheckQuest() {
    if (!std::exchange(m_created, true)) {
        GetNode()->SetScale(0);
        m_cItemFlyEffect->OnComplete = Owned(this, [this](float, bool) { OnCompleteAddItem(); });
    }
    SetActive(false);
    if (Board().IsEventBoard()) return;
    const int state = Player::inst()->EventMerge_CheckState();
    if (state == None || state == Prepare || state == End) return;
    m_cEventMerge = Player::inst()->EventMerge_GetEvent();
    if (!m_cEventMerge) return;

    SetActive(true);
    RewardImage->SetActive(true);
    if (GetNode()->Scale().x != 1) GrowToFullSize();
    Board().AutoAlignQuest();
    if (m_cEventMerge != m_cPrevEventMerge) SetUpEvent();
    EndTimer->SetTimer(Saved().GetLong("Timer"));
    Refresh();
    EventColor->SetColor(m_cEventMerge->EventColor);
}

void mgEventMerge::SetUpEvent() {
    m_nMaxMission = static_cast<int>(m_cEventMerge->xRewardMissions.size());
    RefreshReward();
    SetMissionsDone(Saved().GetInt("Reward"));
    if (m_cEventMerge->xItem)
        if (const SpritePtr sprite = Main::GetSprite(m_cEventMerge->xItem->xID.AsString()))
            m_cItemFlyEffect->SetSprite(sprite);
    m_cPrevEventMerge = m_cEventMerge;
}

void mgEventMerge::Refresh() {
    if (!m_cEventMerge) return;
    const int done = Saved().GetInt("Reward");
    NewImage->SetActive(Saved().IsNum(kWaiting));
    RefreshCounter();
    RefreshReward();
    if (done == m_nReward) return;
    GaugeBar->GaugeMax = static_cast<float>(std::max(m_nMaxMission, 1));
    GaugeBar->SetGauge(static_cast<float>(done), false, Owned(this, [this, done] { SetMissionsDone(done); }));
}

std::string mgEventMerge::FinalRewardId() const {
    const Ref<nvUIEventCenter> events = nvUIEventCenter::inst();
    const nvItemPtr reward = events
                                 ? events->ResolveUIEReward(m_cEventMerge->xRewardItem, m_cEventMerge->xRewardItemAlt)
                                 : m_cEventMerge->xRewardItem;
    return reward ? reward->xID.AsString() : std::string();
}

bool mgEventMerge::HasBonus() const {
    const Ref<nvUIEventCenter> events = nvUIEventCenter::inst();
    return m_cEventMerge && m_cEventMerge->xRewardItemBonus && events &&
           events->IsUIEPlusActive(m_cEventMerge->xRewardItemBonus);
}

void mgEventMerge::RefreshReward() {
    if (!m_cEventMerge) return;
    if (const SpritePtr sprite = Main::GetSprite(FinalRewardId())) RewardImage->SetSprite(sprite);
    if (!RewardBonusItem) return;
    const bool bonus = RewardImage->ActiveSelf() && HasBonus();
    RewardBonusItem->SetActive(bonus);
    if (bonus) RewardBonusItem->Init(m_cEventMerge->xRewardItemBonus);
}

void mgEventMerge::RefreshCounter() {
    if (!NewImage->ActiveSelf()) return;
    const int waiting = Saved().GetNum(kWaiting);
    NumText->SetText(waiting < 100 ? std::to_string(waiting) : "99+");
}

void mgEventMerge::SetMissionsDone(int done) {
    m_nReward = done;
    EffectGroup->SetActive(done >= m_nMaxMission);
    GaugeBar->GaugeMax = static_cast<float>(std::max(m_nMaxMission, 1));
    GaugeBar->SetGauge(static_cast<float>(done), true);
    if (done >= m_nMaxMission) PayFinalReward();
}

void mgEventMerge::PayFinalReward() {
    if (!m_cEventMerge || Saved().GetInt("Reward") < m_nMaxMission || Saved().GetInt("State") == End) return;
    // The state is written first: whatever happens to the flights, the reward is paid once.
    Saved().Update("State", static_cast<int>(End));
    GameSnd::Play("event_levelup");
    const std::string reward = FinalRewardId();
    Board().AddItemEffect(reward, RewardImage->Position());
    if (HasBonus()) {
        const bool fromSlot = RewardBonusItem && RewardBonusItem->ActiveInHierarchy();
        const Vec2 from = fromSlot ? RewardBonusItem->GetNode()->Position() : RewardImage->Position();
        const int pieces = std::max(1, m_cEventMerge->xRewardItemBonus->xNum.AsInt());
        for (int i = 0; i < pieces; ++i)
            Board().AddItemEffect(m_cEventMerge->xRewardItemBonus->xID.AsString(), from, static_cast<float>(i) * 0.05f);
    }
    Leave();
    RewardImage->SetActive(false);
    if (RewardBonusItem) RewardBonusItem->SetActive(false);
    Player::inst()->EventMerge_log(m_cEventMerge->ID, reward);
    Player::inst()->Save(true);
}

void mgEventMerge::CheckAddItem(Vec2 position, int mergeValue) {
    if (!ActiveSelf() || !m_cEventMerge || !m_cEventMerge->xItem) return;
    if (m_nRateItem < 1) m_nRateItem = 2 * m_cEventMerge->GetRandNum();
    m_nRateItem -= mergeValue;
    if (m_nRateItem >= 1) return;
    const int count = m_cEventMerge->GetRandItemNum();
    if (count < 1) return;
    AddItem(m_cEventMerge->xItem->xID.AsString(), position, count);
}

void mgEventMerge::AddItem(const std::string& id, Vec2 position, int count) {
    if (!ActiveSelf() || count < 1) return;
    Saved().Add(std::string(kWaiting) + id, count);
    m_cItemFlyEffect->Add(position, count);
}

void mgEventMerge::OnCompleteAddItem() {
    NewImage->SetActive(true);
    RefreshCounter();
}

void mgEventMerge::OnClickOpenEventMerge() {
    if (Player::inst()->EventMerge_IsExpiredTimer()) return CheckQuest();
    if (Saved().GetInt("Reward") >= m_nMaxMission) return;
    Main::OpenUI("EventMerge");
}
