#include "game/shell/PrepareArt.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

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

// Below half its size a picture is read from the smaller copies of its page; a little above that, it may be by the time
// it is drawn, as it is laid out or moves.
constexpr float kMostShareDrawnSmall = 0.6f;

/// Whether an image is drawn so small that its page's smaller copies are read: its rect in the canvas against the
/// sprite's own size. One not laid out yet counts as small.
bool DrawnSmall(const Image& image, const Sprite& sprite) {
    const Node& node = *image.GetNode();
    const Affine& toCanvas = node.ToCanvas();
    const Vec2 drawn{toCanvas.Direction({node.Size().x, 0}).Length(), toCanvas.Direction({0, node.Size().y}).Length()};
    if (sprite.size.x <= 0 || sprite.size.y <= 0) return false;
    return std::min(drawn.x / sprite.size.x, drawn.y / sprite.size.y) < kMostShareDrawnSmall;
}

/// Each page once, and whether any of the pictures that draw from it is drawn small. A figure's parts move and scale,
/// and count as drawn small.
void ForEachPage(const Node& root, const std::function<void(Texture&, bool small)>& use, bool shownOnly = false) {
    std::map<Texture*, bool> pages;
    std::vector<Texture*> order;
    for (const Ref<Image>& image : root.GetComponentsInChildren<Image>(Inactive::Include)) {
        if (shownOnly && !ShownUnder(root, image->GetNode())) continue;
        const SpritePtr& sprite = image->GetSprite();
        if (!sprite || !sprite->texture) continue;
        const auto [page, added] = pages.try_emplace(sprite->texture.get(), false);
        if (added) order.push_back(page->first);
        page->second = page->second || DrawnSmall(*image, *sprite);
    }
    // A figure draws from the pages of all the parts that its rig names.
    for (const Ref<Rig>& rig : root.GetComponentsInChildren<Rig>(Inactive::Include)) {
        if (shownOnly && !ShownUnder(root, rig->GetNode())) continue;
        for (Texture* page : rig->Pages()) {
            const auto [found, added] = pages.try_emplace(page, true);
            if (added) order.push_back(page);
            found->second = true;
        }
    }
    for (Texture* page : order) use(*page, pages.at(page));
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
    ForEachPage(root, [drawnSmall](Texture& page, bool) {
        if (drawnSmall && page.HasSmallerCopies()) page.WillBeShrunk();
        page.Prepare();
    });
}

void ExpectArtDrawnSmall(const Node& root) {
    ForEachPage(root, [](Texture& page, bool) {
        if (page.HasSmallerCopies()) page.WillBeShrunk();
    });
}

void PrepareShownArt(const Node& screen) {
    ForEachPage(screen, [](Texture& page, bool small) { page.PrepareSoon(small); }, true);
}

void PrepareComingArt(const Node& root, bool drawnSmall) {
    if (drawnSmall) {
        ForEachPage(root, [](Texture& page, bool small) { page.PrepareSoon(small); });
        return;
    }
    // A page that a picture stands small on comes with its smaller copies, or it would be read again when that
    // picture first shows.
    std::set<const Texture*> small;
    if (Stage::Exists()) {
        for (const Ref<Image>& image : root.GetComponentsInChildren<Image>(Inactive::Include)) {
            const SpritePtr& sprite = image->GetSprite();
            if (sprite && sprite->texture && sprite->texture->HasSmallerCopies() && !sprite->HasBorder() &&
                StandsSmall(*image, *sprite->texture))
                small.insert(sprite->texture.get());
        }
    }
    ForEachPage(root, [&](Texture& page, bool) { page.PrepareSoon(small.contains(&page)); });
}

void LetArtGo(const Node& root, std::initializer_list<const Node*> kept) {
    std::set<const Texture*> keep;
    for (const Node* node : kept)
        if (node) ForEachPage(*node, [&keep](Texture& page, bool) { keep.insert(&page); });
    ForEachPage(root, [&keep](Texture& page, bool) {
        if (!keep.contains(&page)) page.GiveUpUnlessDrawn();
    });
}
