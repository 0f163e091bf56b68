#pragma once

#include "engine/ui/Label.h"
#include "framework/ui/jelly/JellyTrigger.h"

/// Wobbles a jelly when the number in a label changes.
class nvJellyOnValueChange : public JellyTrigger {
public:
    enum class Mode { AnyChange, OnIncrease, OnDecrease };

    static void Describe(Schema<nvJellyOnValueChange>& schema);

    void Notify();
    /// All the digits of a text as one number, negative after a minus sign: "12/30" is 1230.
    static int64_t ParseNum(std::string_view text);

    Ref<Label> _watchText;  ///< The one on its own node if null.
    Mode _mode = Mode::OnIncrease;

protected:
    void OnEnable() override;

private:
    void Update() override;

    std::string m_sLast;
};
