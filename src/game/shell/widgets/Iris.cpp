#include "engine/render/Graphic.h"

/// A sheet of colour over its whole rect, with a round, rimmed hole as large as another node is on screen.
class Iris : public Graphic {
public:
    static void Describe(Schema<Iris>& schema) { schema.Field("Hole", &Iris::Hole).Field("RimColor", &Iris::RimColor); }

    Iris() { PaintColorIntoMesh(); }

private:
    static constexpr int kSegments = 72;
    static constexpr float kRimWidth = 18;

    void LateUpdate() override { MarkMeshDirty(); }

    void BuildMesh(Mesh& mesh) override {
        const float radius = Hole->Size().x * Hole->Scale().x / 2;
        const float rim = radius + std::min(radius, kRimWidth);
        AddRing(mesh, radius, rim, RimColor);
        AddRing(mesh, rim, rim + GetNode()->Size().Length(), GetColor());
    }

    static void AddRing(Mesh& mesh, float inner, float outer, Color color) {
        for (int i = 0; i < kSegments; ++i) {
            const Vec2 from = Vec2{1, 0}.Rotated(360.f * i / kSegments),
                       to = Vec2{1, 0}.Rotated(360.f * (i + 1) / kSegments);
            mesh.AddQuad({from * inner, {}, color}, {from * outer, {}, color}, {to * outer, {}, color},
                         {to * inner, {}, color});
        }
    }

    Ref<Node> Hole;
    Color RimColor;
};

REGISTER_COMPONENT(Iris, Graphic);
