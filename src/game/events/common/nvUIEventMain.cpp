#include "game/events/common/nvUIEventMain.h"

#include "engine/animation/Tween.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/scene/Schema.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/assets/nvSpriteAtlas.h"
#include "game/events/common/nvUIEvent.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/windows/nvUIEventGamePlay.h"
#include "game/events/common/windows/nvUIEventPackage.h"
#include "game/events/common/windows/nvUIEventPlay.h"
#include "game/events/common/windows/nvUIEventStart.h"
#include "game/events/common/windows/nvUIEventTutorial.h"

REGISTER_COMPONENT(nvUIEventMain, Component);

namespace {
nvUIEventCenterCommon* Center() {
    return nvUIEventCenter::inst().Get();
}

/// The statistics begin with this, and outlive `ClearDB`.
constexpr std::string_view kStatisticsPrefix = "@";
/// The key that saves written before "RptCnt" used.
constexpr const char* kOldRepeatKey = "Repeat";
}  // namespace

void nvUIEventMain::Describe(Schema<nvUIEventMain>& schema) {
    schema.Field("EventName", &nvUIEventMain::EventName)
        .Field("AlwaysOnTop", &nvUIEventMain::AlwaysOnTop)
        .Field("EventUI", &nvUIEventMain::EventUI)
        .Optional("StartUI", &nvUIEventMain::StartUI)
        .Optional("TutorialUI", &nvUIEventMain::TutorialUI)
        .Optional("PackageUI", &nvUIEventMain::PackageUI)
        .Optional("GamePlayUI", &nvUIEventMain::GamePlayUI)
        .Optional("FinishUI", &nvUIEventMain::FinishUI)
        .Optional("EventAtlas", &nvUIEventMain::EventAtlas)
        .Handler("OnClickOpenEvent", &nvUIEventMain::OnClickOpenEvent)
        .Handler("OnClickOpenPackage", &nvUIEventMain::OnClickOpenPackage)
        .Handler("OnClickOpenGamePlay", &nvUIEventMain::OnClickOpenGamePlay)
        .Handler("OnClickOpenTutorial", &nvUIEventMain::OnClickOpenTutorial);
}

// ---- Life

nvUIEventMain::nvUIEventMain() = default;
nvUIEventMain::~nvUIEventMain() = default;

void nvUIEventMain::OnEvent() {
    SetActive(true);
    if (auto* center = Center())
        center->OnUIAction(EventName, Owned(this, [this](nvUIEventAction action, const std::any& obj) {
                               return HandleAction(action, obj);
                           }));
}

void nvUIEventMain::OnDestroy() {
    UIEvent_Destroy();
}

std::any nvUIEventMain::HandleAction(nvUIEventAction action, const std::any& obj) {
    std::any result;
    bool forward = true;
    switch (action) {
        case nvUIEventAction::Init:
            forward = false;
            if (xEventData) break;
            if (const auto* data = std::any_cast<std::shared_ptr<nvEncryptDictionary>>(&obj)) xEventData = *data;
            if (!xEventData) break;
            if (auto* center = Center()) m_cEvent = center->GetEvent(EventName);
            UIEvent_Init();
            if (!m_atlasEvent && !EventAtlas.empty()) {
                m_atlasEvent = std::make_unique<nvSpriteAtlas>(EventAtlas);
                m_atlasEvent->SetEmptySprite("no");
            }
            break;
        case nvUIEventAction::Reset: UIEvent_Reset(std::any_cast<bool>(obj)); break;
        case nvUIEventAction::Info: UIEvent_Info(); break;
        case nvUIEventAction::Item: {
            const int total = AddItem(std::any_cast<nvEncrypt>(obj).AsInt(), false);
            SendAction(nvUIEventAction::Item, total);
            break;
        }
        case nvUIEventAction::Open: {
            const nvUIEventState state = GetState();
            forward = false;
            if (state != nvUIEventState::Play && state != nvUIEventState::StartPopup) break;
            if (OpenFinishIfExpired()) break;
            PlayClickSound();
            SetActive(true);
            OnClickOpenEvent();
            forward = true;
            // The centre releases the start-popup queue at once unless it hears that the window opened.
            result = static_cast<bool>(m_cloneEvent);
            break;
        }
        case nvUIEventAction::Notice:
            if (!StartUI) {
                SendUIState(nvUIEventState::Start);
                break;
            }
            PlayClickSound();
            if (const Ref<Node> made = InstantiateUI(StartUI, GetNode()->Parent())) {
                if (const Ref<nvUIEventStart> notice = made->GetComponent<nvUIEventStart>()) {
                    notice->Open(GetTimer(), Owned(this, [this] { SendUIState(nvUIEventState::Start); }));
                    break;
                }
                made->Destroy();
            }
            // A notice that cannot show must not hold the start popups: play begins at once.
            Log::Warning("[nvUIEventMain] The start notice of {} cannot open", EventName);
            SendUIState(nvUIEventState::Start);
            break;
        case nvUIEventAction::ForceFinish: return UIEvent_ForceFinish();
        case nvUIEventAction::Finish: OnClickOpenFinish(); break;
        default: break;
    }
    if (forward) {
        UIEvent_Action(action, obj);
        OnAction.Raise(action, obj);
    }
    return result;
}

