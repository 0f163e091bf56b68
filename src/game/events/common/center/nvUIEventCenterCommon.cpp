#include "game/events/common/center/nvUIEventCenterCommon.h"

#include "engine/render/Graphic.h"
#include "engine/scene/Presets.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Screens.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "game/events/common/buttons/nvUIEventButton.h"
#include "game/events/common/center/nvUIEventCenterCommon.State.h"
#include "game/events/common/finish/uie_Loading.h"
#include "game/events/common/nvUIEventMain.h"
#include "game/tables/TableRow.h"

REGISTER_COMPONENT(nvUIEventCenterCommon, Component);

namespace {

constexpr const char* kCenterDB = "UIECenter";
constexpr const char* kRewardItems = "uie_RewardItems";

nvUIEventCenterCommon::Items ReadItemArray(const Json& entry) {
    nvUIEventCenterCommon::Items items;
    for (const Json& item : entry.Items()) items.push_back(nvItem::Make(item[0].AsString(), item[1].AsInt()));
    return items;
}

Json WriteItemArray(const nvUIEventCenterCommon::Items& items) {
    Json entry = Json::Array();
    for (const nvItemPtr& item : items) entry.Add(Json::Array({item->xID.AsString(), item->xNum.AsInt()}));
    return entry;
}

}  // namespace

void nvUIEventCenterSettings::Describe(Schema<nvUIEventCenterSettings>& schema) {
    schema.Field("OnStartInit", &nvUIEventCenterSettings::OnStartInit)
        .Optional("EventCanvas", &nvUIEventCenterSettings::EventCanvas)
        .Optional("EventTopCanvas", &nvUIEventCenterSettings::EventTopCanvas)
        .Optional("EventRewardCanvas", &nvUIEventCenterSettings::EventRewardCanvas)
        .Optional("TopMostCanvas", &nvUIEventCenterSettings::TopMostCanvas)
        .Field("EventFinish", &nvUIEventCenterSettings::EventFinish)
        .Optional("EventItemInfoUI", &nvUIEventCenterSettings::EventItemInfoUI)
        .Optional("LoadingUI", &nvUIEventCenterSettings::LoadingUI)
        .Field("CommonAtlas", &nvUIEventCenterSettings::CommonAtlas)
        .Field("ProfileAtlas", &nvUIEventCenterSettings::ProfileAtlas)
        .Optional("EarnedItemFlyEffectGroup", &nvUIEventCenterSettings::EarnedItemFlyEffectGroup)
        .Optional("EarnedItemFlyPerfab", &nvUIEventCenterSettings::EarnedItemFlyPerfab)
        .Field("CommonFlyEffect", &nvUIEventCenterSettings::CommonFlyEffect);
}

void nvUIEventCenterCommon::Describe(Schema<nvUIEventCenterCommon>& schema) {
    schema.Inline(&nvUIEventCenterCommon::m_settings)
        .Field("IsDeviceTestMode", &nvUIEventCenterCommon::IsDeviceTestMode)
        .Field("TestEventTime", &nvUIEventCenterCommon::TestEventTime)
        .Field("UseTestSchedule", &nvUIEventCenterCommon::UseTestSchedule)
        .Field("WaitAllLoadingThenProcess", &nvUIEventCenterCommon::WaitAllLoadingThenProcess)
        .Field("StartNewEventOneByOne", &nvUIEventCenterCommon::StartNewEventOneByOne);
}

nvUIEventCenterCommon::nvUIEventCenterCommon() : m_state(std::make_unique<State>()) {}

nvUIEventCenterCommon::~nvUIEventCenterCommon() = default;

void nvUIEventCenterCommon::Start() {
    if (m_settings.OnStartInit) Init();
}

// ---- The registry

void nvUIEventCenterCommon::Init() {
    State& state = *m_state;
    if (std::exchange(state.Initialised, true)) return;

    state.RewardItems = {GetDB()->GetNewEncrypt(kRewardItems, nvEncryptType::String), ReadItemArray, WriteItemArray};
    state.RewardItems.Load();

    state.EventsOn.emplace();
    for (const nvUIEventRegister& entry : nvUIEventRegister::All()) {
        if (!entry.Counts()) continue;
        state.EventsOn->insert(entry.EventName);
        if (!entry.Vibration.empty()) {
            if (auto patterns = Presets::Find<nvVibrationManagerSO>(entry.Vibration)) {
                state.Vibrations.Set(entry.EventName, std::move(patterns));
            }
        }
        if (entry.HasMain()) state.Registered.Set(entry.EventName, entry);
    }

    state.WhereManager = nvUIEventGetItemWhereManager(TableRow::Take(nvUIEventGetItemWhereManager::kTable));
    const std::vector<TableRow> items = TableRow::Take(nvUIEventItemManager::kTable);
    for (const TableRow& row : items) {
        if (row.Id.starts_with("item_")) state.EventItems.insert(row.Id);
    }
    state.ItemManager = nvUIEventItemManager(items);
    if (!state.CenterDB) state.CenterDB = GetDB()->GetNewDictionary(kCenterDB);
}

