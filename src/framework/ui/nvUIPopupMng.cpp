#include "framework/ui/nvUIPopupMng.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Screens.h"
#include "engine/ui/Button.h"

REGISTER_COMPONENT(nvUIPopupMng, Component);

namespace {

bool HasSource(const nvUIPopup& row) {
    switch (row.Source) {
        case PopupSource::SceneObject: return row.SceneUI;
        case PopupSource::Prefab: return static_cast<bool>(row.Prefab);
        case PopupSource::Addressable: return !row.AddressableKey.empty();
    }
    return false;
}

}  // namespace

void nvUIPopup::Describe(Schema<nvUIPopup>& schema) {
    schema.Field("ID", &nvUIPopup::ID)
        .Optional("GroupParent", &nvUIPopup::GroupParent)
        .Field("Source", &nvUIPopup::Source, {"SceneObject", "Prefab", "Addressable"})
        .Optional("SceneUI", &nvUIPopup::SceneUI)
        .Field("Prefab", &nvUIPopup::Prefab)
        .Field("AddressableKey", &nvUIPopup::AddressableKey)
        .Field("Lifecycle", &nvUIPopup::Lifecycle, {"CreateDestroy", "CreateReuse"})
        .Field("TopmostDefault", &nvUIPopup::TopmostDefault)
        .Field("UseDim", &nvUIPopup::UseDim)
        .Field("CloseOnDimTap", &nvUIPopup::CloseOnDimTap)
        .Field("Priority", &nvUIPopup::Priority);
}

void nvUIPopupMng::Describe(Schema<nvUIPopupMng>& schema) {
    schema.Field("UIList", &nvUIPopupMng::UIList).Optional("DimObject", &nvUIPopupMng::DimObject);
}

void nvUIPopupMng::OnSingletonAwake() {
    Node* parent = GetNode();
    for (const nvUIPopup& row : UIList) {
        if (row.ID == nvUIPopup::GROUP_MARK) {
            parent = row.GroupParent ? row.GroupParent.Get() : GetNode();
        } else if (!row.ID.empty()) {
            Register(row, parent);
        }
    }
    if (!DimObject) return;
    if (Button* button = DimObject->GetComponentInChildren<Button>(Inactive::Include)) {
        button->OnClick.Subscribe(this, &nvUIPopupMng::OnDimTap);
    }
    DimObject->SetActive(false);
}

void nvUIPopupMng::OnSingletonDestroy() {
    for (const auto& [id, popup] : m_dic) {
        if (popup.instance && popup.def->Source != PopupSource::SceneObject) popup.instance->GetNode()->Destroy();
    }
    m_queue.clear();
    m_openStack.clear();
    m_queueCurrent.clear();
}

void nvUIPopupMng::Register(const nvUIPopup& row, Node* parent) {
    if (m_dic.contains(row.ID)) return Log::Warning("[nvUIPopupMng] a repeated id is ignored: {}", row.ID);
    if (!HasSource(row)) return Log::Warning("[nvUIPopupMng] an entry with no source is skipped: {}", row.ID);
    m_dic[row.ID] = {&row, parent, row.Source == PopupSource::SceneObject ? row.SceneUI : nullptr};
}

void nvUIPopupMng::Open(const std::string& id, OpenRequest request) {
    const auto found = m_dic.find(id);
    if (found == m_dic.end()) return Log::Warning("[nvUIPopupMng] unknown popup id: {}", id);
    RuntimePopup& popup = found->second;
    if (popup.loading) return;
    if (IsOpen(id)) return ShowInstance(popup, request, true);
    if (request.useQueue) {
        if (!m_queueCurrent.empty()) return Enqueue(popup, std::move(request));
        m_queueCurrent = id;
    }
    OpenNow(popup, std::move(request));
}

void nvUIPopupMng::OpenSequence(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) Open(id);
}

void nvUIPopupMng::Enqueue(RuntimePopup& popup, OpenRequest request) {
    if (std::ranges::find(m_queue, &popup, &Waiting::popup) != m_queue.end()) return;
    request.priority = request.priority.value_or(popup.def->Priority);
    const auto place =
        std::ranges::find_if(m_queue, [&](const Waiting& other) { return other.request.priority < request.priority; });
    m_queue.insert(place, {&popup, std::move(request)});
}

void nvUIPopupMng::OpenNow(RuntimePopup& popup, OpenRequest request) {
    if (!popup.instance && popup.def->Source == PopupSource::Addressable) {
        StartRoutine(Load(&popup, std::move(request)));
    } else if (popup.instance || popup.def->Source != PopupSource::Prefab ||
               CreateInstance(popup, popup.def->Prefab.name)) {
        ShowInstance(popup, request, false);
    }
}

