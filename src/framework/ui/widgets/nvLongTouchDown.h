#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

/// Calls its handlers once for a tap, and again and again while a press is held. A press that leaves the node, or that
/// scrolls a list, calls nothing at its release.
class nvLongTouchDown : public Component, public PointerHandler, public HoverHandler {
public:
    /// Handlers that answer whether the repeating goes on. The last one decides.
    class Handlers : private Event<bool&> {
    public:
        void Subscribe(const Object* owner, std::function<bool()> handler) {
            Event::Subscribe(owner, [handler = std::move(handler)](bool& goOn) { goOn = handler(); });
        }
        using Event::Unsubscribe;

        bool Invoke() const {
            bool goOn = true;
            Raise(goOn);
            return goOn;
        }
    };

    static void Describe(Schema<nvLongTouchDown>& schema);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent&) override { Reset(); }

    Handlers OnCallfunc;

protected:
    void OnDisable() override { Reset(); }

private:
    Routine Repeat();
    void Reset();

    float StartTime = 0.5f;
    float NextTime = 0.1f;

    bool m_bPointerTarget = false;
    RoutineHandle m_corPointerDown;
};
