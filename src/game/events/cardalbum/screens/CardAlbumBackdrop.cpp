#include "game/events/cardalbum/screens/CardAlbumBackdrop.h"

#include <algorithm>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(FrozenBackdrop, Component);

namespace {

/// Paints all that the screen shows beneath `above` into the still; whatever no screen covers reads as the black
/// behind them all.
bool Paint(Texture& still, const Node& above) {
    Node& root = *Stage::Current().Root();
    return Renderer::CaptureInto(still, root, root.LocalRect(), Color::Black(), &above);
}

}  // namespace

void FrozenBackdrop::LateUpdate() {
    // The still lives only on the device: one whose context has gone is painted again from the screens beneath,
    // which stand as they were.
    const Ref<Image> image = GetNode()->GetComponent<Image>();
    const SpritePtr& sprite = image ? image->GetSprite() : nullptr;
    if (!sprite || !sprite->texture || !GetNode()->Parent() || GraphicsDevice::Context() == 0) return;
    if (sprite->texture->DeviceBytes() == 0) Paint(*sprite->texture, *GetNode()->Parent());
}

Ref<Image> FreezeBackdrop(Node& parent, const Node& above) {
    const Vec2 screen = Stage::Current().ScreenSize();
    const int width = std::max(1, static_cast<int>(screen.x)), height = std::max(1, static_cast<int>(screen.y));
    // Painted on the device alone, where it is drawn from: a copy of its pixels beside it would take as much again. It
    // stands for the picture that the renderer kept of the screens beneath, and is painted into that one's texture.
    const TexturePtr still = Renderer::TargetForAStill(width, height);
    if (!Paint(*still, above)) return nullptr;
    const Ref<Node> node = Node::Create("Backdrop", &parent);
    node->Fill();
    node->SetAsFirstSibling();
    const Ref<Image> image = node->AddComponent<Image>();
    image->SetSprite(Sprite::Create(still, {0.5f, 0.5f}, "Backdrop"));
    image->SetRaycastTarget(false);
    image->SetOpaque(true);
    if (&above == &parent) node->AddComponent<FrozenBackdrop>();
    return image;
}
