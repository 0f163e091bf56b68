#pragma once

#include <functional>
#include <vector>

#include "framework/foundation/cells/nvItem.h"
#include "framework/foundation/nvTransform.h"

/// A screen's reward list, cut down to what the running events allow, and the way to redraw it when that changes.
class nvUIEventItemFilter {
public:
    using ItemList = std::vector<nvItemPtr>;

    nvUIEventItemFilter() = default;
    /// Its rebuild points back at it.
    nvUIEventItemFilter(const nvUIEventItemFilter&) = delete;
    nvUIEventItemFilter& operator=(const nvUIEventItemFilter&) = delete;

    void Set(ItemList source, std::function<void()> rebuild = {}, bool rebuildNow = true, bool checkState = false);

    /// Keeps a row under `list` for each item. `bind` takes `(Row&, const nvItemPtr&)`.
    template <class Row, class Bind>
    void Set(ItemList source, Node* list, Bind bind, Node* prefab = nullptr, bool rebuildNow = true,
             bool checkState = false) {
        const auto rebuild = [this, list = Ref<Node>(list), bind, prefab = Ref<Node>(prefab)] {
            nvTransform::RecycleChilds<Row>(list, Items, bind, prefab);
        };
        Set(std::move(source), rebuild, rebuildNow, checkState);
    }

    /// Filters again, and rebuilds only if the result has changed.
    void Refilter();
    void Rebuild() const;
    void Clear();

    int Count() const { return static_cast<int>(Items.size()); }
    const nvItemPtr& operator[](int index) const { return Items.at(index); }

    ItemList Items;

private:
    ItemList m_listSource;
    std::function<void()> m_actRebuild;
    bool m_bCheckState = false;
};
