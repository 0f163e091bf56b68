#include "game/shell/PrepareArt.h"

#include <set>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

void PrepareArt(const Node& root, bool drawnSmall) {
    std::set<Texture*> pages;
    for (const Ref<Image>& image : root.GetComponentsInChildren<Image>(Inactive::Include)) {
        const SpritePtr& sprite = image->GetSprite();
        if (!sprite || !sprite->texture || !pages.insert(sprite->texture.get()).second) continue;
        if (drawnSmall && sprite->texture->HasSmallerCopies()) sprite->texture->WillBeShrunk();
        sprite->texture->Prepare();
    }
}
