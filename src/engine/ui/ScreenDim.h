#pragma once

#include <vector>

#include "engine/scene/Component.h"

/// Marks a window's dim, on the graphic that dims what lies beneath the window. Things that move by themselves under
/// it, such as the town's people and clouds, rest while it shows: seen only through the dim, their motion would be
/// lost on the player and would have the screen's kept picture mended frame after frame. They go on from where they
/// stood once it has gone, so that nothing jumps as the window closes.
class ScreenDim : public Component {
public:
    static void Describe(Schema<ScreenDim>&) {}

    /// Whether a dim that shows (active, enabled and not wholly clear, or fading in) is drawn over `node`: after it,
    /// and not over the node's own subtree nor over one of its ancestors, which would move the window as well.
    static bool Over(const Node& node);

    /// Its window's entrance fades it in from clear: it shows from now on, in the frame in which it comes, as it will
    /// once it does; what rests under it then rests as the last frame drew it. For two frames more at most, as
    /// clear as it may be.
    void FadesIn();

private:
    void OnEnable() override;
    void OnDisable() override;
    bool Shows() const;

    /// The frame in which its entrance last started it clear, until it is disabled.
    std::optional<std::int64_t> m_fadesInAt;

    /// Those enabled and active, in the order in which they became so.
    static std::vector<Ref<ScreenDim>>& Live();
};
