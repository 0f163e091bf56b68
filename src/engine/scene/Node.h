#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Component;

/// Design units to one world unit.
inline constexpr float kUnitsPerWorldUnit = 100;

/// Whether a search looks into nodes that are not active in the hierarchy.
enum class Inactive { Skip, Include };

/// One element of the scene tree: a named rectangle that owns its children and its components. Sibling order is draw
/// order.
///
/// There are three spaces, all with Y up. *Local* space is in design units around the node's pivot. *Canvas* space is
/// in design units around the middle of the screen. *World* space is canvas space divided by 100.
class Node final : public Object {
public:
    /// Makes an active, empty 100x100 node, under the stage's root if there is no parent.
    static Ref<Node> Create(std::string name, Node* parent = nullptr);
    /// Copies this subtree as it is now: the described fields of its components, with references that point into the
    /// subtree pointing into the copy. The copy keeps the name, the active flag and the local placement.
    Ref<Node> Clone(Node* parent) const;
    /// Destroys the subtree at the end of the frame.
    void Destroy();
    /// Destroys it at once. The memory stays until the end of the frame, so a running callback may finish.
    void DestroyNow();
    /// Moves the node to the stage's root, where it survives changes of scene.
    void MakePersistent();
    ~Node() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// The names from the root down, joined by "/".
    std::string Path() const;
    std::string DebugName() const override { return Path(); }

    // ---- Activity

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    /// Runs `Awake`, `OnEnable` and `OnDisable` of the subtree before it returns.
    void SetActive(bool active);

    // ---- Hierarchy

    /// Null only for the stage's root and for destroyed nodes.
    Node* Parent() const { return m_parent; }
    /// Becomes the last child of `parent` (the stage's root if null), keeping either its anchored position, turn and
    /// scale, or how it stands on the screen.
    void SetParent(Node* parent, bool keepWorldPlacement = false);
    /// Do not change the hierarchy while walking this list; walk `ChildrenSnapshot` for that.
    const std::vector<Node*>& Children() const { return m_children; }
    std::vector<Ref<Node>> ChildrenSnapshot() const { return {m_children.begin(), m_children.end()}; }
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    /// Null if out of range.
    Ref<Node> Child(int index) const;
    /// Follows a path of names such as "Panel/Title", active or not.
    Ref<Node> Find(std::string_view path) const;
    /// The first descendant of that name, depth first, active or not.
    Ref<Node> FindDeep(std::string_view name) const;
    /// True also for the node itself.
    bool IsUnder(const Node* ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // ---- Components

    template <class T>
    Ref<T> AddComponent() {
        T* component = new T;
        const Ref<T> added = component;
        Attach(component);
        return added;
    }
    template <class T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }
    template <class T>
    Ref<T> GetComponent() const {
        return static_cast<T*>(FindComponent(&Cast<T>));
    }
    /// Like `GetComponent`, for an interface that does not derive from `Component`.
    template <class T>
    T* GetInterface() const {
        return static_cast<T*>(FindComponent(&Cast<T>));
    }
    /// Searches this node and then its descendants, depth first.
    template <class T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return static_cast<T*>(FindInChildren(&Cast<T>, inactive));
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<void*> all;
        CollectInChildren(&Cast<T>, inactive, all);
        std::vector<Ref<T>> found;
        for (void* component : all) found.push_back(static_cast<T*>(component));
        return found;
    }
    /// Searches this node and then its ancestors, active or not.
    template <class T>
    Ref<T> GetComponentInParent() const {
        return static_cast<T*>(FindInParents(&Cast<T>));
    }
    const std::vector<Component*>& Components() const { return m_components; }

    /// Calls the handler of that name on every component of this node that has one, active or not. False if none has.
    bool SendMessage(std::string_view name, const std::any& argument = {});
    /// The same for this node and its active descendants.
    bool BroadcastMessage(std::string_view name, const std::any& argument = {});

    // ---- The rectangle

    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    /// Fractions of the parent's rectangle. The anchored position and the size delta stay as they are.
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return m_pivot; }
    void SetPivot(Vec2 pivot);
    /// The pivot's offset from the anchors.
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vec2 position);
    /// The size beyond the span of the anchors.
    Vec2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vec2 delta);
    Vec2 Size() const { return m_size; }
    void SetSize(Vec2 size);
    /// Whether its screen file left the width (0) or the height (1) open, for its contents to decide.
    bool HasAutoSize(int axis) const { return m_autoSize[axis]; }
    void SetAutoSize(int axis, bool automatic) { m_autoSize[axis] = automatic; }
    /// The offsets of the lower left and upper right corners from their anchors.
    Vec2 OffsetMin() const { return m_anchoredPosition - m_sizeDelta * m_pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + m_sizeDelta; }
    void SetOffsets(Vec2 min, Vec2 max);
    /// Stretches over the whole parent.
    void Fill();
    Rect LocalRect() const { return {-m_pivot.x * m_size.x, -m_pivot.y * m_size.y, m_size.x, m_size.y}; }

    // ---- The transform

    /// The pivot, in the parent's local space.
    Vec2 LocalPosition() const { return AnchorPoint() + m_anchoredPosition; }
    void SetLocalPosition(Vec2 position) { SetAnchoredPosition(position - AnchorPoint()); }
    /// The pivot, in world units.
    Vec2 Position() const { return CanvasPosition() / kUnitsPerWorldUnit; }
    void SetPosition(Vec2 world) { SetCanvasPosition(world * kUnitsPerWorldUnit); }
    Vec2 CanvasPosition() const { return ToCanvas().origin; }
    void SetCanvasPosition(Vec2 position);
    Vec2 Scale() const { return m_scale; }
    void SetScale(Vec2 scale);
    void SetScale(float scale) { SetScale({scale, scale}); }
    /// The scale with the ancestors' scales multiplied in.
    Vec2 WorldScale() const;
    /// Degrees anticlockwise.
    float Rotation() const { return m_rotation; }
    void SetRotation(float degrees);
    /// Degrees about the X and Y axes. Seen flat, such a turn squashes, and mirrors past 90.
    Vec2 Turn() const { return m_turn; }
    void SetTurn(Vec2 degrees);

    /// From local space to canvas space.
    const Affine& ToCanvas() const {
        if (m_transformStale) RefreshTransform();
        return m_toCanvas;
    }
    Vec2 LocalToWorld(Vec2 local) const { return ToCanvas() * local / kUnitsPerWorldUnit; }
    Vec2 WorldToLocal(Vec2 world) const { return ToCanvas().Inverse() * (world * kUnitsPerWorldUnit); }
    /// The upright box around the rectangle, in canvas space.
    Rect CanvasBounds() const { return ToCanvas().Bounds(LocalRect()); }
    /// From local space to the parent's.
    Affine ToParent() const;

    // ---- Kept for the hit test

    /// A box in local space around everything in the subtree that could take a hit, as the hit test last found it,
    /// so that it passes over the branches that the pointer is not on. It goes stale as soon as anything in the
    /// subtree moves, changes its size, comes or becomes active, and so do those of the ancestors.
    const Rect& HitBox() const { return m_hitBox; }
    bool HitBoxStale() const { return m_hitBoxStale; }
    void KeepHitBox(const Rect& box) {
        m_hitBox = box;
        m_hitBoxStale = false;
    }
    /// Makes the boxes of this node and of its ancestors stale: whatever grows what could take a hit calls it.
    void StaleHitBox();

