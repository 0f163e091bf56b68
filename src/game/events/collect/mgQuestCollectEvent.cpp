#include "game/events/collect/mgQuestCollectEvent.h"

#include <algorithm>

#include "engine/animation/Rig.h"
#include "engine/animation/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvGauge.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/collect/CollectEventProgress.h"
#include "game/events/collect/CollectEventTables.h"
#include "game/events/collect/CollectTokens.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"

REGISTER_COMPONENT(CollectEventTile, Component);
REGISTER_COMPONENT(mgQuestCollectEvent, CollectEventTile);
REGISTER_COMPONENT(mgQuestCollectEvent2, CollectEventTile);

void CollectEventTile::Describe(Schema<CollectEventTile>& schema) {
    schema.Field("GaugeBar", &CollectEventTile::GaugeBar)
        .Optional("TitleText", &CollectEventTile::TitleText)
        .Field("LvGroup", &CollectEventTile::LvGroup)
        .Field("LvText", &CollectEventTile::LvText)
        .Field("RewardOnGroup", &CollectEventTile::RewardOnGroup)
        .Field("CEvtItem", &CollectEventTile::CEvtItem)
        .Field("CEvtItemReward", &CollectEventTile::CEvtItemReward)
        .Handler("OnClickEventPass", &CollectEventTile::OnClickEventPass);
}

void CollectEventTile::OnEnable() {
    if (Player::inst()) Listen(NumChanged(), &CollectEventTile::OnChangeCEvtNum);
}

void CollectEventTile::OnChangeCEvtNum() {
    refreshEvent();
    checkLevelUp();
}

void CollectEventTile::CheckEvent() {
    if (!IsRunning()) {
        SetActive(false);
        Board().AutoAlignQuest(false);
        return;
    }
    const Cells save = Save();
    const std::string id = save.id.AsString();
    if (id != m_sEventID) {
        m_sEventID = id;
        if (!SetUp(id)) return;
        for (const Ref<CollectToken>& token : {CEvtItem, CEvtItemReward}) {
            if (!token) continue;
            Dress(*token);
            token->SetAction("idle");
        }
        if (RewardOnGroup) RewardOnGroup->SetActive(false);
    }
    const bool shown = ActiveSelf();
    SetActive(true);
    if (TitleText) TitleText->SetTextKey(TitleKey(id));
    if (shown) return;
    // Flights that a hidden tile never saw land are already in the count.
    m_nInFlight = 0;
    RefreshTimer();
    PopIn();
    m_cPrevLv = Levels().GetNumToLv(save.prevNum.AsInt());
    checkLevelUp();
    refreshEvent();
    Board().AutoAlignQuest(false);
}

void CollectEventTile::RefreshTimer() {
    if (!ActiveSelf()) return;
    if (const Ref<nvHourTimer> timer = GetComponentInChildren<nvHourTimer>(Inactive::Include))
        timer->SetTimer(Save().edate.AsLong());
}

bool CollectEventTile::IsMaxLevel() const {
    return ::IsMaxLevel(Levels(), Save().num.AsInt());
}

int CollectEventTile::ShownNum() const {
    return std::max(0, Save().num.AsInt() - m_nInFlight);
}

bool CollectEventTile::refreshEvent() {
    if (!m_bGaugeUpdate || !m_cLv) return false;
    const int collected = ShownNum();
    const CollectGauge gauge = GaugeOf(*m_cLv, collected);
    if (GaugeBar) {
        GaugeBar->GaugeMax = static_cast<float>(gauge.Max);
        GaugeBar->SetGauge(static_cast<float>(gauge.Value));
    }
    if (::IsMaxLevel(Levels(), collected) || collected < m_cLv->xLvNum.AsInt()) return false;

    m_bGaugeUpdate = false;
    if (!LevelsUpAfterPop()) levelUp();
    Node* badge = LvGroup ? LvGroup.Get() : GetNode();
    Tween::KillAll(badge);
    badge->SetScale(1.3f);
    const Tween pop = Tween::Scale(badge, 1.f, 0.5f).SetEase(Ease::OutBack, 5);
    if (LevelsUpAfterPop()) pop.OnComplete(this, [this] { levelUp(); });
    return true;
}

void CollectEventTile::levelUp() {
    GameSnd::Play("event_levelup");
    checkLevelUp();
    m_bGaugeUpdate = true;
    refreshEvent();
}

void CollectEventTile::checkLevelUp() {
    m_cLv = Levels().GetNumToLv(ShownNum());
    const bool waiting = CheckRewardItem();
    if (CEvtItem) CEvtItem->SetActive(!waiting);
    if (RewardOnGroup) RewardOnGroup->SetActive(waiting);
    if (waiting && CEvtItemReward) {
        CEvtItemReward->GetNode()->SetScale(1.f);
        Dress(*CEvtItemReward);
        CEvtItemReward->SetAction("reward_fly");
    }
    if (LvText) LvText->SetText(std::to_string(m_cLv->m_nLv));
}

