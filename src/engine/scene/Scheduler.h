#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Stage.h"

struct RoutineState {
    Ref<Component> owner;
    std::function<Routine()> maker;  // Holds a lambda's captures, so it is declared before the frames that use them.
    Routine root;
    std::coroutine_handle<> innermost;
    Wait wait;
    double due = 0;
    int64_t waitingSince = 0;
    bool executing = false;
    bool over = false;
};

/// Resumes the routines and makes the delayed calls of all components. Private to the scene.
class Scheduler : public StageSystem {
public:
    RoutineHandle Start(Component& owner, Routine routine, std::function<Routine()> maker);
    static void Stop(RoutineState& state);
    void ResumeDue(Phase phase);

    void Delay(Component& owner, std::string name, float delay, float period, std::function<void()> call);
    /// Cancels the owner's calls of that name, or all of them.
    void Cancel(const Component& owner, std::optional<std::string_view> name);
    bool IsDelayed(const Component& owner, std::string_view name) const;
    void MakeDueCalls();

private:
    struct DelayedCall {
        Ref<Component> owner;
        std::string name;
        double due;
        float period;
        std::function<void()> call;
    };

    static bool IsDue(RoutineState& state, Phase phase);
    static void Resume(RoutineState& state);

    std::vector<std::shared_ptr<RoutineState>> m_routines;
    std::vector<std::unique_ptr<DelayedCall>> m_calls;
};
