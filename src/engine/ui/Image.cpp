#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/ui/ImageMesh.h"

namespace {

Rect FilledPart(Rect rect, FillMethod method, FillOrigin origin, float amount) {
    if (method == FillMethod::Horizontal) {
        if (origin == FillOrigin::Right) rect.x += rect.width * (1 - amount);
        rect.width *= amount;
    } else {
        if (origin == FillOrigin::Top) rect.y += rect.height * (1 - amount);
        rect.height *= amount;
    }
    return rect;
}

}  // namespace

template <>
struct FieldType<Image::SizingSprite> {
    static void Parse(SpritePtr& sprite, std::string_view text, const FieldContext& context) {
        FieldType<SpritePtr>::Parse(sprite, text, context);
        Node& node = *context.Owner().GetNode();
        Vec2 size = node.SizeDelta();
        for (const int axis : {0, 1}) {
            if (sprite && node.HasAutoSize(axis)) size[axis] = sprite->size[axis];
        }
        node.SetSizeDelta(size);
    }
};

REGISTER_COMPONENT(Image, Graphic);

void Image::Describe(Schema<Image>& schema) {
    schema.Field("sprite", &Image::m_sprite)
        .Field("type", &Image::m_type, {"simple", "sliced", "tiled", "filled"})
        .Field("preserveAspect", &Image::m_preserveAspect)
        .Field("fillCenter", &Image::m_fillCenter)
        .Field("trim", &Image::m_trim, {"false", "true", "box"})
        .Field("borderScale", &Image::m_borderScale)
        .Field("fillMethod", &Image::m_fillMethod, {"horizontal", "vertical", "radial"})
        .Field("fillOrigin", &Image::m_fillOrigin, {"left", "bottom", "right", "top"})
        .Field("clockwise", &Image::m_clockwise)
        .Field("fillAmount", &Image::m_fillAmount);
}

void Image::SetSprite(SpritePtr sprite) {
    if (sprite == m_sprite) return;
    const bool sameSize = sprite && m_sprite && sprite->size == m_sprite->size;
    m_sprite = std::move(sprite);
    MarkMeshDirty();
    if (!sameSize) Layout::MarkDirty(*GetNode());
}

void Image::SetNativeSize() {
    if (m_sprite) GetNode()->SetSize(m_sprite->size);
}

void Image::SetType(ImageType type) {
    if (std::exchange(m_type, type) != type) MarkMeshDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    if (std::exchange(m_preserveAspect, preserve) != preserve) MarkMeshDirty();
}

void Image::SetFillAmount(float amount) {
    amount = amount > 0 ? Clamp01(amount) : 0;
    if (std::exchange(m_fillAmount, amount) != amount) MarkMeshDirty();
}

void Image::SetFill(FillMethod method, FillOrigin origin, bool clockwise) {
    m_type = ImageType::Filled;
    m_fillMethod = method;
    m_fillOrigin = origin;
    m_clockwise = clockwise;
    MarkMeshDirty();
}

LayoutSize Image::Measure(Axis axis) {
    if (!m_sprite) return {};
    const bool across = axis == Axis::Horizontal;
    const float native = across ? m_sprite->size.x : m_sprite->size.y;
    if (!IsSliced()) return {.min = native, .preferred = native};
    const Insets& border = m_sprite->border;
    return {.preferred = (across ? border.left + border.right : border.bottom + border.top) * m_borderScale};
}

void Image::SetFillCenter(bool fill) {
    if (std::exchange(m_fillCenter, fill) != fill) MarkMeshDirty();
}

bool Image::IsSolid() const {
    // Plain colour, or an opaque sprite over all of its rect; tiles of an opaque sprite cover it too.
    if (m_type == ImageType::Tiled) return m_sprite && m_sprite->opaque;
    const bool whole = m_type == ImageType::Simple || (m_type == ImageType::Sliced && m_fillCenter);
    return whole && (!m_sprite || m_sprite->opaque) && (!IsSliced() || m_fillCenter);
}

Rect Image::SolidPart() const {
    if (m_type != ImageType::Simple || !m_sprite || m_sprite->solid.size() != 4 || IsSliced()) return {};
    const Rect rect = DrawnRect();
    const std::vector<float>& box = m_sprite->solid;
    return Rect::FromCorners(rect.Min() + Vec2{box[0] * rect.width, box[1] * rect.height},
                             rect.Min() + Vec2{box[2] * rect.width, box[3] * rect.height});
}

