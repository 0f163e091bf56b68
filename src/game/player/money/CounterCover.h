#pragma once

#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"

/// A counter laid over the screens, in the place of the top bar's own, stands in for the counters of the same kind
/// that it lies over: they are hidden while it is there, so that one number shows in each place. The reward ceremony's
/// bar stands in for the bar of the screen beneath it, and the gold and stars that it lifts over its dim for the
/// counters of both bars. What is hidden keeps counting and taking taps.
namespace CounterCover {

/// A kind of counter (its component's class) and where it shows, in canvas space.
struct Place {
    std::type_index kind;
    Rect box;
};

/// The top bar's counters and item buttons in and under `node`, shown or not.
std::vector<Place> PlacesIn(const Node& node);

/// Hides every counter of a place's kind, outside `cover`, that lies mostly in that place, in screens that show or
/// not. Called again for the same cover, it hides what the new places say and shows again what they no longer do.
void Cover(const Node& cover, const std::vector<Place>& places);
/// Shows again what the cover hid, unless another cover hides it too.
void Uncover(const Node& cover);

/// The top bar's counters and item buttons count themselves in when made and out when gone, so that a cover finds
/// them without a walk through every node of the scene, which costs a frame a dozen milliseconds.
void Enlist(Component& counter);
void Dismiss(Component& counter);

}  // namespace CounterCover

/// Puts the top bar that it is on over the counters beneath it for as long as the bar shows (`CounterCover`).
class StandsIn : public Component {
public:
    static void Describe(Schema<StandsIn>&) {}

private:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

    /// The bar is laid out by the end of the frame in which it shows.
    bool m_pending = false;
};
