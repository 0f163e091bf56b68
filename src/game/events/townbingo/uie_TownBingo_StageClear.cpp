#include "game/events/townbingo/uie_TownBingo_StageClear.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Format.h"
#include "engine/ui/Label.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/services/language/nvLangMng.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventSlotItem.h"
#include "game/events/townbingo/uie_TownBingo_Cell.h"
#include "game/events/townbingo/uie_TownBingo_Main.h"

REGISTER_COMPONENT(uie_TownBingo_StageClear, GamePopup);
REGISTER_COMPONENT(uie_TownBingo_Finish, GamePopup);

namespace {

std::vector<nvItemPtr> Shown(const std::vector<nvItemPtr>& items) {
    const auto center = nvUIEventCenter::inst();
    return center ? center->FilterEventItems(items, true) : items;
}

void FillSlots(uie_TownBingo_Main* main, Node* group, const std::vector<nvItemPtr>& items) {
    if (!group) return;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto slot = main->GetOrNewComponentUI<nvUIEventSlotItem>(group, static_cast<int>(i));
        slot->GetNode()->SetActive(true);
        slot->Init(items[i]);
        slot->SetCheck(false);
    }
    for (int i = static_cast<int>(items.size()); i < group->ChildCount(); ++i) group->Child(i)->SetActive(false);
}

}  // namespace

void uie_TownBingo_StageClear::Describe(Schema<uie_TownBingo_StageClear>& schema) {
    schema.Field("TitleText", &uie_TownBingo_StageClear::TitleText)
        .Field("PreviewGrid", &uie_TownBingo_StageClear::PreviewGrid)
        .Field("RewardGroup", &uie_TownBingo_StageClear::RewardGroup)
        .Field("PatternHint", &uie_TownBingo_StageClear::PatternHint)
        .Field("PatternHintText", &uie_TownBingo_StageClear::PatternHintText)
        .Field("ExtraHint", &uie_TownBingo_StageClear::ExtraHint)
        .Field("NextButton", &uie_TownBingo_StageClear::NextButton)
        .Handler("OnClickMore", &uie_TownBingo_StageClear::OnClickMore)
        .Handler("OnClickNext", &uie_TownBingo_StageClear::OnClickNext)
        .Handler("OnBackKeyClicked", &uie_TownBingo_StageClear::OnClickMore);
}

bool uie_TownBingo_StageClear::IsOpen() const {
    return isVisible();
}

void uie_TownBingo_StageClear::Open(uie_TownBingo_Main* main, std::function<void()> next, std::function<void()> close) {
    m_main = main;
    m_actNext = std::move(next);
    m_actClose = std::move(close);
    // Shown from hidden, so that it always comes onto the back-key stack.
    GetNode()->SetActive(false);
    show();
    const CBingoStage* stage = main ? main->CurrentStage() : nullptr;
    TitleText->SetText(stage && stage->IsBonus()
                           ? nvLangMng::GetText("NVEVENT_TOWNBINGO_BONUS_CLEAR")
                           : Format(nvLangMng::GetText("NVEVENT_TOWNBINGO_CLEAR_FMT"), main ? main->StageNo() : 0));
    buildPreview();
    FillSlots(main, RewardGroup.Get(), stage ? Shown(stage->Reward) : std::vector<nvItemPtr>{});
    std::string names;
    if (main) {
        for (const CBingoPattern* pattern : main->RemainPatterns()) {
            std::string look = pattern->Look();
            std::ranges::transform(look, look.begin(), [](unsigned char c) { return std::toupper(c); });
            if (!names.empty()) names += ", ";
            names += nvLangMng::GetText("NVEVENT_TOWNBINGO_PATTERN_" + look);
        }
    }
    const bool extra = main && main->IsExtraLineStage(stage) && !main->IsAllLinesDone();
    ExtraHint->SetActive(extra);
    PatternHintText->GetNode()->SetActive(!names.empty());
    PatternHint->SetActive(!names.empty() || extra);
    if (!names.empty())
        PatternHintText->SetText(Format(nvLangMng::GetText("NVEVENT_TOWNBINGO_CLEAR_PATTERN_FMT"), names));
    NextButton->SetActive(main && main->CanNextBoard() && !main->CanRestart());
}