bool CollectEventTile::CheckRewardItem() {
    const Cells save = Save();
    const CollectRun run{Levels(), ShownNum(), save.prevNum.AsInt(), m_passItems, IsPassBought(), CompletionItems()};
    return HasWaitingReward(run, {save.free, save.cash1, save.cash2, save.completion});
}

void CollectEventTile::EarnCollectItems(int count) {
    if (count < 1) return;
    const Cells save = Save();
    save.num.SetInt(save.num.AsInt() + count);
    Player::inst()->Save();
    m_nInFlight += count;
}

void CollectEventTile::AddCollectItemNum() {
    Tween::KillAll(GetNode());
    GetNode()->SetScale(1.1f);
    Tween::Scale(GetNode(), 1.f, 0.5f).SetEase(Ease::OutBack, 8);
    m_nInFlight = std::max(0, m_nInFlight - 1);
    if (refreshEvent()) Board().AutoAlignQuest(false, GetNode(), 0.75f);
    GameSnd::Play("cevtitem");
}

void CollectEventTile::OnClickEventPass() {
    if (nvDateTime::GetUnixTimestampUtc() >= Save().edate.AsLong()) return RunLifecycleStep();
    GameSnd::Play("click");
    Main::OpenUI(PassScreen());
}

// ---- The first kind

CollectEventTile::Cells mgQuestCollectEvent::Save() const {
    Player& p = *Player::inst();
    return {p.CEvt_id,      p.CEvt_num,      p.CEvt_prevNum,  p.CEvt_edate,
            p.CEvt_getFree, p.CEvt_getCash1, p.CEvt_getCash2, p.CEvt_getCash3};
}

CCollectEventLvList& mgQuestCollectEvent::Levels() const {
    return *GameDataManager::inst()->CollectEventLvList;
}

bool mgQuestCollectEvent::IsRunning() const {
    return Board().IsCEvt();
}

bool mgQuestCollectEvent::SetUp(const std::string& id) {
    const bool current = Player::inst()->CEvt_ntbl.AsInt() == 3;
    m_passItems = PassItemCounts(GameDataManager::inst()->CollectEventPassList->GetPassList(id, current));
    return true;
}

bool mgQuestCollectEvent::IsPassBought() const {
    return Player::inst()->CEvt_isBuyPass();
}

int mgQuestCollectEvent::CompletionItems() const {
    const Player& player = *Player::inst();
    const CCollectEvent* row = player.CEvt_GetEvent(player.CEvt_id.AsString());
    return row ? static_cast<int>(row->xItems.size()) : 0;
}

void mgQuestCollectEvent::RunLifecycleStep() {
    Board().CheckCollectEventStart();
}

Event<>& mgQuestCollectEvent::NumChanged() const {
    return Player::inst()->OnChangeCEvtNum;
}

void mgQuestCollectEvent::Dress(CollectToken& token) const {
    if (auto* figure = dynamic_cast<prefabCEvtItem*>(&token); figure && figure->Figure)
        Player::inst()->CEvtChangeRig(figure->Figure.Get());
}

// ---- The second kind

CollectEventTile::Cells mgQuestCollectEvent2::Save() const {
    Player& p = *Player::inst();
    return {p.CEvt2_id,      p.CEvt2_num,      p.CEvt2_prevNum,  p.CEvt2_edate,
            p.CEvt2_getFree, p.CEvt2_getCash1, p.CEvt2_getCash2, p.CEvt2_getCash3};
}

CCollectEventLvList& mgQuestCollectEvent2::Levels() const {
    return *GameDataManager::inst()->CollectEvent2LvList;
}

bool mgQuestCollectEvent2::IsRunning() const {
    return Board().IsCEvt2();
}

bool mgQuestCollectEvent2::SetUp(const std::string& id) {
    GameDataManager& tables = *GameDataManager::inst();
    const CCollectEvent2* row = tables.CollectEvent2List->GetEvent(id);
    if (!row) return false;
    m_passItems = PassItemCounts(tables.CollectEvent2PassList->GetPassList(row->xRewardPass.AsString()));
    return true;
}

bool mgQuestCollectEvent2::IsPassBought() const {
    return Player::inst()->CEvt2_isBuyPass();
}

int mgQuestCollectEvent2::CompletionItems() const {
    const CCollectEvent2* row =
        GameDataManager::inst()->CollectEvent2List->GetEvent(Player::inst()->CEvt2_id.AsString());
    return row ? static_cast<int>(row->xItems.size()) : 0;
}

void mgQuestCollectEvent2::RunLifecycleStep() {
    Board().CheckCollectEvent2Start();
}

Event<>& mgQuestCollectEvent2::NumChanged() const {
    return Player::inst()->OnChangeCEvt2Num;
}

void mgQuestCollectEvent2::Dress(CollectToken& token) const {
    if (auto* icon = dynamic_cast<prefabCEvt2Item*>(&token); icon && icon->Icon)
        Player::inst()->CEvt2ChangeImage(icon->Icon.Get());
}
