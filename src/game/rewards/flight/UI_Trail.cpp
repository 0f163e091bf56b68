#include "game/rewards/flight/UI_Trail.h"

#include "engine/animation/Tween.h"
#include "engine/scene/Time.h"

REGISTER_COMPONENT(UI_Trail, Component);

void UI_Trail::Describe(Schema<UI_Trail>& schema) {
    schema.Field("trailSprite", &UI_Trail::trailSprite)
        .Field("spawnInterval", &UI_Trail::spawnInterval)
        .Field("fadeDuration", &UI_Trail::fadeDuration)
        .Field("trailCount", &UI_Trail::trailCount)
        .Field("startAlpha", &UI_Trail::startAlpha)
        .Field("endAlpha", &UI_Trail::endAlpha);
}

void UI_Trail::Awake() {
    const Ref<Image> targetImage = GetComponent<Image>();
    if (!trailSprite && targetImage) trailSprite = targetImage->GetSprite();
}

void UI_Trail::Update() {
    timer += Time::Delta();
    if (timer < spawnInterval || !trailSprite) return;
    timer = 0;

    const Ref<Image> image = pool.emplace_back(TakeAfterImage());
    Node* part = image->GetNode();
    image->SetSprite(trailSprite);
    image->SetNativeSize();
    image->SetRaycastTarget(false);
    image->SetAlpha(startAlpha);
    part->SetPosition(Position());
    part->SetRotation(GetNode()->Rotation());
    part->SetScale(GetNode()->Scale());
    part->SetActive(true);
    Tween::KillAll(image);
    Tween::Fade(image, endAlpha, fadeDuration).SetEase(Ease::Linear).OnComplete(part, [part] {
        part->SetActive(false);
    });
}

Ref<Image> UI_Trail::TakeAfterImage() {
    if (std::ssize(pool) < std::max(trailCount, 1)) {
        const Ref<Node> part = Node::Create("UI_TrailPart", GetNode()->Parent());
        part->SetSiblingIndex(GetNode()->SiblingIndex());
        return part->AddComponent<Image>();
    }
    const Ref<Image> oldest = pool.front();
    pool.pop_front();
    return oldest;
}