Routine nvUIPopupMng::Load(RuntimePopup* popup, OpenRequest request) {
    popup->loading = true;
    popup->cancelled = false;
    co_await NextFrame();
    popup->loading = false;

    const std::string& key = popup->def->AddressableKey;
    if (!Screens::Exists(key)) {
        Log::Error("[nvUIPopupMng] Addressable load failed: {}", key);
        Abort(*popup);
    } else if (std::exchange(popup->cancelled, false)) {
        Abort(*popup);
    } else if (CreateInstance(*popup, key)) {
        ShowInstance(*popup, request, false);
    }
}

bool nvUIPopupMng::CreateInstance(RuntimePopup& popup, const std::string& screen) {
    Node* root = Screens::InstantiateInactive(screen, popup.parent);
    popup.instance = root ? root->GetComponent<zViewBehaviour>() : nullptr;
    if (popup.instance) return true;

    if (popup.def->Source == PopupSource::Addressable) {
        Log::Warning("[nvUIPopupMng] (Addressable) the screen's root has no zViewBehaviour: {}", popup.def->ID);
    } else {
        Log::Warning("[nvUIPopupMng] the screen's root has no zViewBehaviour: {}", popup.def->ID);
    }
    if (root) root->Destroy();
    Abort(popup);
    return false;
}

void nvUIPopupMng::ShowInstance(RuntimePopup& popup, const OpenRequest& request, bool alreadyOpen) {
    const std::string& id = popup.def->ID;
    const Ref<zViewBehaviour> view = popup.instance;
    if (!view) {
        Log::Warning("[nvUIPopupMng] no instance (no SceneUI, or the like): {}", id);
        if (!alreadyOpen) Abort(popup);
        return;
    }
    if (request.onClosed) popup.onClosed = request.onClosed;
    view->SetPopupId(id);
    if (request.onSetup) request.onSetup(view);
    // Listed before it opens, so that a screen that closes itself at once does not stay listed.
    if (!IsOpen(id)) m_openStack.push_back(id);
    if (!alreadyOpen) view->onOpen();
    if (request.topmost.value_or(popup.def->TopmostDefault)) view->GetNode()->SetAsLastSibling();
    RefreshDim();
}

void nvUIPopupMng::Abort(RuntimePopup& popup) {
    popup.onClosed = nullptr;
    std::erase(m_openStack, popup.def->ID);
    PassTurn(popup.def->ID);
}

void nvUIPopupMng::PassTurn(const std::string& id) {
    if (id != m_queueCurrent) return;
    m_queueCurrent.clear();
    if (m_queue.empty()) return;
    Waiting next = std::move(m_queue.front());
    m_queue.erase(m_queue.begin());
    m_queueCurrent = next.popup->def->ID;
    OpenNow(*next.popup, std::move(next.request));
}

void nvUIPopupMng::ClosePopup(std::string id, bool refreshDim) {
    const auto found = m_dic.find(id);
    if (found == m_dic.end()) return;
    RuntimePopup& popup = found->second;
    if (popup.loading) {
        popup.cancelled = true;
        return;
    }
    if (zViewBehaviour* view = popup.instance) {
        view->SetPopupId({});
        view->hide();
        if (popup.def->Source != PopupSource::SceneObject && popup.def->Lifecycle == PopupLifecycle::CreateDestroy) {
            view->GetNode()->Destroy();
            popup.instance = nullptr;
        }
    }
    const auto onClosed = std::exchange(popup.onClosed, nullptr);
    std::erase(m_openStack, id);
    PassTurn(id);
    if (refreshDim) RefreshDim();
    if (onClosed) onClosed();
}

void nvUIPopupMng::CloseTop() {
    if (IsAnyOpen()) ClosePopup(TopId());
}

void nvUIPopupMng::CloseAll() {
    m_queue.clear();
    for (auto& [id, popup] : m_dic) popup.cancelled = popup.loading;
    for (const std::string& id : std::vector(m_openStack.rbegin(), m_openStack.rend())) ClosePopup(id, false);
    m_queueCurrent.clear();
    RefreshDim();
}

bool nvUIPopupMng::IsOpen(const std::string& id) const {
    return std::ranges::find(m_openStack, id) != m_openStack.end();
}

const nvUIPopupMng::RuntimePopup* nvUIPopupMng::TopModal() const {
    for (auto id = m_openStack.rbegin(); id != m_openStack.rend(); ++id) {
        const RuntimePopup& popup = m_dic.at(*id);
        if (popup.def->UseDim && popup.instance) return &popup;
    }
    return nullptr;
}

void nvUIPopupMng::RefreshDim() {
    if (!DimObject) return;
    const RuntimePopup* modal = TopModal();
    DimObject->SetActive(modal != nullptr);
    if (!modal) return DimObject->SetParent(GetNode());

    const Node* screen = modal->instance->GetNode();
    DimObject->SetParent(screen->Parent());
    DimObject->Fill();
    DimObject->SetScale(1);
    DimObject->SetAsLastSibling();
    DimObject->SetSiblingIndex(screen->SiblingIndex());
}

void nvUIPopupMng::OnDimTap() {
    const RuntimePopup* modal = TopModal();
    if (modal && modal->def->CloseOnDimTap) ClosePopup(modal->def->ID);
}
