#include "game/rewards/flight/UI_flyingAsset.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "framework/ui/effects/nvFlyEffect.h"

REGISTER_COMPONENT(UI_flyingAsset, Component);

void UI_flyingAsset::Describe(Schema<UI_flyingAsset>& schema) {
    schema.Field("ItemImage", &UI_flyingAsset::ItemImage)
        .Field("FlyEffect", &UI_flyingAsset::FlyEffect)
        .Optional("ps_Effect_Start", &UI_flyingAsset::ps_Effect_Start)
        .Optional("ps_Effect_End", &UI_flyingAsset::ps_Effect_End)
        .Field("useTrailEffect", &UI_flyingAsset::useTrailEffect)
        .Optional("trailPrefab", &UI_flyingAsset::trailPrefab)
        .Handler("ShowEff_FlyStart", &UI_flyingAsset::ShowEff_FlyStart)
        .Handler("ShowEff_FlyEnd", &UI_flyingAsset::ShowEff_FlyEnd)
        .Handler("StopTrailEffect", &UI_flyingAsset::StopTrailEffect)
        .Handler("SetTrailWidth", &UI_flyingAsset::SetTrailWidth);
}

void UI_flyingAsset::SetSprites(const std::vector<SpritePtr>& sprites, bool trail) {
    if (sprites.empty()) return Log::Error("SetSprites: sprites is null or empty");
    if (sprites.size() == 1) return SetSprite(sprites[0], trail);
    // The ribbon of an earlier flight would start again by itself.
    SetActiveIfAny(cometTrail, false);
    FlyEffect->SetSprite(sprites[0]);
    StartRoutine(CycleFrames(sprites));
}

Routine UI_flyingAsset::CycleFrames(std::vector<SpritePtr> frames) {
    for (size_t frame = 1;; ++frame) {
        co_await Seconds(1.f / 30);
        ItemImage->SetSprite(frames[frame % frames.size()]);
    }
}

void UI_flyingAsset::SetSprite(SpritePtr sprite, bool trail) {
    FlyEffect->SetSprite(std::move(sprite));
    if (trail) return InitializeTrailEffect();
    // The ribbon of an earlier flight would start again by itself.
    SetActiveIfAny(cometTrail, false);
}

void UI_flyingAsset::ShowAfter(float seconds) {
    if (m_showing) m_showing.Stop();
    ItemImage->SetColor(ItemImage->GetColor().WithAlpha(seconds > 0 ? 0 : 1));
    if (seconds > 0) m_showing = StartRoutine(Show(seconds));
}

Routine UI_flyingAsset::Show(float after) {
    co_await Seconds(after);
    ItemImage->SetColor(ItemImage->GetColor().WithAlpha(1));
}

void UI_flyingAsset::MakeTrail() {
    if (!useTrailEffect || cometTrail) return;
    cometTrail = trailPrefab ? Instantiate(trailPrefab, GetNode())
                             : Node::Create("CometTrail", GetNode())->AddComponent<UI_CometTrail>();
    cometTrail->GetNode()->Fill();
    cometTrail->GetNode()->SetAsFirstSibling();
}

void UI_flyingAsset::InitializeTrailEffect() {
    if (!useTrailEffect) return;
    MakeTrail();
    cometTrail->SetActive(true);
    cometTrail->StartTrail();
}

void UI_flyingAsset::StopTrailEffect() {
    if (cometTrail) cometTrail->StopTrail();
}

void UI_flyingAsset::SetTrailWidth(float width) {
    if (cometTrail) cometTrail->SetWidth(width);
}

void UI_flyingAsset::SetTrailGradient(UI_CometTrail::Gradient gradient) {
    if (cometTrail) cometTrail->SetColorGradient(std::move(gradient));
}

void UI_flyingAsset::ShowEff_FlyStart() {
    ps_Effect_Start ? ps_Effect_Start->Play() : Log::Debug("ps_Effect_Start is null");
}

void UI_flyingAsset::ShowEff_FlyEnd() {
    ps_Effect_End ? ps_Effect_End->Play() : Log::Debug("ps_Effect_End is null");
    StopTrailEffect();
}
