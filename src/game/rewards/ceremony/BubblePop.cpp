#include "game/rewards/ceremony/BubblePop.h"

#include "engine/animation/Tween.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "game/rewards/RewardItems.h"

namespace {

constexpr float REVEAL_FILM_DURATION = 0.16f;
constexpr int REVEAL_DROP_COUNT = 14;
constexpr const char* SND_BUBBLE_POP = "bubble_pang";

Image* MakeFragment(const Node& bubble, const SpritePtr& sprite, Vec2 offset, float side, float lifetime) {
    Node* node = Node::Create("fx_bubblepop", bubble.Parent());
    node->SetLocalPosition(bubble.LocalPosition() + offset);
    node->SetSize({side, side});
    Image* image = node->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    Tween::DelayedCall(node, lifetime, [node] { node->Destroy(); });
    return image;
}

void SpreadFilm(const Node& bubble, const SpritePtr& sprite, float size) {
    Image* film = MakeFragment(bubble, sprite, {}, size, REVEAL_FILM_DURATION);
    film->GetNode()->SetRotation(Random::Range(0.f, 360.f));
    Tween::Scale(film->GetNode(), 1.3f, REVEAL_FILM_DURATION);
    Tween::Fade(film, 0, REVEAL_FILM_DURATION).SetEase(Ease::InQuad);
}

void ThrowDrop(const Node& bubble, const SpritePtr& sprite, float size) {
    const Vec2 direction = Vec2{1, 0}.Rotated(Random::Range(0.f, 360.f));
    const Vec2 offset = direction * size * 0.45f * Random::Range(0.85f, 1.f);
    const float side = size * Random::Range(0.05f, 0.11f);
    const float reach = size * Random::Range(0.2f, 0.55f), fall = size * Random::Range(0.08f, 0.2f);
    const float seconds = Random::Range(0.28f, 0.45f);

    Image* drop = MakeFragment(bubble, sprite, offset, side, seconds);
    drop->SetAlpha(Random::Range(0.75f, 1.f));
    Node* node = drop->GetNode();
    Tween::Value(node, 0, 1, seconds, [=, start = node->LocalPosition()](float u) {
        node->SetLocalPosition(start + direction * reach * Evaluate(Ease::OutCubic, u) - Vec2{0, fall * u * u});
    }).SetEase(Ease::Linear);
    Tween::Scale(node, 0.5f, seconds).SetEase(Ease::InQuad);
    Tween::Fade(drop, 0, seconds * 0.6f).SetDelay(seconds * 0.4f);
}

}  // namespace

void playBubblePop(const Node& bubble, const SpritePtr& film, const SpritePtr& drop) {
    RewardItems::PlaySound(SND_BUBBLE_POP);
    const float size = std::max(bubble.Size().x, 80.f) * bubble.Scale().x;
    if (film) SpreadFilm(bubble, film, size);
    for (int i = 0; drop && i < REVEAL_DROP_COUNT; ++i) ThrowDrop(bubble, drop, size);
}
