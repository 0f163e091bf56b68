#include "engine/render/Graphic.h"

#include <algorithm>

namespace {

Rect BoundsOf(const Mesh& mesh) {
    if (mesh.IsEmpty()) return {};
    Vec2 min = mesh.Vertices()[0].position;
    Vec2 max = min;
    for (const Vertex& vertex : mesh.Vertices()) {
        min = {std::min(min.x, vertex.position.x), std::min(min.y, vertex.position.y)};
        max = {std::max(max.x, vertex.position.x), std::max(max.y, vertex.position.y)};
    }
    return Rect::FromCorners(min, max);
}

}  // namespace

template <class Asset>
void AssetField<Asset>::Parse(Asset& value, std::string_view text, const FieldContext&) {
    using Kind = std::remove_const_t<typename Asset::element_type>;
    value = Kind::Find(text);
    if (!value && !text.empty()) ThrowBadField(text, "the name of a " + TypeName(typeid(Kind)));
}
template struct AssetField<SpritePtr>;
template struct AssetField<MaterialPtr>;
template struct AssetField<SpriteAtlasPtr>;

REGISTER_COMPONENT(Graphic, Component);

void Graphic::Describe(Schema<Graphic>& schema) {
    schema.MakesNode()
        .Field("color", &Graphic::m_color)
        .Field("material", &Graphic::m_material)
        .Field("raycast", &Graphic::m_raycastTarget)
        .Field("hitMargin", &Graphic::m_hitMargin)
        .Field("maskable", &Graphic::m_maskable)
        .Field("outsideMask", &Graphic::m_outsideMask);
}

void Graphic::SetRaycastTarget(bool target) {
    if (std::exchange(m_raycastTarget, target) == target || !target) return;
    if (Node* node = GetNode()) node->StaleHitBox();
}

bool Graphic::Covers(Vec2 point) const {
    const Rect rect = GetNode()->LocalRect();
    const Vec2 margin{m_hitMargin, m_hitMargin};
    return Rect::FromCorners(rect.Min() - margin, rect.Max() + margin).Contains(point);
}

const Mesh& Graphic::GetMesh() {
    if (!m_meshDirty && m_builtFor == GetNode()->LocalRect()) return m_mesh;

    m_meshDirty = false;
    m_meshHashed = false;
    ++s_meshesBuilt;
    m_builtFor = GetNode()->LocalRect();
    m_mesh.Clear();
    try {
        BuildMesh(m_mesh);
        for (Component* component : GetNode()->Components()) {
            if (component == this || !component->Enabled()) continue;
            if (auto* effect = dynamic_cast<MeshEffect*>(component)) effect->Modify(m_mesh);
        }
    } catch (const std::exception& error) {
        Log::Error("{} cannot be drawn: {}", DebugName(), error.what());
        m_mesh.Clear();
    }
    m_bounds = BoundsOf(m_mesh);
    return m_mesh;
}

std::uint64_t Graphic::MeshHash() const {
    if (!m_meshHashed) {
        m_meshHash = m_mesh.ContentHash();
        m_meshHashed = true;
    }
    return m_meshHash;
}

REGISTER_COMPONENT(MeshEffect, Component);

void MeshEffect::Refresh() {
    if (const Ref<Graphic> graphic = GetComponent<Graphic>()) graphic->MarkMeshDirty();
}
