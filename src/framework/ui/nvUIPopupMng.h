#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Field.h"
#include "framework/foundation/nvSingleton.h"
#include "framework/ui/zViewBehaviour.h"

enum class PopupSource { SceneObject, Prefab, Addressable };
enum class PopupLifecycle { CreateDestroy, CreateReuse };

namespace PopupIds {
inline constexpr const char* Checkin = "Checkin";
inline constexpr const char* Checkin2 = "Checkin2";
inline constexpr const char* NewPopup = "NewPopup";
inline constexpr const char* PackageShop = "PackageShop";
inline constexpr const char* PackageBiggerPrize = "PackageBiggerPrize";
}  // namespace PopupIds

/// One row of the popup registry.
struct nvUIPopup {
    /// A row with this id only sets the parent of the screens in the rows after it.
    static constexpr std::string_view GROUP_MARK = "---";

    static void Describe(Schema<nvUIPopup>& schema);

    std::string ID;
    Ref<Node> GroupParent;
    PopupSource Source = PopupSource::SceneObject;
    Ref<zViewBehaviour> SceneUI;
    ::Prefab Prefab;
    /// A screen file that is read only when the popup is asked for, and shown a frame later.
    std::string AddressableKey;
    PopupLifecycle Lifecycle = PopupLifecycle::CreateDestroy;
    bool TopmostDefault = false;
    bool UseDim = false;
    bool CloseOnDimTap = false;
    int Priority = 0;
};

/// How a popup is to be opened. What is left unset comes from its row.
struct OpenRequest {
    /// Runs before the screen's `onOpen`.
    std::function<void(zViewBehaviour*)> onSetup;
    /// Waits until the queued popup that is showing has closed.
    bool useQueue = true;
    std::optional<bool> topmost;
    /// Higher opens first.
    std::optional<int> priority;
    std::function<void()> onClosed;
};

/// Opens popups by id: makes their screens when needed, lets them take turns, and keeps one dim beneath the topmost
/// one that wants it.
class nvUIPopupMng : public nvSingleton<nvUIPopupMng> {
public:
    static void Describe(Schema<nvUIPopupMng>& schema);

    /// For a popup that is already open this only runs `onSetup` again, and may bring it to the front.
    void Open(const std::string& id, OpenRequest request = {});
    /// `onSetup` gets the screen as a `T`, or null if it is none.
    template <class T>
    void Open(const std::string& id, std::function<void(T*)> onSetup, OpenRequest request = {}) {
        request.onSetup = [onSetup = std::move(onSetup)](zViewBehaviour* view) { onSetup(dynamic_cast<T*>(view)); };
        Open(id, std::move(request));
    }
    void OpenSequence(const std::vector<std::string>& ids);

    /// The next queued popup opens before this one's `onClosed` runs.
    void ClosePopup(std::string id, bool refreshDim = true);
    void CloseTop();
    /// Also empties the queue.
    void CloseAll();

    bool IsOpen(const std::string& id) const;
    bool IsAnyOpen() const { return !m_openStack.empty(); }
    int OpenCount() const { return static_cast<int>(m_openStack.size()); }
    /// Empty when none is open.
    std::string TopId() const { return IsAnyOpen() ? m_openStack.back() : std::string(); }
    const std::vector<nvUIPopup>& PopupList() const { return UIList; }

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

private:
    struct RuntimePopup {
        const nvUIPopup* def = nullptr;
        Ref<Node> parent;
        Ref<zViewBehaviour> instance;
        bool loading = false;
        bool cancelled = false;
        std::function<void()> onClosed;
    };
    struct Waiting {
        RuntimePopup* popup;
        OpenRequest request;
    };

    void Register(const nvUIPopup& row, Node* parent);
    void Enqueue(RuntimePopup& popup, OpenRequest request);
    void OpenNow(RuntimePopup& popup, OpenRequest request);
    Routine Load(RuntimePopup* popup, OpenRequest request);
    bool CreateInstance(RuntimePopup& popup, const std::string& screen);
    void ShowInstance(RuntimePopup& popup, const OpenRequest& request, bool alreadyOpen);
    void Abort(RuntimePopup& popup);
    void PassTurn(const std::string& id);
    const RuntimePopup* TopModal() const;
    void RefreshDim();
    void OnDimTap();

    std::vector<nvUIPopup> UIList;
    Ref<Node> DimObject;

    std::map<std::string, RuntimePopup> m_dic;
    std::vector<std::string> m_openStack;  // The oldest first.
    std::vector<Waiting> m_queue;
    std::string m_queueCurrent;
};
