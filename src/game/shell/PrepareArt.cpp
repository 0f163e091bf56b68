#include "game/shell/PrepareArt.h"

#include <functional>
#include <set>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace {

void ForEachPage(const Node& root, const std::function<void(Texture&)>& use) {
    std::set<Texture*> pages;
    for (const Ref<Image>& image : root.GetComponentsInChildren<Image>(Inactive::Include)) {
        const SpritePtr& sprite = image->GetSprite();
        if (sprite && sprite->texture && pages.insert(sprite->texture.get()).second) use(*sprite->texture);
    }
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