bool nvUIEventCenterCommon::IsEventOn(Text event) const {
    if (event.empty()) return false;
    return !m_state->EventsOn || m_state->EventsOn->contains(event);
}

const nvUIEventRegister* nvUIEventCenterCommon::GetRegister(Text event) const {
    return m_state->Registered.Find(event);
}

std::vector<const nvUIEventRegister*> nvUIEventCenterCommon::GetRegisterList() const {
    std::vector<const nvUIEventRegister*> list;
    for (const auto& [name, entry] : m_state->Registered) list.push_back(&entry);
    return list;
}

nvUIEvent* nvUIEventCenterCommon::GetEvent(Text event) {
    State& state = *m_state;
    if (!state.Definitions) {
        state.Definitions = std::make_unique<nvUIEventManager>(
            state.WhereManager, [this](const std::string& name) { return IsRegisterEvent(name); },
            [this](const std::string& name) { return GetEventData(name); }, UseTestSchedule);
    }
    return state.Definitions->GetEvent(event);
}

std::vector<nvUIEvent*> nvUIEventCenterCommon::GetEventList() {
    GetEvent({});
    return m_state->Definitions->All();
}

Ref<nvUIEventButton> nvUIEventCenterCommon::GetEventButton(Text event) {
    const nvUIEvent* definition = GetEvent(event);
    return definition ? definition->EventButton : nullptr;
}

nvUIEventMain* nvUIEventCenterCommon::GetEventMain(Text event) const {
    const Ref<nvUIEventMain>* main = m_state->LiveMains.Find(event);
    return main ? main->Get() : nullptr;
}

void nvUIEventCenterCommon::RefreshItem(Text event) const {
    if (nvUIEventMain* main = GetEventMain(event)) main->RefreshItem();
}

// ---- Named calls

void nvUIEventCenterCommon::AddCall(Text key, NamedCall call) {
    m_state->Calls.Set(key, std::move(call));
}

void nvUIEventCenterCommon::RemoveCall(Text key) {
    m_state->Calls.Remove(key);
}

std::any nvUIEventCenterCommon::Call(Text key, const std::vector<std::any>& arguments) {
    const NamedCall* found = m_state->Calls.Find(key);
    if (!found) return {};
    // A copy: the call may replace or remove itself, or destroy the main that filed it.
    const NamedCall call = *found;
    try {
        return call(arguments);
    } catch (const std::exception& fault) {
        Log::Warning("[nvUIEventCenter] The call {} failed: {}", key, fault.what());
    } catch (...) {
        Log::Warning("[nvUIEventCenter] The call {} failed", key);
    }
    return {};
}

// ---- The centre's own values

int nvUIEventCenterCommon::GetIntDB(Text key, int fallback) const {
    const auto& db = m_state->CenterDB;
    return db && !db->GetString(key).empty() ? db->GetInt(key) : fallback;
}

void nvUIEventCenterCommon::SetIntDB(Text key, int value) {
    if (m_state->CenterDB) m_state->CenterDB->Update(key, value);
}

float nvUIEventCenterCommon::GetFloatDB(Text key, float fallback) const {
    const auto& db = m_state->CenterDB;
    return db ? db->GetFloat(key, fallback) : fallback;
}

void nvUIEventCenterCommon::SetFloatDB(Text key, float value) {
    if (m_state->CenterDB) m_state->CenterDB->Update(key, value);
}

std::string nvUIEventCenterCommon::GetStringDB(Text key, Text fallback) const {
    const auto& db = m_state->CenterDB;
    return db ? db->GetString(key, fallback) : fallback;
}

void nvUIEventCenterCommon::SetStringDB(Text key, Text value) {
    if (m_state->CenterDB) m_state->CenterDB->Update(key, std::string_view(value));
}
