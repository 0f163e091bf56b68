#include "game/events/cardalbum/opening/uie_CardAlbum_TearPack.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "game/events/cardalbum/opening/CardLayout.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"

REGISTER_COMPONENT(uie_CardAlbum_TearPack, Component);

void uie_CardAlbum_TearPack::Describe(Schema<uie_CardAlbum_TearPack>& schema) {
    schema.Field("rm_Lower", &uie_CardAlbum_TearPack::rm_Lower)
        .Field("rm_Upper", &uie_CardAlbum_TearPack::rm_Upper)
        .Field("rt_Left", &uie_CardAlbum_TearPack::rt_Left)
        .Field("rt_Right", &uie_CardAlbum_TearPack::rt_Right)
        .Field("img_Whole", &uie_CardAlbum_TearPack::img_Whole)
        .Field("img_Left", &uie_CardAlbum_TearPack::img_Left)
        .Field("img_Right", &uie_CardAlbum_TearPack::img_Right)
        .Optional("img_LeftEdge", &uie_CardAlbum_TearPack::img_LeftEdge)
        .Optional("img_RightEdge", &uie_CardAlbum_TearPack::img_RightEdge)
        .Field("arrSpr_Edge", &uie_CardAlbum_TearPack::arrSpr_Edge)
        .Field("cg_Left", &uie_CardAlbum_TearPack::cg_Left)
        .Field("cg_Right", &uie_CardAlbum_TearPack::cg_Right)
        .Field("canvasGroup", &uie_CardAlbum_TearPack::canvasGroup)
        .Field("rt_TearLine", &uie_CardAlbum_TearPack::rt_TearLine)
        .Optional("ps_TearBurst", &uie_CardAlbum_TearPack::ps_TearBurst)
        .Optional("ps_MouthSpark", &uie_CardAlbum_TearPack::ps_MouthSpark)
        .Optional("ps_TearTrail", &uie_CardAlbum_TearPack::ps_TearTrail);
}

namespace {

const TearMotion::Range kRandom = [](float min, float max) { return Random::Range(min, max); };

/// Sets a stretched mask's rect by its insets from the pack, keeping what it holds where it was.
void SetMaskInsets(Node* mask, const Insets& insets) {
    if (!mask) return;
    const Vec2 before = mask->LocalRect().Center() + mask->LocalPosition();
    mask->SetOffsets({insets.left, insets.bottom}, {-insets.right, -insets.top});
    const Vec2 after = mask->LocalRect().Center() + mask->LocalPosition();
    for (Node* child : mask->Children()) child->SetLocalPosition(child->LocalPosition() - (after - before));
}

/// Where a point of the pack lies in the space of what the mask holds.
Vec2 InMask(const Node* mask, Vec2 point) {
    return point - mask->LocalPosition();
}

}  // namespace

float uie_CardAlbum_TearPack::Height() const {
    return GetNode()->Size().y;
}

Vec2 uie_CardAlbum_TearPack::GetInsidePosition(float heightRatio) const {
    return GetNode()->LocalToWorld({0, Height() * heightRatio});
}

Vec2 uie_CardAlbum_TearPack::TearLinePosition() const {
    return rt_TearLine ? rt_TearLine->Position() : GetNode()->Position();
}

void uie_CardAlbum_TearPack::Kill() {
    m_routine.Stop();
    m_fall.Kill();
    m_drop.Kill();
    m_shake.Kill();
    Tween::KillAll(GetNode());
}

void uie_CardAlbum_TearPack::OnDisable() {
    Kill();
}

