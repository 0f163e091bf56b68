#include "framework/foundation/zShineStars.h"

#include "engine/animation/Tween.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(zShineStars, Component);

void zShineStars::Describe(Schema<zShineStars>& schema) {
    schema.Field("StarName", &zShineStars::StarName)
        .Optional("mStarGroup", &zShineStars::mStarGroup)
        .Field("mMinTime", &zShineStars::mMinTime)
        .Field("mMaxTime", &zShineStars::mMaxTime)
        .Field("mMinAlpha", &zShineStars::mMinAlpha)
        .Field("mMaxAlpha", &zShineStars::mMaxAlpha)
        .Field("mEaseList", &zShineStars::mEaseList)
        .Field("EnableRotate", &zShineStars::EnableRotate)
        .Field("EnableScale", &zShineStars::EnableScale);
}

void zShineStars::OnEnable() {
    if (!std::exchange(m_found, true) && mStarGroup) {
        for (Node* child : mStarGroup->Children()) {
            if (child->Name() != StarName || !child->ActiveSelf()) continue;
            m_listStars.push_back({child->Scale(), child, child->GetComponent<Image>()});
        }
    }
    for (auto star = m_listStars.rbegin(); star != m_listStars.rend(); ++star) {
        if (star->tf) Twinkle(*star);
    }
}

void zShineStars::OnDisable() {
    for (const StarList& star : m_listStars) {
        if (star.tf) Tween::KillAll(star.tf);
        if (star.img) Tween::KillAll(star.img);
    }
}

Ease zShineStars::RandomEase() const {
    return mEaseList.empty() ? Ease::Unset : FindEase(Random::Pick(mEaseList)).value_or(Ease::Unset);
}

void zShineStars::Twinkle(const StarList& star) {
    const float duration = Random::Range(mMinTime, mMaxTime);
    const float delay = Random::Range(0.f, mMaxTime);
    const auto repeat = [&](Tween tween) {
        tween.SetDelay(delay).SetEase(RandomEase()).SetLoops(Tween::Forever, LoopType::Yoyo);
    };
    if (EnableRotate) star.tf->SetRotation(static_cast<float>(Random::Range(0, 365)));
    if (!star.img) return;

    star.img->SetColor(Color::White());
    Tween::KillAll(star.img);
    repeat(Tween::Fade(star.img, Random::Range(mMinAlpha, mMaxAlpha), duration));
    if (!EnableScale) return;

    Tween::KillAll(star.tf);
    star.tf->SetScale(star.scale);
    repeat(Tween::Scale(star.tf, Random::Range(0.1f, 0.25f), duration));
}
