#include "game/town/backdrop/BackdropSky.h"

#include <algorithm>

#include "engine/render/Sprite.h"

REGISTER_COMPONENT(BackdropSky, Graphic);

void BackdropSky::SetHole(const std::optional<Rect>& hole) {
    std::optional<Rect> local;
    if (hole) local = GetNode()->ToCanvas().Inverse().Bounds(*hole);
    if (local == m_hole) return;
    m_hole = local;
    MarkMeshDirty();
}

void BackdropSky::BuildMesh(Mesh& mesh) {
    static const Sprite kPlain{.size = {100, 100}};
    const Rect rect = GetNode()->LocalRect();
    if (!(rect.width > 0 && rect.height > 0)) return;
    mesh.Use(kPlain.texture);
    const auto add = [&](Vec2 min, Vec2 max) {
        if (min.x < max.x && min.y < max.y) mesh.AddSprite(kPlain, min, max);
    };
    if (!m_hole || !m_hole->Overlaps(rect)) return add(rect.Min(), rect.Max());
    const float left = std::clamp(m_hole->x, rect.x, rect.Max().x);
    const float right = std::clamp(m_hole->Max().x, left, rect.Max().x);
    const float bottom = std::clamp(m_hole->y, rect.y, rect.Max().y);
    const float top = std::clamp(m_hole->Max().y, bottom, rect.Max().y);
    // Beside the hole from the foot to the top, then above and below it.
    add(rect.Min(), {left, rect.Max().y});
    add({right, rect.y}, rect.Max());
    add({left, top}, {right, rect.Max().y});
    add({left, rect.y}, {right, bottom});
}