void uie_TownBingo_StageClear::buildPreview() {
    uie_TownBingo_Board* board = m_main ? m_main->Board() : nullptr;
    if (!board || !PreviewGrid || PreviewGrid->ChildCount() == 0) return;
    const int n = board->Size();
    const int m = std::max(5, n);
    const auto grid = PreviewGrid->GetComponent<Grid>();
    if (grid) {
        const float cell =
            (PreviewGrid->Size().x - grid->Spacing().x * static_cast<float>(m - 1)) / static_cast<float>(m);
        grid->SetColumns(n);
        grid->SetCellSize({cell, cell});
    }
    const int lineCells = board->LineCellBits(board->LineBits());
    for (int k = 0; k < board->CellCount(); ++k) {
        const auto cell = m_main->GetOrNewComponentUI<uie_TownBingo_Cell>(PreviewGrid.Get(), k);
        cell->GetNode()->SetActive(true);
        cell->Set(nullptr, k, board->GetNum(k));
        using State = uie_TownBingo_Cell::EState;
        cell->SetState((lineCells >> k & 1) ? State::Line : board->IsMarked(k) ? State::Done : State::Normal);
        cell->SetLines(board->CellLineDirs(k, board->LineBits()));
    }
    for (int k = board->CellCount(); k < PreviewGrid->ChildCount(); ++k) PreviewGrid->Child(k)->SetActive(false);
}

void uie_TownBingo_StageClear::OnClickMore() {
    if (m_main) m_main->PlayClickSound();
    Close();
}

void uie_TownBingo_StageClear::OnClickNext() {
    if (m_main) m_main->PlayClickSound();
    auto next = std::move(m_actNext);
    m_actNext = nullptr;
    Close();
    if (next) next();
}

void uie_TownBingo_StageClear::Close() {
    if (!IsOpen()) return;
    hide();
    auto close = std::move(m_actClose);
    m_actClose = nullptr;
    GetNode()->Destroy();
    if (close) close();
}

void uie_TownBingo_Finish::Describe(Schema<uie_TownBingo_Finish>& schema) {
    schema.Field("RewardGroup", &uie_TownBingo_Finish::RewardGroup)
        .Field("BonusGroup", &uie_TownBingo_Finish::BonusGroup)
        .Field("BonusText", &uie_TownBingo_Finish::BonusText)
        .Handler("OnClickOk", &uie_TownBingo_Finish::OnClickOk)
        .Handler("OnBackKeyClicked", &uie_TownBingo_Finish::OnClickOk);
}

bool uie_TownBingo_Finish::IsOpen() const {
    return isVisible();
}

void uie_TownBingo_Finish::Open(uie_TownBingo_Main* main, std::function<void()> close) {
    m_main = main;
    m_actClose = std::move(close);
    GetNode()->SetActive(false);
    show();
    const auto* data = main ? main->Data() : nullptr;
    FillSlots(main, RewardGroup.Get(), data && data->Rule ? Shown(data->Rule->FinishReward) : std::vector<nvItemPtr>{});
    const int remain = main ? main->BonusRemain() : 0;
    BonusGroup->SetActive(remain > 0);
    if (remain > 0) BonusText->SetText(Format(nvLangMng::GetText("NVEVENT_TOWNBINGO_FINISH_BONUS_FMT"), remain));
}

void uie_TownBingo_Finish::OnClickOk() {
    if (m_main) m_main->PlayClickSound();
    Close();
}

void uie_TownBingo_Finish::Close() {
    if (!IsOpen()) return;
    hide();
    auto close = std::move(m_actClose);
    m_actClose = nullptr;
    GetNode()->Destroy();
    if (close) close();
}
