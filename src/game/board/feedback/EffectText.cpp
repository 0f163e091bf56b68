#include "game/board/feedback/EffectText.h"

#include "engine/animation/Tween.h"
#include "engine/ui/Label.h"
#include "framework/foundation/codecs/nvColor.h"
#include "framework/services/G.h"
#include "game/tables/system/MessageTables.h"

REGISTER_COMPONENT(EffectText, Component);

void EffectText::Describe(Schema<EffectText>& schema) {
    schema.Field("HelpText", &EffectText::HelpText);
}

void EffectText::ShowText(std::string_view text, const CEffectText& style) {
    StopTweens();
    if (style.IsApply) ApplyStyle(style);
    // Whatever its style, a label that is used again has faded out.
    HelpText->SetAlpha(1);
    Node* node = GetNode();
    node->SetScale(0);
    node->SetActive(true);
    HelpText->SetText(text);

    const bool isPoint = style.Style == "point";
    const Vec2 target{KeptOnScreen(Position().x), Position().y + (isPoint ? 0 : 0.25f)};
    Tween::Scale(node, 1.f, 0.7f).SetEase(Ease::OutBack, isPoint ? 2.5f : 1.5f);
    Tween::Move(node, target, 0.7f).SetEase(Ease::OutBack).OnComplete(this, [this, target] {
        Tween::MoveY(GetNode(), target.y + 0.2f, 1).SetEase(Ease::InBack, 3);
        Tween::Fade(HelpText, 0, 1).SetEase(Ease::InExpo).OnComplete(this, [this] { SetActive(false); });
    });
}

void EffectText::HideText() {
    StopTweens();
    SetActive(false);
}

void EffectText::StopTweens() {
    Tween::KillAll(GetNode());
    Tween::KillAll(HelpText);
}

void EffectText::ApplyStyle(const CEffectText& style) {
    HelpText->SetFontSize(static_cast<float>(style.Size));
    const Color start = nvColor::Hex(style.StartColor);
    if (HelpText->HasGradient()) {
        HelpText->SetGradient(start, nvColor::Hex(style.EndColor));
    } else {
        HelpText->SetColor(start);
    }
}

float EffectText::KeptOnScreen(float x) {
    const float width = std::min(HelpText->PreferredWidth(), HelpText->GetNode()->Size().x);
    const float half = (width + 30) / 2 / kUnitsPerWorldUnit;
    return x + half >= G::_RX2 ? G::_RX2 - half : std::max(x, G::_RX + half);
}
