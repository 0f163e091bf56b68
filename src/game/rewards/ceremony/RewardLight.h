#pragma once

#include "engine/render/Graphic.h"

/// The light behind a reward: a warm round glow with rays over it, as one layer of plain colour. It is built as a disc
/// cut into rings and wedges that carry the fall-off in their corners' colours, so that it fills only the circle that
/// shows and reads no texture. The glow is round, so the whole may turn as the rays do.
class RewardLight : public Graphic {
public:
    static void Describe(Schema<RewardLight>& schema);

    RewardLight() { SetRaycastTarget(false); }

protected:
    void BuildMesh(Mesh& mesh) override;

private:
    /// How far from the middle the glow and the rays still show, in halves of the rect's smaller side.
    static constexpr float kGlowReach = 1, kRayReach = 0.911f;

    /// The colour and opacity of the glow and rays at `radius` (in halves of the smaller side) and `degrees` from the
    /// first ray, before the graphic's colour: what the mesh's corners carry.
    Color ColorAt(float radius, float degrees) const;
    /// How much of the ray at `degrees` covers that direction: 1 inside a ray, 0 between, soft at the edges.
    float RayCover(float degrees) const;

    int rays = 12;
    /// Each ray's width at the middle's side, in degrees.
    float rayWidth = 16;
    Color glowColor{1, 0.706f, 0.227f, 1};
    Color rayColor{1, 0.831f, 0.353f, 1};
};