bool Image::IsSliced() const {
    return m_sprite && m_sprite->HasBorder() && (m_type == ImageType::Sliced || !m_preserveAspect);
}

Rect Image::DrawnRect() const {
    const Rect rect = GetNode()->LocalRect();
    if (!m_preserveAspect || !m_sprite || IsSliced()) return rect;
    const Vec2 size = m_sprite->size * std::min(rect.width / m_sprite->size.x, rect.height / m_sprite->size.y);
    const Vec2 min = -size * GetNode()->Pivot();
    return Rect::FromCorners(min, min + size);
}

void Image::SetTrim(ImageTrim trim) {
    if (std::exchange(m_trim, trim) != trim) MarkMeshDirty();
}

namespace {

/// The sprite drawn over `rect` within its hull alone: a fan of up to eight corners, each with the texture coordinates
/// of its place on the sprite.
void AddHull(Mesh& mesh, const Sprite& sprite, const Rect& rect) {
    const Sprite::Outline outline = sprite.HullOutline();
    if (outline.count < 3) return;
    const int first = mesh.VertexCount();
    for (int i = 0; i < outline.count; ++i) {
        const Vec2 at = outline.corners[i];
        mesh.AddVertex({rect.Min() + Vec2{at.x * rect.width, at.y * rect.height}, sprite.Uv(at), {}});
    }
    for (int i = 2; i < outline.count; ++i) mesh.AddTriangle(first, first + i - 1, first + i);
}

/// The sprite drawn over `rect` within the box round its hull alone.
void AddHullBox(Mesh& mesh, const Sprite& sprite, const Rect& rect) {
    const Vec2 from{sprite.hull[0], sprite.hull[1]}, to{sprite.hull[2], sprite.hull[3]};
    const auto place = [&](Vec2 at) { return rect.Min() + Vec2{at.x * rect.width, at.y * rect.height}; };
    mesh.AddRect(place(from), place(to), sprite.Uv(from), sprite.Uv(to));
}

/// The sprite drawn over `rect` less its notch: the bands below and above it, and the parts beside it.
void AddAroundNotch(Mesh& mesh, const Sprite& sprite, const Rect& rect) {
    const float left = sprite.notch[0], bottom = sprite.notch[1], right = sprite.notch[2], top = sprite.notch[3];
    const auto add = [&](Vec2 from, Vec2 to) {
        if (!(from.x < to.x && from.y < to.y)) return;
        const auto place = [&](Vec2 at) { return rect.Min() + Vec2{at.x * rect.width, at.y * rect.height}; };
        mesh.AddRect(place(from), place(to), sprite.Uv(from), sprite.Uv(to));
    };
    add({0, 0}, {1, bottom});
    add({0, bottom}, {left, top});
    add({right, bottom}, {1, top});
    add({0, top}, {1, 1});
}

}  // namespace

void Image::BuildMesh(Mesh& mesh) {
    static const Sprite kPlain{.size = {100, 100}};
    const Sprite& sprite = m_sprite ? *m_sprite : kPlain;
    const Rect rect = DrawnRect();
    const bool filled = m_type == ImageType::Filled;
    if (!(rect.width > 0 && rect.height > 0) || (filled && m_fillAmount <= 0)) return;

    mesh.Use(sprite.texture);
    if (m_type == ImageType::Tiled) {
        const Vec2 tile = sprite.size * m_borderScale;
        ImageMesh::AddRepeated(mesh, sprite, rect, {0, 0, rect.width / tile.x, rect.height / tile.y});
    } else if (filled && m_fillMethod == FillMethod::Radial) {
        ImageMesh::AddSector(mesh, sprite, rect, m_fillOrigin, m_clockwise, Clamp01(m_fillAmount));
    } else {
        if (IsSliced()) {
            ImageMesh::AddSliced(mesh, sprite, rect, m_borderScale, m_fillCenter);
        } else if (m_trim == ImageTrim::Shape && !filled && sprite.hull.size() == 8) {
            AddHull(mesh, sprite, rect);
        } else if (m_trim == ImageTrim::Shape && !filled && sprite.notch.size() == 4) {
            AddAroundNotch(mesh, sprite, rect);
        } else if (m_trim == ImageTrim::Box && !filled && sprite.hull.size() == 8) {
            AddHullBox(mesh, sprite, rect);
        } else {
            mesh.AddSprite(sprite, rect.Min(), rect.Max());
        }
        if (filled) ImageMesh::Crop(mesh, FilledPart(rect, m_fillMethod, m_fillOrigin, m_fillAmount));
    }
}
