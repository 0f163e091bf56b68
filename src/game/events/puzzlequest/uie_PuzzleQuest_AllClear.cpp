#include "game/events/puzzlequest/uie_PuzzleQuest_AllClear.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawnOver.h"
#include "engine/ui/Image.h"
#include "framework/services/sound/GameSnd.h"

REGISTER_COMPONENT(uie_PuzzleQuest_AllClear, Component);

namespace {
Vec2 OnCircle(float degrees, float distance) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    return Vec2(std::cos(radians), std::sin(radians)) * distance;
}

Ref<CanvasGroup> Group(Node* node) {
    Ref<CanvasGroup> group = node->GetComponent<CanvasGroup>();
    return group ? group : node->AddComponent<CanvasGroup>();
}
}  // namespace

void uie_PuzzleQuest_AllClear::Describe(Schema<uie_PuzzleQuest_AllClear>& schema) {
    schema.Field("CenterPoint", &uie_PuzzleQuest_AllClear::CenterPoint)
        .Field("Title", &uie_PuzzleQuest_AllClear::Title)
        .Field("Flash", &uie_PuzzleQuest_AllClear::Flash)
        .Field("Particle", &uie_PuzzleQuest_AllClear::Particle)
        .Field("Dim", &uie_PuzzleQuest_AllClear::Dim)
        .Field("ImageDisplaySize", &uie_PuzzleQuest_AllClear::ImageDisplaySize)
        .Field("Radius", &uie_PuzzleQuest_AllClear::Radius);
}

void uie_PuzzleQuest_AllClear::Play(const std::vector<Ref<Node>>& rows, std::function<void()> onEnd) {
    m_routine.Stop();
    Clear();
    GetNode()->SetActive(true);
    m_routine = StartRoutine(Run(rows, std::move(onEnd)));
}

void uie_PuzzleQuest_AllClear::Clear() {
    for (Tween& tween : m_pulse) tween.Kill();
    m_pulse.clear();
    for (const Ref<Node>& copy : m_copies)
        if (copy) {
            Tween::KillAll(copy.Get());
            copy->Destroy();
        }
    m_copies.clear();
    for (const Ref<Node>& row : m_rows)
        if (row) Group(row.Get())->SetAlpha(1);
    m_rows.clear();
}

