#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Schema.h"

class BackdropSky;

/// The town's backdrop (the sky and the two layers of the harbour behind the tower), drawn only where the tower's
/// rooms leave it showing: beside them, and above or below them. The sky has a hole where the rooms are. Each child of
/// its node is one layer of the harbour, made of four panes that clip it; each pane holds a copy of the layer laid
/// over the whole screen, and the copies follow the first, which the town themes and moves. A software renderer pays
/// for every pixel of a backdrop that the rooms hide, and the rooms, stacked one over the other, are too many for the
/// renderer to cut it round them all.
class BackdropPanes : public Component {
public:
    static void Describe(Schema<BackdropPanes>& schema);

    /// Lays the panes round the rooms in view and has the copies follow the first. Called once the layers have moved.
    /// While the component is disabled, the first pane and the sky show the whole screen.
    void Follow();

    /// The box of the rooms in view that are stacked without a gap, in canvas space; none when no room shows.
    static std::optional<Rect> RoomsInView(const Node& tower, const Rect& view);

private:
    /// Also here, for a backdrop that nothing moves.
    void LateUpdate() override { Follow(); }

    Ref<Node> Tower, Sky;
    /// Each theme's sky.
    std::vector<Ref<BackdropSky>> m_skies;
};
