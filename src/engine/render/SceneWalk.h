#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/DrawList.h"

class Graphic;
class Node;

/// Goes through the active nodes in draw order and tells a subclass of each graphic, with what the groups and masks
/// above it make of it. Drawing and hit testing share it so that they cannot disagree.
class SceneWalk {
public:
    /// What a node inherits. Rects are in canvas space.
    struct Context {
        float alpha = 1;
        /// The outermost group that fades what lies below it, and the alpha as of it: within it, what is drawn at
        /// that alpha as it lies hides what the group draws under it, as in one layer faded as a whole.
        const void* layer = nullptr;
        float layerAlpha = 1;
        bool blocksRaycasts = true;
        Rect clip{-1e6f, -1e6f, 2e6f, 2e6f};
        /// The bits of the enclosing masks, and their values wherever those let things show.
        StencilState stencil;
        int maskDepth = 0;
    };

    /// Walks `root` and what is below it, ignoring whatever is above it; with `unfaded`, also the group of `root`
    /// itself, so that what it holds is walked as it looks once the group stands at an alpha of 1.
    void Walk(Node& root, bool unfaded = false);

protected:
    ~SceneWalk() = default;

    /// The shape of a mask may not be `shown`.
    virtual void Visit(Graphic& graphic, const Context& context, bool shown) = 0;
    /// Around the children of a mask. `context` is that of the mask's own node.
    virtual void EnterMask(Graphic& shape, const Context& context) = 0;
    virtual void LeaveMask(Graphic& shape, const Context& context) {}

    /// The stencil test for a graphic, which may ignore its masks or turn the nearest one inside out.
    static StencilState StencilFor(const Graphic& graphic, const Context& context);

    /// With `m_passesOver`, a walk that leaves out the subtrees below the root for which it says so, with whatever
    /// layers they hold: those of which nothing could matter to it.
    virtual bool PassesOver(const Node& node) { return false; }
    bool m_passesOver = false;

private:
    /// The root, or a subtree with a sorting override.
    struct Layer {
        int order;
        Node* node;
        Context context;
    };

    /// The root and the subtrees below it with a sorting override that is not local, in the order that they are
    /// drawn, into `m_layers`. `inside` is the context inside the root, its group's applied; `backwards` whether its
    /// children are drawn last first.
    void CollectLayers(Node& root, const Context& inside, bool backwards);
    /// The same found by looking at every node below `node`, into `m_layers` as it stands, where none is live.
    void SearchLayers(Node& node, const Context& context, bool backwards);
    /// With `cullsRows`, `node` is the content of a scroll view, and its children that lie far outside the clip are
    /// passed over: a long list costs a frame what its rows in view cost.
    void WalkNode(Node& node, Context context, bool isLayer, bool cullsRows = false);
    /// The local overrides met since `first`, after the rest of their group, whose own children see `inner`.
    void WalkLifted(std::size_t first, const Context& inner);

    std::vector<Layer> m_layers;
    /// An override's layer as `CollectLayers` finds it, with where its run of `m_steps` lies.
    struct Found {
        Layer layer;
        std::size_t firstStep, endStep;
    };
    std::vector<Found> m_found;
    /// For each found layer, the draw-order places among their siblings of the nodes from the root down to it.
    std::vector<int> m_steps;
    /// The nodes from one with an override up to below the root.
    std::vector<Node*> m_path;
    /// Those of the sorting groups being walked, the innermost last.
    std::vector<Layer> m_lifted;
    int m_groups = 0;
    /// The root whose own group is not applied, if any.
    const Node* m_unfaded = nullptr;
};
