#pragma once

#include <cstdint>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Component.h"

/// In a screen file: a sprite's name, a material's name, an atlas's name. An empty text is none.
template <class Asset>
struct AssetField {
    static void Parse(Asset& value, std::string_view text, const FieldContext&);
};
template <>
struct FieldType<SpritePtr> : AssetField<SpritePtr> {};
template <>
struct FieldType<MaterialPtr> : AssetField<MaterialPtr> {};
template <>
struct FieldType<SpriteAtlasPtr> : AssetField<SpriteAtlasPtr> {};

/// A component that draws. A subclass fills a mesh, which is kept until it calls MarkMeshDirty or the node's rect
/// changes. Colour, tint, material and the node's pose are applied when drawing, so changing them rebuilds nothing.
class Graphic : public Component {
public:
    static void Describe(Schema<Graphic>& schema);

    Graphic() : Component(DrawRole::Graphic) {}

    Color GetColor() const { return m_color; }
    void SetColor(Color color) {
        if (m_colorInMesh && color.WithAlpha(1) != m_color.WithAlpha(1)) MarkMeshDirty();
        m_color = color;
    }
    /// What the mesh's own colours are multiplied with.
    Color DrawColor() const { return (m_colorInMesh ? Color::White().WithAlpha(m_color.a) : m_color) * m_tint; }
    float Alpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }

    /// A second colour, multiplied with the first, by which a button shows its state.
    Color Tint() const { return m_tint; }
    void SetTint(Color tint) { m_tint = tint; }

    /// Null is the default material.
    const MaterialPtr& GetMaterial() const { return m_material; }
    void SetMaterial(MaterialPtr material) { m_material = std::move(material); }

    /// Whether the pointer can hit this graphic. One that is fully transparent is hit all the same.
    bool IsRaycastTarget() const { return m_raycastTarget; }
    /// How far beyond its rect a tap still reaches it, on each side.
    float HitMargin() const { return m_hitMargin; }
    void SetRaycastTarget(bool target);
    /// Whether a point in the node's own space is on the graphic: by default, inside the rect and its hit margin.
    virtual bool Covers(Vec2 point) const;

    /// Whether the masks above it clip this graphic.
    bool IsMaskable() const { return m_maskable; }
    void SetMaskable(bool maskable) { m_maskable = maskable; }
    /// Draws only where the nearest Mask above it is not, as for the dim around a spotlight.
    bool DrawsOutsideMask() const { return m_outsideMask; }
    void SetDrawsOutsideMask(bool outside) { m_outsideMask = outside; }
    /// Says that the graphic is opaque wherever it is drawn. Drawn fully opaque over the whole view, outside any mask,
    /// it hides all that came before it, which is then left out of the frame.
    bool IsOpaque() const { return m_opaque; }
    void SetOpaque(bool opaque) { m_opaque = opaque; }

    /// Whether its mesh fills the box round it with pixels that let nothing through, before its colour and material
    /// apply, so that what it is drawn over wholly need not be drawn.
    virtual bool IsSolid() const { return false; }
    /// For one that is not solid, a part of its own rect that its mesh fills so, if it has one; empty otherwise.
    virtual Rect SolidPart() const { return {}; }
    /// Whether the texels that its mesh reads stay as they are for as long as the mesh does, however else its textures
    /// are written: so for a text, whose glyphs are each written once into pages that many texts share.
    virtual bool KeepsItsTexels() const { return false; }

    void MarkMeshDirty() { m_meshDirty = true; }
    /// The mesh, rebuilt first if it is out of date.
    const Mesh& GetMesh();
    /// The box round the mesh as last built, in the node's own space.
    const Rect& MeshBounds() const { return m_bounds; }
    /// The hash of the mesh as last built (Mesh::ContentHash), worked out once for each build.
    std::uint64_t MeshHash() const;
    /// How many meshes have been built in all, for measuring.
    static std::uint64_t MeshesBuilt() { return s_meshesBuilt; }

protected:
    /// Fills an empty mesh, in design units in the node's own space. Only called for a graphic that may be seen.
    virtual void BuildMesh(Mesh& mesh) = 0;
    /// For a graphic of which only a part has its colour: BuildMesh applies the colour, all but its alpha.
    void PaintColorIntoMesh() { m_colorInMesh = true; }

private:
    Color m_color{1, 1, 1, 1};
    Color m_tint{1, 1, 1, 1};
    MaterialPtr m_material;
    bool m_colorInMesh = false;
    bool m_raycastTarget = true;
    float m_hitMargin = 0;
    bool m_maskable = true;
    bool m_outsideMask = false;
    bool m_opaque = false;

    static inline std::uint64_t s_meshesBuilt = 0;
    bool m_meshDirty = true;
    Mesh m_mesh;
    Rect m_builtFor;
    Rect m_bounds;
    mutable std::uint64_t m_meshHash = 0;
    mutable bool m_meshHashed = false;
};

/// A component that alters the mesh of the graphic on its node each time that is built.
class MeshEffect : public Component {
public:
    virtual void Modify(Mesh& mesh) = 0;

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override { Refresh(); }
    /// Has the graphic built again.
    void Refresh();
};
