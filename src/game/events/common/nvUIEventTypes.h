#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/foundation/cells/nvItem.h"

class Node;
class nvUIEventButton;

/// Where a run of an event stands. The numbers are saved; `StartPopup`, `Start` and `End` are only sent as messages.
enum class nvUIEventState { None, Prepare, Ready, StartPopup, Start, Play, Finish, End, Wait };
std::string NameOf(nvUIEventState state);

/// What a message between the centre, an event's main and its button asks for, and the type of its argument.
enum class nvUIEventAction {
    Init,   ///< `nvEncryptDictionaryPtr`
    Reset,  ///< `bool`: true for another play of the same run
    Check,
    Start,
    State,  ///< `nvUIEventState`
    Timer,  ///< `int64_t`
    Info,   ///< `nvUIEventInfo`, to the button
    Item,   ///< The `int` total, to the button; an `nvEncrypt` amount to add, to the main
    Open,
    Notice,
    CheckFinish,
    ForceFinish,
    Finish,
    Shop,
    Etc1,
    Num,
    Rank,
    Destory,
    Update,         ///< `nvUIEventIntValue`
    UpdateString,   ///< `nvUIEventStringValue`
    Add,            ///< `nvUIEventIntValue`
    EarnEventItem,  ///< `nvUIEventEarnItem`
    EarnKeepItem,   ///< `nvKeepItemCallback`, to the button; `nvKeepItemRequest`, to the centre
    NeedItem,
    Action,  ///< `nvUIEventButtonMessage`, to the button
};
using nvUIEventHandler = std::function<std::any(nvUIEventAction, const std::any&)>;

/// The keys that the framework keeps in every event's save dictionary. Those with "@" survive `ClearDB`.
namespace EventKey {
inline constexpr const char* State = "State";
inline constexpr const char* Timer = "Timer";
/// The end time of the last run that was settled.
inline constexpr const char* Settled = "Settled";
inline constexpr const char* Item = "Item";
inline constexpr const char* KeptItems = "_Item";
inline constexpr const char* DropCarry = "IPoint";
inline constexpr const char* UsedItems = "UItem";
inline constexpr const char* RepeatCount = "RptCnt";
inline constexpr const char* Progress = "Progress";
inline constexpr const char* MaxProgress = "MaxProgress";
inline constexpr const char* FinishReward = "FinishReward";
inline constexpr const char* Tutorial = "Tutorial";
inline constexpr const char* PackageSeen = "OpenPkg";
inline constexpr const char* RunBought = "@$Item";
inline constexpr const char* RunGained = "@Item";
inline constexpr const char* RunUsed = "@UItem";
inline constexpr const char* RunPlays = "@Play";
inline constexpr const char* RunPackages = "@Pkg";
inline constexpr const char* TotalBought = "@$TItem";
inline constexpr const char* TotalPlays = "@TPlay";
inline constexpr const char* TotalPackages = "@TPkg";
inline constexpr const char* UseMark = "@UseMark";
}  // namespace EventKey

struct nvUIEventIntValue {
    std::string Name;
    int Value = 0;
};

struct nvUIEventStringValue {
    std::string Name, Value;
};

/// A free request of an event's main to its button, such as "Scale" with a float.
struct nvUIEventButtonMessage {
    std::string Name;
    std::any Value;
};

struct nvUIEventInfo {
    int Progress = 0, MaxProgress = 0, Item = 0;
};

/// Event items that were earned at a place in world units.
struct nvUIEventEarnItem {
    std::string Item;
    int Num = 0;
    Vec2 Position;
};

struct nvKeepEventItem {
    Ref<nvUIEventButton> Button;
    nvItemPtr Item;
};

using nvKeepItemCallback = std::function<void(nvUIEventButton*, const nvItemPtr&)>;
struct nvKeepItemRequest {
    nvKeepItemCallback Callback;
    Ref<nvUIEventButton> Button;
};

/// What the game says of one of its own items.
struct nvUIEventItemInfo {
    bool IsMaxLv = false, IsInfo = false;
    int Lv = 0;
};

/// An entry of the order reward box.
struct nvUIEventQuestInvenEntry {
    int Index = 0;
    std::string ItemId;
    int Num = 0;
};

struct nvUIEventLocalPush {
    /// An empty `TitleKey` is the game's own title.
    std::string Id, TitleKey, BodyKey;
    int64_t Timestamp = 0;
};

/// The message "OpenItemInfo" to the item-info popup, which sets `Opened` when it takes the item.
struct nvUIEventItemInfoRequest {
    std::string ItemId;
    Ref<Node> Anchor;
    std::vector<nvItemPtr> Items;
    std::shared_ptr<bool> Opened = std::make_shared<bool>(false);
};