void uie_CardAlbum_TearPack::Setup(Image* icon, float sizeScale) {
    Node* node = GetNode();
    if (!m_bCached) {
        m_bCached = true;
        m_vLeftOrigin = rt_Left->LocalPosition();
        m_vRightOrigin = rt_Right->LocalPosition();
    }
    Kill();
    node->SetActive(true);
    m_bTorn = false;
    sizeScale = std::max(sizeScale, 0.01f);
    if (icon) {
        for (Image* image : {img_Whole.Get(), img_Left.Get(), img_Right.Get()}) {
            image->SetSprite(icon->GetSprite());
            image->SetPreserveAspect(icon->PreservesAspect());
        }
        const Rect bounds = icon->GetNode()->CanvasBounds();
        Node* parent = node->Parent();
        const Vec2 min = parent ? parent->WorldToLocal(bounds.Min() / kUnitsPerWorldUnit) : bounds.Min();
        const Vec2 max = parent ? parent->WorldToLocal(bounds.Max() / kUnitsPerWorldUnit) : bounds.Max();
        node->SetSize((max - min) * sizeScale);
        node->SetLocalPosition({(min.x + max.x) / 2, min.y});
    }
    if (!arrSpr_Edge.empty()) {
        const SpritePtr& edge = arrSpr_Edge[Random::Range(0, static_cast<int>(arrSpr_Edge.size()))];
        if (img_LeftEdge) img_LeftEdge->SetSprite(edge);
        if (img_RightEdge) img_RightEdge->SetSprite(edge);
    }
    m_vRootPosition = node->LocalPosition();
    node->SetScale(1 / sizeScale);
    node->SetRotation(0);
    rm_Lower->SetActive(true);
    if (const auto mask = rm_Upper->GetComponent<RectMask>()) mask->SetEnabled(true);
    SetTearFront(0);
    PoseHalf(rt_Left.Get(), m_vLeftOrigin, 0, {});
    PoseHalf(rt_Right.Get(), m_vRightOrigin, 0, {});
    cg_Left->SetAlpha(1);
    cg_Right->SetAlpha(1);
    canvasGroup->SetAlpha(1);
    node->SetAsLastSibling();
}

void uie_CardAlbum_TearPack::SetTearFront(float progress) {
    const auto masks = TearMotion::TearFront(progress, Height());
    SetMaskInsets(rm_Lower.Get(), masks.lower);
    SetMaskInsets(rm_Upper.Get(), masks.upper);
}

void uie_CardAlbum_TearPack::PoseHalf(Node* half, Vec2 origin, float angle, Vec2 pivot, Vec2 move) {
    half->SetLocalPosition(InMask(rm_Upper.Get(), origin + TearMotion::PeelOffset(angle, pivot) + move));
    half->SetRotation(angle);
    half->SetScale(1);
}

void uie_CardAlbum_TearPack::Tremble(float amount, float yRatio) {
    GetNode()->SetLocalPosition(m_vRootPosition +
                                Vec2{Random::Range(-amount, amount), Random::Range(-amount, amount) * yRatio});
}

void uie_CardAlbum_TearPack::PoseHalvesFall(float t) {
    const float h = Height(), w = GetNode()->Size().x;
    const auto pose = [&](Node* half, CanvasGroup* fade, Vec2 origin, float direction, const TearMotion::Fall& fall) {
        const TearMotion::Pose p = TearMotion::PoseFall(origin, direction, fall, t, h, w);
        half->SetLocalPosition(InMask(rm_Upper.Get(), p.position));
        half->SetRotation(p.rotation);
        half->SetScale(p.scale);
        fade->SetAlpha(p.alpha);
    };
    pose(rt_Left.Get(), cg_Left.Get(), m_vLeftOrigin, 1, m_FallLeft);
    pose(rt_Right.Get(), cg_Right.Get(), m_vRightOrigin, -1, m_FallRight);
}

void uie_CardAlbum_TearPack::PlayTear(uie_CardAlbum_Main* main, std::function<void()> grown) {
    m_bTorn = false;
    m_tear = TearMotion::Tear::Roll(kRandom);
    m_fStartScale = GetNode()->Scale().x;
    m_routine.Stop();
    m_routine = StartRoutine(Tear(Ref<uie_CardAlbum_Main>(main), std::move(grown)));
}

