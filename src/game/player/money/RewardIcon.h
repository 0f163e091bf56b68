#pragma once

#include <functional>

#include "engine/scene/Node.h"

/// The moves of one icon in a reward's fly-in: it pops up, scatters with its fellows, flies to its target, and flashes
/// away. The icon is a node with an image. It finishes its way also when it is hidden meanwhile.
struct RewardIcon {
    using Callback = std::function<void()>;

    /// `number` is its place among the `count` icons, from 0. Callbacks are skipped once `owner` is gone.
    void Launch(Node* icon, int number, Object* owner, Callback onLanded) const;
    /// These two end by hiding the icon, which frees it for its pool.
    static void Flash(Node* icon, Object* owner, Callback onFaded);
    static void BounceOff(Node* icon);

    /// In world units.
    Vec2 from;
    Ref<Node> target;
    int count = 1;
    /// Multiplies every duration.
    float speed = 1;
    float popScale = 1, popOvershoot = 1;
    /// A share of the target's scale.
    float landingScale = 1;

private:
    void Fly(Node* icon, Object* owner, Callback onLanded) const;
};
