#include "game/events/cardalbum/screens/CardAlbumBackdrop.h"

#include <algorithm>

#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Image.h"

Ref<Image> FreezeBackdrop(Node& parent, const Node& above) {
    Stage& stage = Stage::Current();
    Node& root = *stage.Root();
    const Vec2 screen = stage.ScreenSize();
    const int width = std::max(1, static_cast<int>(screen.x)), height = std::max(1, static_cast<int>(screen.y));
    std::optional<Picture> still = Renderer::Capture(root, root.LocalRect(), width, height, &above);
    if (!still) return nullptr;
    // Whatever no screen covered reads as the black behind them all.
    for (Color32& pixel : still->pixels) pixel.a = 255;
    const TexturePtr texture = Texture::Create(still->width, still->height);
    texture->Write(0, 0, still->width, still->height, still->pixels.data(), still->width * 4);
    const Ref<Node> node = Node::Create("Backdrop", &parent);
    node->Fill();
    node->SetAsFirstSibling();
    const Ref<Image> image = node->AddComponent<Image>();
    image->SetSprite(Sprite::Create(texture, {0.5f, 0.5f}, "Backdrop"));
    image->SetRaycastTarget(false);
    image->SetOpaque(true);
    return image;
}
