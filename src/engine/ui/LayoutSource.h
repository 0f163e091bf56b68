#pragma once

class Node;

enum class Axis { Horizontal, Vertical };

/// The room that something asks for along one axis, in design units. A negative value means "no opinion".
struct LayoutSize {
    float min = -1;
    float preferred = -1;
    float flexible = -1;  ///< Its share of the room that is left over.
};

/// Mixed into a component that knows how large its node would like to be: an image, a label, a row.
///
/// Widths are settled before heights are asked for, so `Measure(Axis::Vertical)` may wrap to the node's current
/// width. A source calls `Layout::MarkDirty` whenever its answer may have changed.
class LayoutSource {
public:
    virtual LayoutSize Measure(Axis axis) = 0;

    /// Among the sources of one node, the highest priority that has an opinion wins. Graphics have 0.
    virtual int LayoutPriority() const { return 0; }

protected:
    ~LayoutSource() = default;
};

/// Mixed into a component that sizes its node or places its children.
class LayoutController {
public:
    /// Sizes the controller's own node.
    virtual void FitSelf(Axis) {}
    /// Sizes and places the children, once the node's own size is settled.
    virtual void ArrangeChildren(Axis) {}

protected:
    ~LayoutController() = default;
};

namespace Layout {

/// Has the layout that `node` takes part in rebuilt before the next drawing. Cheap when it takes part in none.
void MarkDirty(Node& node);

/// As `MarkDirty`, also while the layout that `node` takes part in is being rebuilt: it is rebuilt again once that is
/// done. For a size changed by something outside the layout after that layout has placed the children across it.
void MarkDirtyAgain(Node& node);

/// Lays out `node` and everything below it at once.
void Rebuild(Node& node);

/// Lays out a part of the scene that does not show, and everything below it, as it will be laid out once it shows
/// (with the controllers enabled on the nodes that will be active then), so that what it draws can be made ahead.
/// For one that shows, `Rebuild`.
void RebuildHidden(Node& node);

/// Rebuilds at once whatever is marked dirty. The stage does this once a frame, after the late updates.
void Flush();

/// What `node` asks for, with every opinion filled in. A size given in a screen file outranks its graphics.
LayoutSize Measure(Node& node, Axis axis);

/// The same, but what its contents ask for whatever size it was given.
LayoutSize MeasureContents(Node& node, Axis axis);

bool IsStretched(const Node& node, Axis axis);
void SetLength(Node& node, Axis axis, float length);

}  // namespace Layout
