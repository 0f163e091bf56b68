#include "game/events/townbingo/uie_TownBingo_Cell.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "game/events/townbingo/uie_TownBingo_Play.h"

REGISTER_COMPONENT(uie_TownBingo_Cell, Component);

void uie_TownBingo_Cell::Describe(Schema<uie_TownBingo_Cell>& schema) {
    schema.Field("BgImage", &uie_TownBingo_Cell::BgImage)
        .Field("NumText", &uie_TownBingo_Cell::NumText)
        .Field("BallImage", &uie_TownBingo_Cell::BallImage)
        .Field("BallNumText", &uie_TownBingo_Cell::BallNumText)
        .Field("LineImages", &uie_TownBingo_Cell::LineImages)
        .Field("NormalSprite", &uie_TownBingo_Cell::NormalSprite)
        .Field("PickSprite", &uie_TownBingo_Cell::PickSprite)
        .Field("DoneSprite", &uie_TownBingo_Cell::DoneSprite)
        .Field("LineSprite", &uie_TownBingo_Cell::LineSprite)
        .Field("StarSprite", &uie_TownBingo_Cell::StarSprite)
        .Field("BallSprites", &uie_TownBingo_Cell::BallSprites)
        .Field("BallNumColors", &uie_TownBingo_Cell::BallNumColors)
        .Handler("OnClick", &uie_TownBingo_Cell::OnClick);
}

Node* uie_TownBingo_Cell::BallRect() const {
    return BallImage ? BallImage->GetNode() : GetNode();
}

uie_TownBingo_Cell::SpritePtr uie_TownBingo_Cell::BallSpriteOf(int num) const {
    if (BallSprites.empty()) return nullptr;
    return BallSprites[paletteIndex(num, static_cast<int>(BallSprites.size()))];
}

Color uie_TownBingo_Cell::BallNumColorOf(int num) const {
    if (BallNumColors.empty()) return Color::White();
    return BallNumColors[paletteIndex(num, static_cast<int>(BallNumColors.size()))];
}

void uie_TownBingo_Cell::SetTextSizes(float num, float ballNum) {
    NumText->SetFontSize(num);
    BallNumText->SetFontSize(ballNum);
}

void uie_TownBingo_Cell::Set(uie_TownBingo_Play* play, int index, int num) {
    m_cPlay = play;
    m_nIndex = index;
    m_nNum = num;
    const std::string text = std::to_string(num);
    NumText->SetText(text);
    BallNumText->SetText(text);
    BallNumText->SetColor(BallNumColorOf(num));
    Tween::KillAll(GetNode());
    Tween::KillAll(BallImage->GetNode());
    GetNode()->SetScale(1);
    GetNode()->SetRotation(0);
    BallImage->GetNode()->SetScale(1);
    StopPulse();
    SetLines(0);
}

void uie_TownBingo_Cell::SetState(EState state) {
    m_eState = state;
    switch (state) {
        case EState::Line: BgImage->SetSprite(LineSprite); break;
        case EState::Done: BgImage->SetSprite(DoneSprite); break;
        case EState::Pick: BgImage->SetSprite(PickSprite); break;
        default: BgImage->SetSprite(NormalSprite); break;
    }
    const bool open = state == EState::Normal || state == EState::Pick;
    NumText->GetNode()->SetActive(open);
    BallImage->GetNode()->SetActive(!open);
    if (!open) BallImage->SetSprite(state == EState::Line ? StarSprite : BallSpriteOf(m_nNum));
    BallNumText->GetNode()->SetActive(state == EState::Done);
    if (state == EState::Pick)
        StartPulse();
    else
        StopPulse();
}

void uie_TownBingo_Cell::StartPulse() {
    if (m_twPick.IsActive()) return;
    Node* number = NumText->GetNode();
    number->SetScale(1);
    m_twPick = Tween::Scale(number, 1.12f, 0.5f).SetEase(Ease::InOutSine).SetLoops(Tween::Forever, LoopType::Yoyo);
}

void uie_TownBingo_Cell::StopPulse() {
    m_twPick.Kill();
    m_twPick = {};
    if (NumText) NumText->GetNode()->SetScale(1);
}

void uie_TownBingo_Cell::LayoutStroke(int dir) {
    Node* stroke = LineImages[dir]->GetNode();
    float cell = GetNode()->Size().x, spacing = 0;
    if (const Node* parent = GetNode()->Parent()) {
        if (const auto grid = parent->GetComponent<Grid>()) {
            cell = grid->CellSize().x;
            spacing = grid->Spacing().x;
        }
    }
    stroke->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    stroke->SetAnchoredPosition({0, 0});
    stroke->SetSize({(dir < 2 ? 1.f : 1.41421f) * (cell + spacing), cell * LINE_THICK});
    stroke->SetRotation(LINE_ANGLE[dir]);
}

void uie_TownBingo_Cell::SetLines(int dirs) {
    for (int d = 0; d < static_cast<int>(LineImages.size()) && d < 4; ++d) {
        Node* stroke = LineImages[d]->GetNode();
        const bool on = (dirs >> d & 1) != 0;
        if (on && !stroke->ActiveSelf()) {
            LayoutStroke(d);
            Tween::KillAll(stroke);
            stroke->SetScale(1);
        }
        if (!on) Tween::KillAll(stroke);
        stroke->SetActive(on);
    }
}

void uie_TownBingo_Cell::PlayLine(int dir) {
    if (dir < 0 || dir >= static_cast<int>(LineImages.size()) || dir >= 4) return;
    Node* stroke = LineImages[dir]->GetNode();
    LayoutStroke(dir);
    stroke->SetActive(true);
    Tween::KillAll(stroke);
    stroke->SetScale({0, 1});
    Tween::ScaleX(stroke, 1, 0.16f).SetEase(Ease::OutQuad);
}

void uie_TownBingo_Cell::PlayMark() {
    SetState(EState::Done);
    Node* ball = BallImage->GetNode();
    Tween::KillAll(ball);
    ball->SetScale({1.15f, 0.85f});
    Tween::Scale(ball, 1.f, 0.22f).SetEase(Ease::OutBack);
}

void uie_TownBingo_Cell::PlayStar() {
    SetState(EState::Line);
    Node* ball = BallImage->GetNode();
    Tween::KillAll(ball);
    ball->SetScale(0.6f);
    Tween::Scale(ball, 1.f, 0.25f).SetEase(Ease::OutBack, 2.5f);
}

void uie_TownBingo_Cell::PlayPickPop(float delay) {
    Tween::CompleteAll(GetNode());
    GetNode()->SetScale(1);
    Tween::PunchScale(GetNode(), {0.14f, 0.14f}, 0.3f, 6, 0.6f).SetDelay(delay);
}

void uie_TownBingo_Cell::Shake() {
    Tween::CompleteAll(GetNode());
    Tween::ShakeRotation(GetNode(), 10, 0.25f, 20, 90);
}

void uie_TownBingo_Cell::OnClick() {
    if (m_cPlay) m_cPlay->OnClickCell(m_nIndex);
}

void uie_TownBingo_Cell::OnDisable() {
    Tween::CompleteAll(GetNode());
    if (BallImage) Tween::CompleteAll(BallImage->GetNode());
    for (const Ref<Image>& stroke : LineImages)
        if (stroke) Tween::CompleteAll(stroke->GetNode());
    StopPulse();
}