Routine uie_CardAlbum_TearPack::Tear(Ref<uie_CardAlbum_Main> main, std::function<void()> grown) {
    using namespace TearMotion;
    Node* node = GetNode();
    const float h = Height();
    const auto sound = [&](const char* name) {
        if (main) main->PlaySound(name);
    };
    // A phase: calls `pose` with the time since its start, each frame, and once more at its end.
    float elapsed = 0;
    const auto phase = [&](float seconds, auto pose) -> Routine {
        for (elapsed = 0; elapsed < seconds; elapsed += Time::Delta()) {
            pose(elapsed);
            co_await NextFrame();
        }
        pose(seconds);
    };

    co_await phase(GROW_DURATION, [&](float t) {
        node->SetScale(PoseGrow(m_fStartScale, Evaluate(Ease::OutBack, t / GROW_DURATION, GROW_OVERSHOOT)));
    });
    if (grown) grown();
    sound("tearpack_grip");
    co_await phase(GRIP_DURATION, [&](float t) {
        const float x = t / GRIP_DURATION, s = 3 * x * x - 2 * x * x * x;
        node->SetScale({1 - (1 - GRIP_SCALE_X) * s, 1 + (GRIP_SCALE_Y - 1) * s});
        Tremble(s * h * GRIP_TREMBLE, 0.5f);
    });
    sound("tearpack_rip");
    float nextTrail = 0;
    Node* trail = ps_TearTrail ? ps_TearTrail->GetNode() : nullptr;
    co_await phase(TEAR_DURATION, [&](float tau) {
        bool stall = false;
        const float p = GetTearProgress(tau, m_tear, stall);
        const float a = std::pow(p / m_tear.fEndProgress, TEAR_OPEN_POWER);
        SetTearFront(p);
        const Vec2 pivot{0, (0.5f - p) * h};
        PoseHalf(rt_Left.Get(), m_vLeftOrigin, a * m_tear.fLeftAngle, pivot);
        PoseHalf(rt_Right.Get(), m_vRightOrigin, -a * m_tear.fRightAngle, pivot);
        Tremble(TremblePerHeight(p, stall, m_tear) * h, 0.5f);
        if (trail && p > 0 && p >= nextTrail) {
            nextTrail += TRAIL_STEP;
            trail->SetLocalPosition({0, (1 - p) * h});
            ps_TearTrail->Emit(2);
        }
    });

    rm_Lower->SetActive(false);
    if (const auto mask = rm_Upper->GetComponent<RectMask>()) mask->SetEnabled(false);
    m_FallLeft = Fall::Roll(kRandom);
    m_FallRight = Fall::Roll(kRandom);
    PoseHalvesFall(0);
    if (ps_TearBurst) ps_TearBurst->Restart();
    sound("tearpack_split");
    m_shake = Tween::Value(node, 0, 0.5f, 0.5f, [this, h](float t) { Tremble(std::exp(-9 * t) * h * 0.025f, 1); })
                  .SetEase(Ease::Linear)
                  .OnComplete(this, [this] { GetNode()->SetLocalPosition(m_vRootPosition); });
    co_await Seconds(HIT_STOP);

    m_bTorn = true;
    sound("tearpack_reveal");
    m_fall = Tween::Value(node, 0, FALL_DURATION, FALL_DURATION, [this](float t) {
                 PoseHalvesFall(t);
             }).SetEase(Ease::Linear);
    Tween::Scale(node, 1.f, 0.3f).SetEase(Ease::OutBack, 3);
}

void uie_CardAlbum_TearPack::DropAway(float delay) {
    m_drop.Kill();
    m_drop = Tween::Sequence(GetNode());
    m_drop.AppendInterval(CardLayout::DropAwayWait(delay));
    m_drop.Append(Tween::Fade(canvasGroup.Get(), 0, 0.3f).SetEase(Ease::InQuad));
    m_drop.AppendCallback(this, [this] { GetNode()->SetActive(false); });
}

void uie_CardAlbum_TearPack::EmitMouthSpark(int count) {
    if (ps_MouthSpark) ps_MouthSpark->Emit(count);
}
