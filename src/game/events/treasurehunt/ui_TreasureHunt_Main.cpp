#include "game/events/treasurehunt/ui_TreasureHunt_Main.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/text/nvInteger.h"
#include "game/events/common/center/nvUIEventCenterCommon.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventLeftovers.h"
#include "game/events/common/nvUIEventRegister.h"
#include "game/player/Player/Player.h"
#include "game/rewards/RewardQueueItem.h"
#include "game/rewards/RewardQueueManager.h"

REGISTER_COMPONENT(ui_TreasureHunt_Main, nvUIEventMain);

namespace {
/// What a dig left over at the end of a run is worth.
constexpr int kGoldEach = 5;

std::vector<nvItemPtr> SettleRun(const nvUIEventHookContext& context) {
    std::vector<nvItemPtr> paid = ui_TreasureHunt_Main::Settle(context);
    static const nvUIEventHook leftovers = LeftoversToGold(kGoldEach);
    for (nvItemPtr& item : leftovers.Settle(context)) paid.push_back(std::move(item));
    return paid;
}

[[maybe_unused]] const bool kRegistered = nvUIEventRegister::Add({
    .EventName = ui_TreasureHunt_Main::kEventName,
    .Main = "TreasureHuntMain",
    .Button = "TreasureHuntButton",
    .ButtonOrder = 7,
    .Hooks = {.Settle = SettleRun},
    .Vibration = "TreasureHunt",
});
}  // namespace

void ui_TreasureHunt_Main::UIEvent_Init() {
    inst = this;
    m_tables.Load();
    m_placing.Seed(Random::StreamSeed("TreasureHunt.place"));
}

void ui_TreasureHunt_Main::SetTables(CTreasureHuntEventManager tables) {
    m_tables = std::move(tables);
    m_gate.reset();
}

void ui_TreasureHunt_Main::UIEvent_Reset(bool bRepeat) {
    const int current = GetIntDB(kTheme);
    ClearDB();
    const int theme = TreasureHuntRules::NextTheme(current, bRepeat);
    // The theme number is kept even when its row is missing; the window then finds no event.
    SetIntDB(kTheme, theme);
    if (const CTreasureHuntEvent* event = m_tables.GetCurEvent(theme))
        SetMaxProgress(static_cast<int>(event->xGateList.size()));
    m_gate.reset();
    m_gateIndex = -1;
    m_deferred.reset();
}

bool ui_TreasureHunt_Main::ExistEvent() const {
    const int64_t timer = GetTimer();
    return timer > 0 && !nvDateTime::IsExpiredTime(timer) && CurrentEvent();
}

int ui_TreasureHunt_Main::GateCount() const {
    const CTreasureHuntEvent* event = CurrentEvent();
    return event ? static_cast<int>(event->xGateList.size()) : 0;
}

int ui_TreasureHunt_Main::GateIndex() const {
    return std::max(0, nvInteger::Parse(GetStringDB(EventKey::Progress)));
}

nvItemPtr ui_TreasureHunt_Main::GateReward(int index) const {
    const CTreasureHuntEvent* event = CurrentEvent();
    if (!event || index < 0 || index >= static_cast<int>(event->xReward.size())) return nullptr;
    return event->xReward[index];
}

const CTreasureHuntCat* ui_TreasureHunt_Main::CurrentCat() const {
    const CTreasureHuntEvent* event = CurrentEvent();
    const int index = GateIndex();
    if (!event || index >= static_cast<int>(event->xGateList.size())) return nullptr;
    return m_tables.FindCurCat(event->xGateList[index]);
}

TreasureHuntGate* ui_TreasureHunt_Main::SetupGate() {
    if (GetStringDB(EventKey::Progress).empty()) {
        SetIntDB(EventKey::Progress, 0);
        SetStringDB(kItemProgress, "");
        SetStringDB(kBlockProgress, "");
    }
    const CTreasureHuntEvent* event = CurrentEvent();
    const int index = GateIndex();
    if (!event || index >= static_cast<int>(event->xGateList.size())) {
        m_gate.reset();
        return nullptr;
    }
    if (m_gate && m_gateIndex == index && !m_gate->AllFound()) return &*m_gate;
    const CTreasureHuntGate& record = event->xGateList[index];
    const std::string saved = GetStringDB(kItemProgress);
    std::string items = saved;
    std::vector<std::string> logs;
    TreasureHuntGate gate;
    const bool built = gate.Build(m_tables, record, items, GetStringDB(kBlockProgress),
                                  static_cast<uint32_t>(GetBlockImageRandomSeed()), m_placing, logs);
    for (const std::string& line : logs) Log(line);
    if (!built) {
        m_gate.reset();
        return nullptr;
    }
    // The places drawn are kept at once: every later build of this gate restores them.
    if (items != saved) {
        SetStringDB(kItemProgress, items);
        Save();
    }
    m_gate = std::move(gate);
    m_gateIndex = index;
    return &*m_gate;
}

bool ui_TreasureHunt_Main::UseHammer() {
    const int step = std::max(1, nvUIEventCenter::xNum1().AsInt());
    return UseItem(step, true);
}

ui_TreasureHunt_Main::DigResult ui_TreasureHunt_Main::Dig(int x, int y) {
    DigResult result;
    TreasureHuntGate* gate = CurrentGate();
    if (!gate || gate->AllFound() || !gate->IsCovered(x, y) || IsAllClear()) return result;
    if (!UseHammer()) return result;
    result.paid = true;
    gate->Uncover(x, y);
    SetStringDB(kBlockProgress, TreasureHuntRules::AddBlockProgress(GetStringDB(kBlockProgress), x, y));
    result.found = RecordFinds();
    Save();
    return result;
}

