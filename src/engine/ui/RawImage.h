#pragma once

#include "engine/render/Graphic.h"

/// Shows a texture, or a window on it, in its node's rect. It draws nothing while it has no texture.
class RawImage : public Graphic {
public:
    static void Describe(Schema<RawImage>& schema);

    TexturePtr GetTexture() const { return m_sprite ? m_sprite->texture : nullptr; }
    void SetTexture(TexturePtr texture);
    /// Shows a sprite as if it were a texture of its own.
    void SetSprite(SpritePtr sprite);
    /// The picture's size in design units, or zero.
    Vec2 NativeSize() const { return m_sprite ? m_sprite->size : Vec2{}; }
    void SetNativeSize();

    /// The part shown, with (0, 0) at the picture's bottom left and (1, 1) at its top right. It repeats beyond that.
    const Rect& UvRect() const { return m_uvRect; }
    void SetUvRect(const Rect& uvRect);

protected:
    void BuildMesh(Mesh& mesh) override;

private:
    SpritePtr m_sprite;
    Rect m_uvRect{0, 0, 1, 1};
};
