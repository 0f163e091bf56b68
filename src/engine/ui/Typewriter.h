#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Label;

/// Reveals the text of the label on its node a character at a time, in real time.
class Typewriter : public Component {
public:
    static void Describe(Schema<Typewriter>& schema);

    /// Starts over with `text`.
    void Type(std::string_view text, float secondsPerCharacter);
    /// Shows the rest at once.
    void Complete();
    /// Leaves the text as far as it has come.
    void Stop() { m_typing = false; }
    bool IsTyping() const { return m_typing; }
    /// Whether the player may hurry the typing that is under way.
    bool CanSkip() const { return m_typing && m_skippable; }
    Label& GetLabel();

    /// Raised when the last character shows, whether typed or completed.
    Event<> OnFinished;

protected:
    void Update() override;

private:
    bool m_skippable = true;
    bool m_typing = false;
    float m_secondsPerCharacter = 0;
    float m_elapsed = 0;
};