std::vector<int> ui_TreasureHunt_Main::RecordFinds() {
    TreasureHuntGate* gate = CurrentGate();
    if (!gate) return {};
    const std::vector<int> found = gate->Findable();
    std::string text = GetStringDB(kItemProgress);
    for (const int n : found) {
        TreasureHuntGateItem& item = gate->Items()[n];
        item.found = true;
        text = TreasureHuntRules::AddItemProgress(text, item.size.width, item.size.height, item.position, true);
    }
    if (!found.empty()) SetStringDB(kItemProgress, text);
    return found;
}

int ui_TreasureHunt_Main::GetBlockImageRandomSeed() {
    int seed = GetIntDB(kBlockSeed);
    if (seed < 1 || seed > 999) {
        seed = Random::Range(1, 1000);
        SetIntDB(kBlockSeed, seed);
    }
    return seed;
}

bool ui_TreasureHunt_Main::OpenGate() {
    TreasureHuntGate* gate = CurrentGate();
    if (!gate || !gate->AllFound()) return false;
    ResetBlockImageRandomSeed();
    TreasureHuntUnpaid_Set(GateReward(GateIndex()));
    return true;
}

void ui_TreasureHunt_Main::TreasureHuntUnpaid_Set(const nvItemPtr& reward) {
    // A reward that the settlement paid stays marked until it is collected: opening the gate again must not bring it
    // back to be paid a second time.
    if (GetStringDB(kUnpaid) == TreasureHuntRules::kSettled) return Save();
    SetStringDB(kUnpaid, reward ? TreasureHuntRules::UnpaidText(*reward) : std::string());
    Save();
}

bool ui_TreasureHunt_Main::TreasureHuntUnpaid_Take() {
    const std::string unpaid = GetStringDB(kUnpaid);
    SetStringDB(kUnpaid, "");
    return unpaid != TreasureHuntRules::kSettled;
}

bool ui_TreasureHunt_Main::Collect(std::function<void()> done, bool deferDisplay) {
    TreasureHuntGate* gate = CurrentGate();
    if (!gate || !gate->AllFound() || IsAllClear()) return false;
    const int index = GateIndex();
    SetIntDB(EventKey::Progress, index + 1);
    SetStringDB(kItemProgress, "");
    SetStringDB(kBlockProgress, "");
    const bool due = TreasureHuntUnpaid_Take();
    const nvItemPtr reward = GateReward(index);
    const auto center = nvUIEventCenter::inst();
    if (!due || !reward || !center) {
        Save();
        if (done) done();
        return true;
    }
    auto options = RewardCeremonyOptions::Default();
    options->deferDisplay = deferDisplay;
    // The ceremony grants as it enqueues, in this same step as the progress: a kill leaves both or neither.
    center->OpenUIEventRewardCeremony(EventName, nvItem::Make(reward->xID, reward->xNum, reward->xRate, reward->xAttr),
                                      std::move(done), options);
    m_deferred = options->deferredItem;
    Save();
    return true;
}

void ui_TreasureHunt_Main::ReleaseReward() {
    if (const auto batch = m_deferred.lock(); batch && RewardQueueManager::instance)
        RewardQueueManager::instance->ReleaseDeferred(batch);
    m_deferred.reset();
}

bool ui_TreasureHunt_Main::IsAllClear() const {
    const int count = GateCount();
    return count >= 1 && !GetStringDB(EventKey::Progress).empty() && GateIndex() >= count;
}

bool ui_TreasureHunt_Main::OnAllClearEvent() {
    if (!IsAllClear() || IsFinish()) return false;
    SetFinish();
    if (IsRepeat()) {
        SetStringDB(kEventIndex, "");
        SetStringDB(kItemProgress, "");
        SetStringDB(kBlockProgress, "");
        SetState(nvUIEventState::Play);
    } else {
        SetState(nvUIEventState::Finish);
    }
    m_gate.reset();
    Save();
    return true;
}

float ui_TreasureHunt_Main::GetGaugePercent() const {
    const int count = GateCount();
    if (count <= 0) return 0;
    const int index = std::min(GateIndex(), count);
    const float part = m_gate && m_gateIndex == index ? m_gate->FoundFraction() : 0.f;
    return std::min(100.f, (static_cast<float>(index) + part) / static_cast<float>(count) * 100.f);
}

std::vector<nvItemPtr> ui_TreasureHunt_Main::Settle(const nvUIEventHookContext& context) {
    if (!context.xEventData) return {};
    nvEncryptDictionary& data = *context.xEventData;
    const std::string unpaid = data.GetString(kUnpaid);
    if (unpaid.empty() || unpaid == TreasureHuntRules::kSettled) return {};
    // Marked first: this or the collect tap, whichever comes first, pays the reward; the other finds it paid.
    data.Update(kUnpaid, std::string(TreasureHuntRules::kSettled));
    std::vector<nvItemPtr> items = TreasureHuntRules::ParseUnpaid(unpaid);
    if (const auto center = nvUIEventCenter::inst()) items = center->FilterEventItems(items, true);
    std::erase(items, nullptr);
    return items;
}

void ui_TreasureHunt_Main::Save() const {
    if (const auto player = Player::inst()) player->Save(false);
}

void ui_TreasureHunt_Main::Log(const std::string& text) const {
    if (const auto center = nvUIEventCenter::inst()) center->SendLog(kLogCode, text);
}
