#pragma once

#include <string_view>

#include "engine/scene/Component.h"

class Label;
struct CEffectText;

/// A short message that pops up over a board, rises and fades.
class EffectText : public Component {
public:
    static void Describe(Schema<EffectText>& schema);

    /// Starts from where the node stands.
    void ShowText(std::string_view text, const CEffectText& style);
    void HideText();

private:
    void StopTweens();
    void ApplyStyle(const CEffectText& style);
    float KeptOnScreen(float x);

    Ref<Label> HelpText;
};