void nvUIEventMain::UIEvent_Info() {
    m_cInfo.Progress = GetIntDB(EventKey::Progress);
    m_cInfo.MaxProgress = GetIntDB(EventKey::MaxProgress);
    m_cInfo.Item = GetItem();
    SendInfo(m_cInfo);
}

// ---- The save dictionary

int nvUIEventMain::GetIntDB(const std::string& key) const {
    return xEventData ? xEventData->GetInt(key) : 0;
}
void nvUIEventMain::SetIntDB(const std::string& key, int value) {
    if (xEventData) xEventData->Update(key, value);
}
int nvUIEventMain::AddIntDB(const std::string& key, int delta) {
    return xEventData ? xEventData->Add(key, delta) : 0;
}
int64_t nvUIEventMain::GetLongDB(const std::string& key) const {
    return xEventData ? xEventData->GetLong(key) : 0;
}
void nvUIEventMain::SetLongDB(const std::string& key, int64_t value) {
    if (xEventData) xEventData->Update(key, value);
}
float nvUIEventMain::GetFloatDB(const std::string& key, float fallback) const {
    return xEventData ? xEventData->GetFloat(key, fallback) : fallback;
}
void nvUIEventMain::SetFloatDB(const std::string& key, float value) {
    if (xEventData) xEventData->Update(key, value);
}
double nvUIEventMain::GetDoubleDB(const std::string& key, double fallback) const {
    return xEventData ? xEventData->GetDouble(key, fallback) : fallback;
}
void nvUIEventMain::SetDoubleDB(const std::string& key, double value) {
    if (xEventData) xEventData->Update(key, value);
}
std::string nvUIEventMain::GetStringDB(const std::string& key, const std::string& fallback) const {
    return xEventData ? xEventData->GetString(key, fallback) : fallback;
}
void nvUIEventMain::SetStringDB(const std::string& key, const std::string& value) {
    if (xEventData) xEventData->Update(key, std::string_view(value));
}
void nvUIEventMain::AddStringDB(const std::string& key, const std::string& text) {
    if (xEventData) xEventData->Add(key, std::string_view(text));
}
void nvUIEventMain::ClearDB() {
    if (xEventData) xEventData->RemoveAll(kStatisticsPrefix, false);
}

// ---- The run

int nvUIEventMain::GetRepeatCount() {
    if (xEventData && xEventData->IsExistItem(EventKey::RepeatCount)) return GetIntDB(EventKey::RepeatCount);
    const int count = GetIntDB(kOldRepeatKey) < 1 ? 1 : 0;
    SetIntDB(EventKey::RepeatCount, count);
    return count;
}

bool nvUIEventMain::IsBuyPackage() const {
    auto* center = Center();
    return center && center->IsBuyPackage(EventName);
}

bool nvUIEventMain::IsFirstTutorial(const std::string& key) {
    if (GetIntDB(key) >= 1) return false;
    SetIntDB(key, 1);
    return true;
}

nvUIEvent* nvUIEventMain::Event() {
    if (!m_cEvent)
        if (auto* center = Center()) m_cEvent = center->GetEvent(EventName);
    return m_cEvent;
}

std::vector<nvItemPtr> nvUIEventMain::GetRewardItems(const Json& row, const std::string& column) {
    nvUIEvent* event = Event();
    return event ? event->GetRewardItems(row, column) : std::vector<nvItemPtr>{};
}

