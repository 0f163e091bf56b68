#pragma once

#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"

/// Work on a node's children: showing the one with the right name, and binding a list to rows. A null container makes
/// every operation do nothing.
class nvTransform {
public:
    // Each of these shows the children that match and hides the rest. The first three give the first match, or null.

    /// Names that start with `allow`. An empty one hides all.
    static Ref<Node> AllHideChilds(Node* container, std::string_view allow = {});
    /// Names that contain `allow`. An empty one shows all.
    static Ref<Node> AllHideChildsIndexOf(Node* container, std::string_view allow = {});
    /// Names equal to `allow`. An empty one hides all.
    static Ref<Node> AllHideChildsMatch(Node* container, std::string_view allow = {});
    /// Names that start with `allow`, or failing that with `fallback`; an empty one is not tried. Gives the last match.
    static Ref<Node> AllHideChildsStartsWith(Node* container, std::string_view allow = {},
                                             std::string_view fallback = {});

    /// Destroys the children whose names contain one of the parts of `filter`, which "|" divides; by default all.
    static void AllDestroyChilds(Node* container, bool immediate = false, std::string_view filter = {});
    /// Destroys every node at or below the container that has a `T`.
    template <class T>
    static void AllDestroyComponents(Node* container, bool immediate = false) {
        if (!container) return;
        const auto components = container->GetComponentsInChildren<T>(Inactive::Include);
        for (auto component = components.rbegin(); component != components.rend(); ++component) {
            if (*component) Destroy(*(*component)->GetNode(), immediate);
        }
    }
    /// Destroys every active node whose `NodeTag` has that tag.
    static void AllDestroyTags(std::string_view tag);

    /// The `T` of child `index`, or past the end, of a new last child copied from `prefab` or else from the first
    /// child. `T` may be `Node`.
    template <class T>
    static Ref<T> GetOrNewComponent(Node* container, int index, Node* prefab = nullptr) {
        const Ref<Node> row = GetOrNewChild(container, index, prefab);
        if constexpr (std::is_same_v<T, Node>) {
            return row;
        } else {
            return row ? row->GetComponent<T>() : nullptr;
        }
    }

    /// Shows a row for each item, making rows as needed and hiding those left over. `bind` takes `(Row&, item)` or
    /// `(Row&, item, index)`: `RecycleChilds<RewardSlot>(list, rewards, [](RewardSlot& slot, const Reward& r) {...})`.
    template <class Row, class Items, class Bind>
    static void RecycleChilds(Node* container, const Items& items, Bind bind, Node* prefab = nullptr) {
        if (!container) return;
        int index = 0;
        for (const auto& item : items) {
            const Ref<Row> row = GetOrNewComponent<Row>(container, index, prefab);
            row->SetActive(true);
            if constexpr (std::is_invocable_v<Bind&, Row&, decltype(item), int>) {
                bind(*row, item, index);
            } else {
                bind(*row, item);
            }
            ++index;
        }
        for (; index < container->ChildCount(); ++index) container->Child(index)->SetActive(false);
    }

    /// Copies the anchors, size, pivot and local placement, and then how the source is turned on the screen.
    static void CopyRectTransformValues(const Node* source, Node* target);
    /// Makes the target stand on the screen as the source does, under its own parent.
    static void CopyWorldTransform(const Node* source, Node* target);

private:
    static Ref<Node> GetOrNewChild(Node* container, int index, Node* prefab);
    static void Destroy(Node& node, bool immediate);
};

/// Marks its node for `nvTransform::AllDestroyTags`.
class NodeTag : public Component {
public:
    static void Describe(Schema<NodeTag>& schema);

    std::string Tag;
};
