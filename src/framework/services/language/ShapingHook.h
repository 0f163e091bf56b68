#pragma once

#include "engine/scene/Stage.h"

class Label;

/// What the Arabic and the Devanagari preprocessors share: watching every label while their language is current.
class ShapingHook : public StageSystem {
public:
    void Switch(bool on);

protected:
    /// A label has been laid out, and not by `Regenerate`.
    virtual void OnTextChanged(Label& label) = 0;
    /// Called for every label of the stage as the shaping is switched off.
    virtual void Detach(Label& label) = 0;

    /// The text of an input field must stay as it is typed, or the caret would lose its place.
    static bool IsEdited(Label& label);
    void Regenerate(Label& label);

private:
    bool m_on = false;
    bool m_reentry = false;
};