private:
    friend class Component;
    friend class NodeBuilder;
    friend class Stage;

    using Caster = void* (*)(Component*);
    template <class T>
    static void* Cast(Component* component) {
        return dynamic_cast<T*>(component);
    }

    explicit Node(std::string name);
    void Attach(Component* component);
    void* FindComponent(Caster cast) const;
    void* FindInChildren(Caster cast, Inactive inactive) const;
    void* FindInParents(Caster cast) const;
    void CollectInChildren(Caster cast, Inactive inactive, std::vector<void*>& found) const;
    void Notify(void (Component::*hook)());
    void NotifySubtree(void (Component::*hook)());
    void RefreshActivity();
    void MarkActivity(std::vector<Ref<Component>>& affected);
    void RetireSubtree();
    Vec2 AnchorPoint() const;
    void RefreshRect(bool pivotMoved = false);
    void InvalidateTransform();
    void StaleHitBoxesAbove();
    void RefreshTransform() const;

    std::string m_name;
    Node* m_parent = nullptr;
    std::vector<Node*> m_children;         // Owned.
    std::vector<Component*> m_components;  // Owned.

    Vec2 m_anchorMin{0.5f, 0.5f}, m_anchorMax{0.5f, 0.5f}, m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition, m_sizeDelta{100, 100}, m_size{100, 100};
    Vec2 m_scale{1, 1}, m_turn;
    float m_rotation = 0;
    mutable Affine m_toCanvas;
    mutable bool m_transformStale = true;
    bool m_hitBoxStale = true;
    Rect m_hitBox;

    bool m_autoSize[2] = {};
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_persistent = false;
    bool m_dying = false;
};
