#include "game/shell/PrepareArt.h"

#include <functional>
#include <set>

#include "engine/animation/Rig.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Image.h"

namespace {

/// Whether the node shows once `root` is active: it and all between it and the root are active themselves.
bool ShownUnder(const Node& root, const Node* node) {
    for (; node && node != &root; node = node->Parent()) {
        if (!node->ActiveSelf()) return false;
    }
    return node == &root;
}

void ForEachPage(const Node& root, const std::function<void(Texture&)>& use, bool shownOnly = false) {
    std::set<Texture*> pages;
    for (const Ref<Image>& image : root.GetComponentsInChildren<Image>(Inactive::Include)) {
        if (shownOnly && !ShownUnder(root, image->GetNode())) continue;
        const SpritePtr& sprite = image->GetSprite();
        if (sprite && sprite->texture && pages.insert(sprite->texture.get()).second) use(*sprite->texture);
    }
    // A figure draws from the pages of all the parts that its rig names.
    for (const Ref<Rig>& rig : root.GetComponentsInChildren<Rig>(Inactive::Include)) {
        if (shownOnly && !ShownUnder(root, rig->GetNode())) continue;
        for (Texture* page : rig->Pages()) {
            if (pages.insert(page).second) use(*page);
        }
    }
}

/// Whether an image stands so small that its page is drawn from its smaller copies, as the drawing judges it: more
/// than two of the device's texels to a screen pixel along its rect's diagonal.
bool StandsSmall(const Image& image, const Texture& page) {
    constexpr float kMostTexelsAPixel = 2;
    const SpritePtr& sprite = image.GetSprite();
    const Node& node = *image.GetNode();
    const Vec2 span = sprite->uvTopRight - sprite->uvBottomLeft;
    const Vec2 texels{span.x * static_cast<float>(page.TexelWidth()), span.y * static_cast<float>(page.TexelHeight())};
    const Rect drawn = node.ToCanvas().Bounds(node.LocalRect());
    const Vec2 pixels = Vec2{drawn.width, drawn.height} * Stage::Current().PixelsPerUnit();
    return Dot(pixels, pixels) > 0 && Dot(texels, texels) > Dot(pixels, pixels) * kMostTexelsAPixel * kMostTexelsAPixel;
}

}  // namespace

void PrepareArt(const Node& root, bool drawnSmall) {
    ForEachPage(root, [drawnSmall](Texture& page) {
        if (drawnSmall && page.HasSmallerCopies()) page.WillBeShrunk();
        page.Prepare();
    });
}

void ExpectArtDrawnSmall(const Node& root) {
    ForEachPage(root, [](Texture& page) {
        if (page.HasSmallerCopies()) page.WillBeShrunk();
    });
}

void PrepareShownArt(const Node& screen) {
    ForEachPage(screen, [](Texture& page) { page.PrepareSoon(true); }, true);
}

void PrepareComingArt(const Node& root, bool drawnSmall) {
    // A page that a picture stands small on comes with its smaller copies, or it would be read again when that
    // picture first shows.
    std::set<const Texture*> small;
    if (!drawnSmall && Stage::Exists()) {
        for (const Ref<Image>& image : root.GetComponentsInChildren<Image>(Inactive::Include)) {
            const SpritePtr& sprite = image->GetSprite();
            if (sprite && sprite->texture && sprite->texture->HasSmallerCopies() && !sprite->HasBorder() &&
                StandsSmall(*image, *sprite->texture))
                small.insert(sprite->texture.get());
        }
    }
    ForEachPage(root, [&](Texture& page) { page.PrepareSoon(drawnSmall || small.contains(&page)); });
}
