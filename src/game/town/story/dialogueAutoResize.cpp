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

std::optional<float> dialogueAutoResize::Slide(const Rect& box, const Rect& screen, const std::vector<Rect>& clear,
                                               float reach) {
    constexpr float kGap = 2, kSlack = 0.5f;
    std::vector<float> shifts = {0, screen.x - box.x, screen.Max().x - box.Max().x};
    for (const Rect& other : clear) {
        shifts.push_back(other.x - kGap - box.Max().x);
        shifts.push_back(other.Max().x + kGap - box.x);
    }
    std::optional<float> best;
    for (const float shift : shifts) {
        if (std::abs(shift) > reach + kSlack || (best && std::abs(shift) >= std::abs(*best))) continue;
        const Rect moved{box.x + shift, box.y, box.width, box.height};
        if (moved.x < screen.x - kSlack || moved.Max().x > screen.Max().x + kSlack) continue;
        if (std::ranges::any_of(clear, [&](const Rect& other) { return other.Overlaps(moved); })) continue;
        best = shift;
    }
    return best;
}

void dialogueAutoResize::LateUpdate() {
    if (!m_bOpen || !Bubble || !Tail) return;
    constexpr float kMargin = 6;
    const Stage& stage = Stage::Current();
    const Rect screen =
        Rect::FromCorners(-stage.CanvasSize() / 2 + Vec2{kMargin, 0}, stage.CanvasSize() / 2 - Vec2{kMargin, 0});
    const float across = Bubble->Parent()->ToCanvas().xAxis.x;
    // While it pops open it is too small to measure.
    if (std::abs(across) < 0.05f) return;

    // Where it would stand over its speaker, and the least slide from there that keeps it whole and clear; where
    // nothing keeps it clear, whole; where nothing does that, as far towards the screen as it goes.
    const float half = std::max(Bubble->Size().x / 2 - kTailRoom, 0.f);
    const Rect now = Bubble->CanvasBounds();
    const Rect box{now.x - m_fSlide * across, now.y, now.width, now.height};
    const float reach = half * std::abs(across);
    std::optional<float> shift = Slide(box, screen, m_clear, reach);
    m_bCovers = !shift && !m_clear.empty();
    if (!shift) shift = Slide(box, screen, {}, reach);
    if (!shift)
        shift = box.x < screen.x ? screen.x - box.x : box.Max().x > screen.Max().x ? screen.Max().x - box.Max().x : 0;
    const float slide = std::clamp(*shift / across, -half, half);
    if (std::abs(slide - m_fSlide) * std::abs(across) < 0.01f) return;

    m_fSlide = slide;
    const Vec2 at = Bubble->AnchoredPosition();
    Bubble->SetAnchoredPosition({m_fSlide, at.y});
    const Vec2 tail = Tail->AnchoredPosition();
    Tail->SetAnchoredPosition({-m_fSlide, tail.y});
}

Rect dialogueAutoResize::Bounds() const {
    if (!m_bOpen || !ActiveInHierarchy()) return {};
    return Bubble ? Bubble->CanvasBounds() : GetNode()->CanvasBounds();
}

void dialogueAutoResize::Close() {
    m_bOpen = false;
    m_clear.clear();
    m_bCovers = false;
    Tween::KillAll(GetNode());
    SetActive(false);
}