// ---- The currency

int nvUIEventMain::AddItem(int n, bool bNoti) {
    const int total = AddIntDB(EventKey::Item, n);
    if (bNoti) {
        SendAction(nvUIEventAction::Item, total);
        OnChangeItem.Raise(n, total);
    }
    if (n < 0) {
        AddIntDB(EventKey::UsedItems, -n);
        AddIntDB(EventKey::RunUsed, -n);
    } else {
        AddIntDB(EventKey::RunGained, n);
    }
    return total;
}

int nvUIEventMain::BuyItem(int n, bool bNoti) {
    if (n > 0) {
        AddIntDB(EventKey::RunBought, n);
        AddIntDB(EventKey::TotalBought, n);
    }
    return AddItem(n, bNoti);
}

bool nvUIEventMain::UseItem(int n, bool bNoti) {
    if (OpenFinishIfExpired()) return false;
    if (GetItem() >= n) {
        AddItem(-n, bNoti);
        return true;
    }
    if (IsBuyPackage())
        OnClickOpenPackage();
    else
        OnClickOpenGamePlay();
    return false;
}

void nvUIEventMain::RefreshItem() {
    SendAction(nvUIEventAction::Item, GetItem());
}

bool nvUIEventMain::OpenFinishIfExpired() {
    if (GetState() != nvUIEventState::Play || !nvDateTime::IsExpired(GetTimer())) return false;
    if (auto* center = Center()) center->OpenFinish(EventName);
    return true;
}

// ---- Windows

void nvUIEventMain::OnClickOpenEvent() {
    Event();
    PlayClickSound();
    if (!m_cloneEvent) {
        m_cloneEvent = InstantiateUI<nvUIEventPlay>(EventUI, GetNode());
        if (!m_cloneEvent) return;
        m_cloneEvent->Init(this);
    }
    m_cloneEvent->Open();
    UIEvent_Open();
}

void nvUIEventMain::OnClickOpenPackage() {
    if (!PackageUI) return OnClickOpenGamePlay();
    PlayClickSound();
    if (const auto window = InstantiateUI<nvUIEventPackage>(PackageUI, GetNode())) window->Open(this);
}

void nvUIEventMain::OnClickOpenGamePlay() {
    if (!GamePlayUI) return;
    PlayClickSound();
    if (const auto window = InstantiateUI<nvUIEventGamePlay>(GamePlayUI, GetNode())) window->Open(this);
}

void nvUIEventMain::OnClickOpenTutorial() {
    if (!TutorialUI) return;
    PlayClickSound();
    if (const auto window = InstantiateUI<nvUIEventTutorial>(TutorialUI, GetNode())) window->Open();
}

void nvUIEventMain::OnClickOpenFinish() {
    PlayClickSound();
    if (auto* center = Center()) center->OpenFinish(EventName);
}

void nvUIEventMain::CheckAndShowTutorial() {
    const nvUIEvent* event = Event();
    if (!event || !event->IsPlayTutorial || IsTutorial()) return;
    SetTutorial();
    OnClickOpenTutorial();
}

void nvUIEventMain::OnGamePlay() {
    if (m_cloneEvent) m_cloneEvent->OnGamePlay();
    if (auto* center = Center()) center->OnGamePlay();
}

// ---- Messages

std::any nvUIEventMain::SendAction(nvUIEventAction action, const std::any& obj) const {
    auto* center = Center();
    return center ? center->SendAction(EventName, action, obj) : std::any{};
}

std::any nvUIEventMain::SendUIAction(nvUIEventAction action, const std::any& obj) const {
    auto* center = Center();
    return center ? center->SendUIAction(EventName, action, obj) : std::any{};
}

std::any nvUIEventMain::SendButton(const std::string& name, std::any value) {
    return SendAction(nvUIEventAction::Action, nvUIEventButtonMessage{name, std::move(value)});
}

// ---- Looks and sounds

nvUIEventMain::SpritePtr nvUIEventMain::GetSprite(const std::string& name, bool bNullCheck) const {
    if (m_atlasEvent)
        if (SpritePtr own = m_atlasEvent->GetSprite(name, true)) return own;
    auto* center = Center();
    return center ? center->GetSprite(name, bNullCheck) : Sprite::Find(name);
}

