#pragma once

#include <vector>

#include "engine/scene/Component.h"

class LineGraphic;

/// A rope that hangs from the pointer, drawn by the `LineGraphic` on its node. Lengths are in world units.
class Rope2 : public Component {
public:
    struct RopeSegment {
        Vec2 posNow;
        Vec2 posOld;
    };

    static void Describe(Schema<Rope2>& schema);

    /// The first is the end that the pointer holds.
    const std::vector<RopeSegment>& Segments() const { return ropeSegments; }

private:
    void Start() override;
    void Update() override;
    void Simulate();
    void ApplyConstraint();
    void DrawRope();

    float ropeSegLen = 0.08f;
    int segmentLength = 35;
    float lineWidth = 0.05f;

    std::vector<RopeSegment> ropeSegments;
    Ref<LineGraphic> lineRenderer;
    std::vector<Vec2> m_linePoints;
    float m_unsimulated = 0;
};