Routine uie_PuzzleQuest_AllClear::Run(std::vector<Ref<Node>> rows, std::function<void()> onEnd) {
    const int n = std::max(1, static_cast<int>(rows.size()));
    m_rows = rows;
    m_vOrigPos = GetNode()->AnchoredPosition();
    // Each row's picture is copied onto the effect, three radii out and unseen, facing the way it will fly in.
    std::vector<float> angles;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const Ref<Node> picture = rows[i] ? rows[i]->FindDeep("Picture") : Ref<Node>();
        const Ref<Image> source = picture ? picture->GetComponent<Image>() : Ref<Image>();
        const Ref<Node> copy = Node::Create("Copy", CenterPoint.Get());
        const Ref<Image> image = copy->AddComponent<Image>();
        // It flies over the list on purpose.
        copy->AddComponent<DrawnOver>();
        if (source) image->SetSprite(source->GetSprite());
        copy->SetSizeDelta(picture ? picture->Size() : Vec2(160, 120));
        const float longest = std::max(copy->SizeDelta().x, copy->SizeDelta().y);
        const float scale = longest > 0 ? ImageDisplaySize / longest : 1;
        copy->SetScale(scale);
        const float angle = 90 - 360.0f / static_cast<float>(n) * static_cast<float>(i);
        angles.push_back(angle);
        copy->SetAnchoredPosition(OnCircle(angle, Radius * 3));
        Group(copy.Get())->SetAlpha(0);
        m_copies.push_back(copy);
    }

    GameSnd::Play("UIEvent/Common/complete");
    Dim->SetActive(true);
    const Ref<CanvasGroup> dim = Group(Dim.Get());
    dim->SetAlpha(0);
    Tween::Fade(dim.Get(), 1, 0.8f).SetEase(Ease::OutQuad);
    Title->SetActive(true);
    Title->SetScale(0.0f);
    Group(Title.Get())->SetAlpha(1);
    const Vec2 titleAt = Title->AnchoredPosition();
    Tween::Sequence(Title.Get())
        .Append(Tween::Scale(Title.Get(), 2.0f, 0.5f).SetEase(Ease::OutQuad))
        .Append(Tween::Scale(Title.Get(), 0.9f, 0.3f).SetEase(Ease::InQuad))
        .Append(Tween::Scale(Title.Get(), 1.0f, 0.2f).SetEase(Ease::OutQuad));
    if (Particle) Particle->SetActive(true);

    for (int i = 0; i < static_cast<int>(m_copies.size()); ++i) {
        const float at = 0.8f + 0.7f * static_cast<float>(i);
        Node* copy = m_copies[i].Get();
        const float scale = copy->Scale().x;
        if (rows[i]) Tween::Fade(Group(rows[i].Get()).Get(), 0, 0.3f).SetDelay(at);
        Tween::DelayedCall(this, at, [] { GameSnd::Play("UIEvent/PuzzleQuest/puzzle"); });
        Tween::Fade(Group(copy).Get(), 1, 0.4f).SetDelay(at);
        Tween::AnchoredMove(copy, OnCircle(angles[i], Radius), 0.8f).SetEase(Ease::OutBack, 1.5f).SetDelay(at);
        Tween::Rotate(copy, i % 2 == 0 ? 360.0f : -360.0f, 0.8f, Turn::Full).SetEase(Ease::OutQuad).SetDelay(at);
        Tween::Scale(copy, scale * 1.3f, 0.2f).SetEase(Ease::OutQuad).SetDelay(at + 0.8f);
        Tween::ShakePosition(copy, Vec2(5, 5), 0.3f, 15).SetDelay(at + 0.8f);
        Tween::Scale(copy, scale, 0.3f).SetEase(Ease::InOutQuad).SetDelay(at + 1.0f);
    }
    co_await Seconds(1.1f);
    m_pulse.push_back(
        Tween::Scale(Title.Get(), 1.08f, 1).SetEase(Ease::InOutSine).SetLoops(Tween::Forever, LoopType::Yoyo));
    m_pulse.push_back(Tween::AnchoredMoveY(Title.Get(), titleAt.y + 15, 1.2f)
                          .SetEase(Ease::InOutSine)
                          .SetLoops(Tween::Forever, LoopType::Yoyo));

    // The orbit: a sixth of a turn, on the circle.
    const float t1 = 0.7f * static_cast<float>(n) + 2.2f;
    co_await Seconds(t1 - 1.1f);
    for (int i = 0; i < static_cast<int>(m_copies.size()); ++i) {
        Node* copy = m_copies[i].Get();
        const float from = angles[i];
        Tween::Value(copy, 0, 1, 2, [this, copy, from](float v) {
            copy->SetAnchoredPosition(OnCircle(from - 60 * v, Radius));
        }).SetEase(Ease::InOutSine);
    }
    co_await Seconds(2);

    // The spiral into the centre, while the title shakes and fades.
    for (Tween& tween : m_pulse) tween.Kill();
    m_pulse.clear();
    Title->SetScale(1.0f);
    Title->SetAnchoredPosition(titleAt);
    Tween::ShakePosition(Title.Get(), Vec2(30, 30), 4, 20);
    Tween::ShakeScale(Title.Get(), Vec2(0.3f, 0.3f), 4, 15, 90, false);
    Tween::Fade(Group(Title.Get()).Get(), 0, 4).SetEase(Ease::InQuint);
    for (int i = 0; i < static_cast<int>(m_copies.size()); ++i) {
        Node* copy = m_copies[i].Get();
        const float from = angles[i] - 60;
        Tween::Value(copy, 0, 1, 4, [this, copy, from](float p) {
            copy->SetAnchoredPosition(OnCircle(from - 540 * p * p, Radius * (1 - p)));
        }).SetEase(Ease::InCubic);
        Tween::Scale(copy, 0.05f, 4).SetEase(Ease::InCubic);
        Tween::Fade(Group(copy).Get(), 0, 4).SetEase(Ease::InQuint);
    }
    co_await Seconds(4);

    // The flash.
    for (const Ref<Node>& copy : m_copies) copy->SetActive(false);
    Flash->SetActive(true);
    const Ref<CanvasGroup> flash = Group(Flash.Get());
    flash->SetAlpha(0);
    Tween::Sequence(Flash.Get())
        .Append(Tween::Fade(flash.Get(), 1, 0.12f))
        .Append(Tween::Fade(flash.Get(), 0, 1.2f).SetEase(Ease::OutQuad));
    Tween::ShakePosition(GetNode(), Vec2(40, 40), 1, 30);
    Tween::Fade(dim.Get(), 0, 1.2f);
    co_await Seconds(1.1f);
    GetNode()->SetAnchoredPosition(m_vOrigPos);
    co_await Seconds(0.1f);

    Tween::KillAll(GetNode());
    GetNode()->SetAnchoredPosition(m_vOrigPos);
    Clear();
    Flash->SetActive(false);
    if (Particle) Particle->SetActive(false);
    Title->SetActive(false);
    Dim->SetActive(false);
    GetNode()->SetActive(false);
    if (onEnd) onEnd();
}
