#include "framework/ui/drawing/Rope2.h"

#include <algorithm>

#include "engine/render/Shapes.h"
#include "engine/ui/Input.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kLongestCatchUp = 0.2f;
constexpr Vec2 kGravity{0, -0.5f};
constexpr int kConstraintPasses = 50;

}  // namespace

REGISTER_COMPONENT(Rope2, Component);

void Rope2::Describe(Schema<Rope2>& schema) {
    schema.Field("ropeSegLen", &Rope2::ropeSegLen)
        .Field("segmentLength", &Rope2::segmentLength)
        .Field("lineWidth", &Rope2::lineWidth);
}

void Rope2::Start() {
    lineRenderer = GetNode()->GetOrAddComponent<LineGraphic>();
    for (int i = 0; i < segmentLength; ++i) {
        const Vec2 position = Input::PointerWorldPosition() - Vec2{0, i * ropeSegLen};
        ropeSegments.push_back({position, position});
    }
}

void Rope2::Update() {
    if (ropeSegments.empty()) return;
    m_unsimulated = std::min(m_unsimulated + Time::Delta(), kLongestCatchUp);
    for (; m_unsimulated >= kStep; m_unsimulated -= kStep) Simulate();
    DrawRope();
}

void Rope2::Simulate() {
    for (RopeSegment& segment : std::span(ropeSegments).subspan(1)) {
        const Vec2 velocity = segment.posNow - segment.posOld;
        segment.posOld = segment.posNow;
        segment.posNow += velocity + kGravity * kStep;
    }
    ropeSegments[0].posNow = Input::PointerWorldPosition();
    for (int pass = 0; pass < kConstraintPasses; ++pass) ApplyConstraint();
}

void Rope2::ApplyConstraint() {
    for (std::size_t i = 0; i + 1 < ropeSegments.size(); ++i) {
        Vec2& upper = ropeSegments[i].posNow;
        Vec2& lower = ropeSegments[i + 1].posNow;
        const Vec2 change = (upper - lower).Normalized() * (Distance(upper, lower) - ropeSegLen);
        if (i == 0) {
            lower += change;
        } else {
            upper -= change / 2;
            lower += change / 2;
        }
    }
}

void Rope2::DrawRope() {
    m_linePoints.clear();
    for (const RopeSegment& segment : ropeSegments) m_linePoints.push_back(GetNode()->WorldToLocal(segment.posNow));
    lineRenderer->SetWidths(lineWidth * kUnitsPerWorldUnit, lineWidth * kUnitsPerWorldUnit);
    lineRenderer->SetPoints(m_linePoints);
}
