#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

/// Who wants to hear that an event's item count has changed. The newest listener is where its icons fly. A listener
/// whose owner has been destroyed is heard no more.
class nvUIEventItemNotifier {
public:
    struct ItemListener {
        Ref<const Object> Owner;
        Ref<Node> TargetPos;
        std::function<void(int)> OnChangeItem;
    };

    /// An owner's first registration stays.
    static void Register(const std::string& eventName, const Object* owner, Node* target,
                         std::function<void(int)> onChange);
    /// Also removes every listener that came after the owner's.
    static void UnRegister(const std::string& eventName, const Object* owner);
    /// -1 as icons set out, and 1 as each lands.
    static void Notify(const std::string& eventName, int count);
    /// Null when nobody listens. Valid until the listeners change.
    static const ItemListener* GetTopListener(const std::string& eventName);
    static int GetListenerCount(const std::string& eventName);
    static void Clear();
    static void Clear(const std::string& eventName);
};
