#include "game/orders/daily/mgQuestDaily.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/random/nvRandom.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/mgSlot/mgSlot.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(mgQuestDaily, Component);

namespace {

// The daily challenge keeps its own state under "QDaily", so the queue of this order has a key of its own.
constexpr std::string_view kQueue = "QDaily_queue", kMax = "QDaily_max", kReward = "QDaily_reward",
                           kDate = "QDaily_date", kDone = "QDaily_ok";
constexpr float kBarWidth = 55, kBarHeight = 20;

nvEncryptDB& Store() {
    return *Player::DB2;
}

std::string Saved(std::string_view key) {
    return Store().GetString(key, "");
}

}  // namespace

void mgQuestDaily::Describe(Schema<mgQuestDaily>& schema) {
    schema.Field("ItemImage", &mgQuestDaily::ItemImage)
        .Field("CheckImage", &mgQuestDaily::CheckImage)
        .Field("TimeText", &mgQuestDaily::TimeText)
        .Field("RemainNumText", &mgQuestDaily::RemainNumText)
        .Field("RemainGauge", &mgQuestDaily::RemainGauge)
        .Field("CompleteButton", &mgQuestDaily::CompleteButton)
        .Field("RewardGroup", &mgQuestDaily::RewardGroup)
        .Field("RewardItemImage", &mgQuestDaily::RewardItemImage)
        .Handler("OnClickCompleteItem", &mgQuestDaily::OnClickCompleteItem)
        .Handler("OnClickItemInfo", &mgQuestDaily::OnClickItemInfo);
}

void mgQuestDaily::Load() {
    BarTile::SetActive(false);
    m_nDayQuestLevel = Main::RvIntCfg("dayQuestLevel", 1);
    m_nDayQuestnPercent = Main::RvIntCfg("dayQuestPercent", 30);
    CheckImage->SetActive(false);
    CompleteButton->SetActive(false);
    m_canDeliver = false;
    m_checkScale = CheckImage->Scale();
    m_queueItem.clear();
    m_nMaxNum = Store().GetInt(kMax, kPieces);
    const std::string queue = Saved(kQueue);
    if (queue.size() > 3 && nvDateTime::IsToday(Saved(kDate))) {
        for (const std::string& id : Strings::Split(queue, '|'))
            if (id.size() > 1) m_queueItem.push_back(nvItem::Make(id, 1));
    } else if (!nvDateTime::IsToday(Saved(kDate))) {
        ResetDay();
    }
    m_bActive = true;
}

void mgQuestDaily::NewQuest() {
    if (!m_bActive || !m_queueItem.empty()) return;
    if (Player::inst()->GetLevel() < m_nDayQuestLevel || isDailyQuestOK()) return;
    if (nvRandom::Rand(1, 100) <= m_nDayQuestnPercent) return;
    if (!nvDateTime::IsToday(Saved(kDate))) ResetDay();
    m_nMaxNum = kPieces;
    Store().SetInt(kMax, kPieces);
    const nvProbabilityItemPtr reward = nvRivetMng::inst()->GetProbability("day_order", 0);
    Store().GetNewEncrypt(kReward, "").SetString(reward ? reward->sItem : "");
    Board().GetDailyQuest(m_queueItem, kPieces);
    SaveQueue();
    startQuest();
}

void mgQuestDaily::startQuest() {
    if (!m_bActive) return;
    BarTile::SetActive(!m_queueItem.empty());
    if (!m_queueItem.empty()) {
        PopIn();
        if (!m_countdown) m_countdown = StartRoutine(CountDown());
        RefreshCounter();
        AskForHead();
        if (const SpritePtr sprite = Main::GetSprite(Saved(kReward))) RewardItemImage->SetSprite(sprite);
    }
    Board().AutoAlignQuest();
}

void mgQuestDaily::AskForHead() {
    if (m_queueItem.empty()) return;
    if (const SpritePtr sprite = Main::GetSprite(Head())) ItemImage->SetSprite(sprite);
    Board().AddCntQuestItem(Head());
}

