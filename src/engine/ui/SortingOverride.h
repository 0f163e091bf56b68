#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"

/// Takes a subtree out of sibling order: it is drawn, and hit, over everything of a lower order, and after the ordinary
/// nodes of the same one. The rest of the stage has order 0. The subtree escapes the masks above it but keeps the
/// groups. Disable the component to put it back.
///
/// A `local` one is sorted only among the rest of its nearest `SortingGroup`: it keeps its place in the stage, its
/// groups and its clip, and leaves only the masks inside that group. Without a group above it, it stays in place.
class SortingOverride : public Component {
public:
    static void Describe(Schema<SortingOverride>& schema);

    SortingOverride() : Component(DrawRole::Sorting) {}
    SortingOverride(const SortingOverride&) = delete;
    SortingOverride& operator=(const SortingOverride&) = delete;
    ~SortingOverride() override;

    /// The overrides that are enabled in nodes active in the hierarchy, in no order: a walk of the stage finds the
    /// layers that they make from these rather than by looking at every node.
    static const std::vector<SortingOverride*>& Live();

    /// The order of the stage's layers that `node` is drawn at: that of the nearest enabled override on it or above it
    /// that is not local, or 0.
    static int OrderOf(const Node& node);

    int Order() const { return m_order; }
    void SetOrder(int order) { m_order = order; }
    bool IsLocal() const { return m_local; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();

    int m_order = 0;
    bool m_local = false;
    /// Where it stands in `Live`, if it does.
    std::size_t m_listed = kUnlisted;
    static constexpr std::size_t kUnlisted = ~std::size_t{0};
};

/// Draws the `local` overrides below it after the rest of its subtree, in order, so that pictures of one kind which
/// alternate with others in the tree (say a label over each of many figures) can share draw calls.
class SortingGroup : public Component {
public:
    static void Describe(Schema<SortingGroup>&) {}

    SortingGroup() : Component(DrawRole::SortingGroup) {}
};
