#include "game/town/story/dialogueAutoResize.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Tween.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Label.h"

REGISTER_COMPONENT(dialogueAutoResize, Component);

void dialogueAutoResize::Describe(Schema<dialogueAutoResize>& schema) {
    schema.Field("DialogueText", &dialogueAutoResize::DialogueText)
        .Field("FullScale", &dialogueAutoResize::m_fScaleY)
        .Field("Bubble", &dialogueAutoResize::Bubble)
        .Field("Tail", &dialogueAutoResize::Tail);
}

void dialogueAutoResize::Awake() {
    if (!m_bOpen) SetActive(false);
}

void dialogueAutoResize::Open(const std::string& text, float seconds) {
    Node* node = GetNode();
    if (m_fScaleY == 0) m_fScaleY = node->Scale().y;
    // A bubble that has not begun to grow has no sign to read.
    if (node->Scale().x != 0) m_bMirrored = node->Scale().x < 0;

    m_bOpen = true;
    SetActive(true);
    if (Bubble && Tail && std::exchange(m_fSlide, 0.f) != 0) {
        Bubble->SetAnchoredPosition({0, Bubble->AnchoredPosition().y});
        Tail->SetAnchoredPosition({0, Tail->AnchoredPosition().y});
    }
    DialogueText->SetText(text);
    Tween::KillAll(node);
    node->SetScale(0);
    Tween::Scale(node, {m_bMirrored ? -m_fScaleY : m_fScaleY, m_fScaleY}, seconds).SetEase(Ease::OutBack);
}

void dialogueAutoResize::LateUpdate() {
    if (!m_bOpen || !Bubble || !Tail) return;
    constexpr float kMargin = 6;
    // The tail keeps this far from the bubble's ends.
    constexpr float kTailRoom = 24;
    const Stage& stage = Stage::Current();
    const Rect screen =
        Rect::FromCorners(-stage.CanvasSize() / 2 + Vec2{kMargin, 0}, stage.CanvasSize() / 2 - Vec2{kMargin, 0});
    const float across = Bubble->Parent()->ToCanvas().xAxis.x;
    // While it pops open it is too small to measure.
    if (std::abs(across) < 0.05f) return;

    const Rect box = Bubble->CanvasBounds();
    float shift = 0;
    if (box.x < screen.x)
        shift = screen.x - box.x;
    else if (box.Max().x > screen.Max().x)
        shift = screen.Max().x - box.Max().x;
    // Back towards the speaker once there is room again.
    if (shift == 0 && m_fSlide != 0) {
        const float back = -m_fSlide * across;
        const float room = back > 0 ? screen.Max().x - box.Max().x : box.x - screen.x;
        shift = back > 0 ? std::min(back, room) : std::max(back, -room);
    }
    if (std::abs(shift) < 0.01f) return;

    const float half = std::max(Bubble->Size().x / 2 - kTailRoom, 0.f);
    m_fSlide = std::clamp(m_fSlide + shift / across, -half, half);
    const Vec2 at = Bubble->AnchoredPosition();
    Bubble->SetAnchoredPosition({m_fSlide, at.y});
    const Vec2 tail = Tail->AnchoredPosition();
    Tail->SetAnchoredPosition({-m_fSlide, tail.y});
}

void dialogueAutoResize::Close() {
    m_bOpen = false;
    Tween::KillAll(GetNode());
    SetActive(false);
}
