#pragma once

#include <deque>
#include "engine/animation/Curve.h"
#include "engine/render/Graphic.h"

/// The glowing tail of a flying icon: a ribbon through the places where its node has been, wide and bright at the head
/// and thin and faded at the end. Lengths are in design units.
class UI_CometTrail : public Graphic {
public:
    /// Colours spread evenly from fresh to old.
    using Gradient = std::vector<Color>;

    static void Describe(Schema<UI_CometTrail>& schema);
    UI_CometTrail() { SetRaycastTarget(false); }

    void StartTrail();
    /// The ribbon stays as it is.
    void StopTrail() { isActive = false; }
    void ClearTrail();

    void SetWidth(float width) { Change(trailWidth, width); }
    void SetColorGradient(Gradient gradient) { Change(colorGradient, std::move(gradient)); }
    void SetMainColor(Color color) { Change(mainColor, color); }
    void SetWidthCurve(Curve curve) { Change(widthCurve, std::move(curve)); }
    void SetLifetime(float seconds) { trailLifetime = seconds; }

private:
    struct TrailPoint {
        /// In canvas space.
        Vec2 position;
        double time;
    };

    template <class T>
    void Change(T& setting, T value) {
        setting = std::move(value);
        MarkMeshDirty();
    }

    void OnEnable() override { StartTrail(); }
    void OnDisable() override { StopTrail(); }
    void LateUpdate() override;
    void BuildMesh(Mesh& mesh) override;
    Vec2 DirectionAt(int index) const;
    Color ColorAt(const TrailPoint& point) const;

    int maxPoints = 30;
    float minVertexDistance = 5;
    float trailWidth = 30;
    Curve widthCurve{{{0, 1, -1}, {1, 0, -1}}};
    Color mainColor;
    Gradient colorGradient;
    float trailLifetime = 0.5f;
    bool useSoftEdges = true;
    Curve edgeSoftness{{{0, 0, 0}, {1, 1, 0}}};
    bool useAdditiveMaterial = false;

    /// The newest first.
    std::deque<TrailPoint> trailPoints;
    Vec2 lastPosition;
    bool isActive = false;
};