nvUIEventMain::SpritePtr nvUIEventMain::GetEventAtlasSprite(std::string_view name) const {
    return m_atlasEvent ? m_atlasEvent->GetSprite(name, true) : nullptr;
}

void nvUIEventMain::LoadSprite(const std::any& key, const std::string& file, const SpriteCallback& callback) {
    nvUIEventCenterCommon::LoadSprite(key, EventName + "/" + file, callback);
}

void nvUIEventMain::LoadSpriteFromJPG(const std::any& key, const std::string& file, const SpriteCallback& callback) {
    nvUIEventCenterCommon::LoadSpriteFromJPG(key, EventName + "/" + file, callback);
}

void nvUIEventMain::PlaySound(const std::string& name) const {
    PlayCommonSound("UIEvent/" + EventName + "/" + name);
}

void nvUIEventMain::PlaySound(const std::string& name, float volume, float delay) const {
    auto* center = Center();
    if (!center) return;
    const std::string full = "UIEvent/" + EventName + "/" + name;
    if (delay <= 0) return center->PlaySound(full, volume);
    // The main may be gone by then; the centre lives on.
    Tween::DelayedCall(center, delay, [center, full, volume] { center->PlaySound(full, volume); });
}

void nvUIEventMain::PlayCommonSound(const std::string& name) const {
    if (auto* center = Center()) center->PlaySound(name);
}

void nvUIEventMain::Vibration(const std::string& name) const {
    if (auto* center = Center()) center->Vibration(EventName + "/" + name);
}

// ---- Named calls

void nvUIEventMain::AddCall(const std::string& name, NamedCall call) {
    if (auto* center = Center()) center->AddCall(EventName + "." + name, std::move(call));
}

void nvUIEventMain::RemoveCall(const std::string& name) {
    if (auto* center = Center()) center->RemoveCall(EventName + "." + name);
}

// ---- Templates

Ref<Node> nvUIEventMain::InstantiateUI(const Prefab& prefab, Node* parent) {
    if (!prefab) return nullptr;
    const Ref<Node> made = prefab.Instantiate(parent);
    if (made) ReplaceBundleFonts(made.Get());
    return made;
}

// ---- Save containers

namespace {
template <class Container>
std::shared_ptr<Container> MakeOver(const std::shared_ptr<nvEncryptDictionary>& data, const std::string& key) {
    auto container = std::make_shared<Container>(nvEncrypt(std::string()), false);
    if (data) container->Parse(data->GetString(key));
    return container;
}

template <class Container>
void WriteBackOnSave(Object* owner, const std::shared_ptr<nvEncryptDictionary>& data, const std::string& key,
                     const std::shared_ptr<Container>& container) {
    if (!data) return;
    data->OnSave.Subscribe(owner, [data = std::weak_ptr(data), key, container = std::weak_ptr(container)] {
        const auto dictionary = data.lock();
        const auto own = container.lock();
        if (!dictionary || !own || key.empty()) return;
        if (own->Save()) dictionary->Update(key, own->AsString());
    });
}
}  // namespace

nvUIEventHashSet::nvUIEventHashSet(std::shared_ptr<nvEncryptDictionary> data, std::string key)
    : xEventData(std::move(data)), m_sName(std::move(key)), m_hashset(MakeOver<nvEncryptHashSet>(xEventData, m_sName)) {
    WriteBackOnSave(this, xEventData, m_sName, m_hashset);
}

void nvUIEventHashSet::Set() {
    if (xEventData) m_hashset->Parse(xEventData->GetString(m_sName));
}

void nvUIEventHashSet::Destroy() {
    if (xEventData) xEventData->OnSave.Unsubscribe(this);
}

nvUIEventAlbum::nvUIEventAlbum(std::shared_ptr<nvEncryptDictionary> data, std::string key)
    : xEventData(std::move(data)),
      m_sName(std::move(key)),
      m_album(MakeOver<nvEncryptItemCounter>(xEventData, m_sName)) {
    WriteBackOnSave(this, xEventData, m_sName, m_album);
}

void nvUIEventAlbum::Set() {
    if (xEventData) m_album->Parse(xEventData->GetString(m_sName));
}

void nvUIEventAlbum::Destroy() {
    if (xEventData) xEventData->OnSave.Unsubscribe(this);
}