void mgQuestDaily::CheckQuest() {
    if (!m_bQuestReady || !ActiveSelf() || m_queueItem.empty()) return;
    const bool ok = Board().IsExistBoardItem(Head(), 1);
    if (ok == m_canDeliver) return;
    m_canDeliver = ok;
    if (ok) {
        Appear(CheckImage, m_checkScale.x, 0.5f).OnComplete(this, [this] { Appear(CompleteButton, 1, 0.5f); });
        CompleteButton->SetScale(0);
        CompleteButton->SetActive(true);
        return;
    }
    Vanish(CheckImage, 0.3f);
    Vanish(CompleteButton, 0.3f);
}

void mgQuestDaily::SetActive(bool active) {
    m_bActive = active;
    if (!active) BarTile::SetActive(false);
}

bool mgQuestDaily::isDailyQuestOK() const {
    return nvDateTime::IsToday(Saved(kDate)) && Store().GetInt(kDone, 0) == 1;
}

void mgQuestDaily::ResetDay() {
    Store().GetNewEncrypt(kDate, "").SetString(nvDateTime::GetDate());
    Store().SetInt(kDone, 0);
    Store().GetNewEncrypt(kQueue, "").SetString("");
    Store().GetNewEncrypt(kReward, "").SetString("");
    m_queueItem.clear();
}

void mgQuestDaily::SaveQueue() const {
    std::string text;
    for (const nvItemPtr& item : m_queueItem) text += item->xID.AsString() + "|";
    Store().GetNewEncrypt(kQueue, "").SetString(text);
}

void mgQuestDaily::RefreshCounter() {
    const int total = std::max(m_nMaxNum, 1), done = total - static_cast<int>(m_queueItem.size());
    RemainNumText->SetText(Format("{0}/{1}", done, total));
    Tween::SizeDelta(RemainGauge, {static_cast<float>(done) / total * kBarWidth, kBarHeight}, 0.5f)
        .OnComplete(this, [this] {
            if (!m_queueItem.empty() || !ActiveSelf()) return;
            Board().AddItemEffect(Saved(kReward), RewardGroup->Position());
            Leave();
        });
}

Routine mgQuestDaily::CountDown() {
    while (true) {
        const int64_t left = nvDateTime::GetUnixTimestamp(nvDateTime::GetDayDate(1)) - nvDateTime::GetUnixTimeStamp();
        const int64_t seconds = std::max<int64_t>(left, 0);
        TimeText->SetText(seconds >= 3600
                              ? Format("{0:D2}:{1:D2}:{2:D2}", seconds / 3600, seconds / 60 % 60, seconds % 60)
                              : Format("{0:D2}:{1:D2}", seconds / 60, seconds % 60));
        if (!nvDateTime::IsToday(Saved(kDate))) {
            Leave(0.3f, DefaultOvershoot);
            ResetDay();
            co_return;
        }
        co_await RealSeconds(1);
    }
}

void mgQuestDaily::OnClickCompleteItem() {
    if (m_queueItem.empty()) return;
    mgSlot* slot = Board().GetBoardItem(Head());
    if (!slot) return;
    m_bQuestReady = false;
    m_canDeliver = false;
    CompleteButton->SetActive(false);
    GameSnd::Play("click");
    m_queueItem.pop_front();
    SaveQueue();
    slot->ClearQuest(ItemImage->GetNode(), Owned(this, [this] { OnArrival(); }));
}

void mgQuestDaily::OnArrival() {
    CheckImage->SetActive(false);
    if (m_queueItem.empty()) {
        Store().SetInt(kDone, 1);
        m_countdown.Stop();
        SaveQueue();
    } else {
        AskForHead();
        ItemImage->GetNode()->SetScale(0);
        Tween::Scale(ItemImage->GetNode(), 1.f, 0.3f).SetEase(Ease::OutBack, 3).OnComplete(this, [this] {
            m_bQuestReady = true;
            CheckQuest();
        });
    }
    RefreshCounter();
}

void mgQuestDaily::OnClickItemInfo() {
    if (!m_queueItem.empty()) Board().OpenItemInfo(Head());
}
