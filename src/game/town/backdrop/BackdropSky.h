#pragma once

#include <optional>

#include "engine/render/Graphic.h"

/// The town's sky: plain colour over its rect (shaded by the effects on its node), less a hole where the tower's rooms
/// hide it, drawn as up to four bands round the hole. It is opaque wherever it is drawn, so that nothing under it is
/// drawn either.
class BackdropSky : public Graphic {
public:
    BackdropSky() {
        SetRaycastTarget(false);
        SetOpaque(true);
    }

    /// The hole, in canvas space; none for none.
    void SetHole(const std::optional<Rect>& hole);

protected:
    void BuildMesh(Mesh& mesh) override;

private:
    /// In the node's own space.
    std::optional<Rect> m_hole;
};
