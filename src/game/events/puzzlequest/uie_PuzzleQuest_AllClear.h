#pragma once

#include <functional>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

class Image;

/// The puzzle quest's all-clear: the theme's pictures fly out of the list onto a circle about the title, orbit,
/// spiral into the centre and end in a white flash; then the callback runs, once.
class uie_PuzzleQuest_AllClear : public Component {
public:
    static void Describe(Schema<uie_PuzzleQuest_AllClear>& schema);
    /// Seconds that the effect lasts for n slot rows.
    static float Duration(int rows) { return 0.7f * static_cast<float>(rows) + 2.2f + 2 + 4 + 1.2f; }

    /// Stops a running effect and plays it for these slot rows; each row's picture is its child "Picture".
    void Play(const std::vector<Ref<Node>>& rows, std::function<void()> onEnd);
    bool IsPlaying() const { return m_routine.IsRunning(); }

    Ref<Node> CenterPoint, Title, Flash, Particle, Dim;
    float ImageDisplaySize = 150;
    float Radius = 210;

private:
    Routine Run(std::vector<Ref<Node>> rows, std::function<void()> onEnd);
    void Clear();

    RoutineHandle m_routine;
    std::vector<Ref<Node>> m_copies;
    std::vector<Ref<Node>> m_rows;
    std::vector<Tween> m_pulse;
    Vec2 m_vOrigPos;
};
