#pragma once

#include "engine/animation/Tween.h"
#include "engine/ui/CanvasGroup.h"

/// What the popup entrances have in common.
namespace Entrance {

enum class Side { Left, Top, Right, Bottom };

/// Moves a node from its anchored rest position to just beyond one side of the screen.
void PlaceOutside(Node& node, Vec2 rest, Side side);
/// Plays a sound, if one is named.
void PlaySound(const std::string& name);
Wait Delay(float seconds, bool unscaled);

/// A node's group for the length of a fade. One that had to be added is taken away again.
class BorrowedGroup {
public:
    CanvasGroup* Take(Node& node);
    CanvasGroup* Get() const { return m_group; }
    /// Stops the group's tweens, and removes it if it was added.
    void GiveBack();
    bool WasAdded() const { return m_added; }

private:
    Ref<CanvasGroup> m_group;
    bool m_added = false;
};

}  // namespace Entrance
