#include "engine/ui/RawImage.h"

#include <utility>

#include "engine/ui/ImageMesh.h"

REGISTER_COMPONENT(RawImage, Graphic);

void RawImage::Describe(Schema<RawImage>& schema) {
    schema.Field("sprite", &RawImage::m_sprite).Field("uvRect", &RawImage::m_uvRect);
}

void RawImage::SetTexture(TexturePtr texture) {
    SetSprite(texture ? Sprite::Create(std::move(texture)) : nullptr);
}

void RawImage::SetSprite(SpritePtr sprite) {
    m_sprite = std::move(sprite);
    MarkMeshDirty();
}

void RawImage::SetNativeSize() {
    if (m_sprite) GetNode()->SetSize(m_sprite->size * m_uvRect.Size());
}

void RawImage::SetUvRect(const Rect& uvRect) {
    if (std::exchange(m_uvRect, uvRect) != uvRect) MarkMeshDirty();
}

void RawImage::BuildMesh(Mesh& mesh) {
    if (!m_sprite) return;
    mesh.Use(m_sprite->texture);
    ImageMesh::AddRepeated(mesh, *m_sprite, GetNode()->LocalRect(), m_uvRect);
}
