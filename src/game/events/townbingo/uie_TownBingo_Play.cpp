#include "game/events/townbingo/uie_TownBingo_Play.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Format.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventSlotItem.h"
#include "game/events/common/uie_btn_detail.h"
#include "game/events/townbingo/uie_TownBingo_Cell.h"
#include "game/events/townbingo/uie_TownBingo_RewardList.h"
#include "game/events/townbingo/uie_TownBingo_StageClear.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/shell/PrepareArt.h"

REGISTER_COMPONENT(uie_TownBingo_Play, nvUIEventPlay);

namespace {

int CountBits(int bits) {
    return uie_TownBingo_Board::bitCount(bits);
}

void Show(Node* node, bool on) {
    if (node) node->SetActive(on);
}

/// A ticked slot shows its tick in place of its count and its info button; `Init` brings them back.
void SetSlotCheck(nvUIEventSlotItem& slot, bool checked) {
    slot.SetCheck(checked);
    if (!checked) return;
    for (const char* name : {"btnInfo", "info", "label"})
        if (const Ref<Node> child = slot.GetNode()->FindDeep(name)) child->SetActive(false);
}

}  // namespace

void uie_TownBingo_Play::Describe(Schema<uie_TownBingo_Play>& schema) {
    schema.Field("StageText", &uie_TownBingo_Play::StageText)
        .Field("BallText", &uie_TownBingo_Play::BallText)
        .Field("StageGauge", &uie_TownBingo_Play::StageGauge)
        .Field("StageFill", &uie_TownBingo_Play::StageFill)
        .Field("StageNodeGroup", &uie_TownBingo_Play::StageNodeGroup)
        .Field("FinishBox", &uie_TownBingo_Play::FinishBox)
        .Field("FinishBoxImage", &uie_TownBingo_Play::FinishBoxImage)
        .Field("FinishBoxCheck", &uie_TownBingo_Play::FinishBoxCheck)
        .Field("FinishBoxInfo", &uie_TownBingo_Play::FinishBoxInfo)
        .Field("BoardGrid", &uie_TownBingo_Play::BoardGrid)
        .Field("BoardPlate", &uie_TownBingo_Play::BoardPlate)
        .Field("NextBallGroup", &uie_TownBingo_Play::NextBallGroup)
        .Field("NextBallImage", &uie_TownBingo_Play::NextBallImage)
        .Field("NextGlow", &uie_TownBingo_Play::NextGlow)
        .Field("NextNumText", &uie_TownBingo_Play::NextNumText)
        .Field("AutoButton", &uie_TownBingo_Play::AutoButton)
        .Field("NextBoardButton", &uie_TownBingo_Play::NextBoardButton)
        .Field("NextBoardHand", &uie_TownBingo_Play::NextBoardHand)
        .Field("GetBallButton", &uie_TownBingo_Play::GetBallButton)
        .Field("NextHint", &uie_TownBingo_Play::NextHint)
        .Field("NoBallText", &uie_TownBingo_Play::NoBallText)
        .Field("LineColumn", &uie_TownBingo_Play::LineColumn)
        .Field("StatusText", &uie_TownBingo_Play::StatusText)
        .Field("LineRewardGroup", &uie_TownBingo_Play::LineRewardGroup)
        .Field("StageColumn", &uie_TownBingo_Play::StageColumn)
        .Field("StageRewardGroup", &uie_TownBingo_Play::StageRewardGroup)
        .Field("ExtraColumn", &uie_TownBingo_Play::ExtraColumn)
        .Field("ExtraTitle", &uie_TownBingo_Play::ExtraTitle)
        .Field("PatternColumn", &uie_TownBingo_Play::PatternColumn)
        .Field("PatternGroup", &uie_TownBingo_Play::PatternGroup)
        .Field("NextConfirmPanel", &uie_TownBingo_Play::NextConfirmPanel)
        .Field("RepeatPanel", &uie_TownBingo_Play::RepeatPanel)
        .Field("RepeatText", &uie_TownBingo_Play::RepeatText)
        .Field("RepeatBonusButton", &uie_TownBingo_Play::RepeatBonusButton)
        .Field("BlockPanel", &uie_TownBingo_Play::BlockPanel)
        .Field("BonusGlow", &uie_TownBingo_Play::BonusGlow)
        .Field("FlyGroup", &uie_TownBingo_Play::FlyGroup)
        .Field("BonusTintTargets", &uie_TownBingo_Play::BonusTintTargets)
        .Field("BonusTintColors", &uie_TownBingo_Play::BonusTintColors)
        .Field("BonusStars", &uie_TownBingo_Play::BonusStars)
        .Field("StageClearUI", &uie_TownBingo_Play::StageClearUI)
        .Field("FinishUI", &uie_TownBingo_Play::FinishUI)
        .Field("RewardListUI", &uie_TownBingo_Play::RewardListUI)
        .Handler("OnClickRewardList", &uie_TownBingo_Play::OnClickRewardList)
        .Handler("OnClickExtraLine", &uie_TownBingo_Play::OnClickExtraLine)
        .Handler("OnClickAuto", &uie_TownBingo_Play::OnClickAuto)
        .Handler("OnClickNextBoard", &uie_TownBingo_Play::OnClickNextBoard)
        .Handler("OnClickNextConfirm", &uie_TownBingo_Play::OnClickNextConfirm)
        .Handler("OnClickNextCancel", &uie_TownBingo_Play::OnClickNextCancel)
        .Handler("OnClickRepeatBonus", &uie_TownBingo_Play::OnClickRepeatBonus)
        .Handler("OnClickRepeatRestart", &uie_TownBingo_Play::OnClickRepeatRestart)
        .Handler("OnClickRepeatClose", &uie_TownBingo_Play::OnClickRepeatClose)
        .Handler("OnClickSkip", &uie_TownBingo_Play::OnClickSkip)
        .Handler("OnClickGetBall", &uie_TownBingo_Play::OnClickGetBall)
        .Handler("OnClickOpenPackage", &uie_TownBingo_Play::OnClickOpenPackage);
}

// ---- Opening and closing

void uie_TownBingo_Play::UIEvent_Create() {
    m_main = dynamic_cast<uie_TownBingo_Main*>(emain.Get());
    if (m_main) m_main->OnRefresh.Subscribe(this, [this] { Refresh(); });
    // The normal colours, as the screen has them, to come back to after a bonus board.
    BonusTints.clear();
    m_listTintBase.clear();
    for (size_t i = 0; i < BonusTintTargets.size() && i < BonusTintColors.size(); ++i) {
        BonusTints.push_back({BonusTintTargets[i], BonusTintColors[i]});
        m_listTintBase.push_back(BonusTintTargets[i] ? BonusTintTargets[i]->GetColor() : Color::White());
    }
}

void uie_TownBingo_Play::UIEvent_Open() {
    Show(NextConfirmPanel.Get(), false);
    Show(RepeatPanel.Get(), false);
    Show(BlockPanel.Get(), false);
    m_nShownNext = -1;
    m_bGaugeShown = false;
    m_nBonusLook = -1;
    m_bHoldRewards = false;
    if (NextGlow) NextGlow->SetColor(NextGlow->GetColor().WithAlpha(0));
    if (m_main) {
        m_main->OnChangeItem.Unsubscribe(this);
        m_main->OnChangeItem.Subscribe(this, [this](int, int) { Refresh(); });
    }
    buildBoard();
    Refresh();
    // A batch of marks shows buttons and panels that were hidden and ends in the reward ceremony: their texts and the
    // ceremony are made ready now, so that no frame of the batch builds them.
    PrepareGlyphs(*GetNode());
    RewardQueueManager::PrepareCeremony();
    // What a close or a quit left held is paid now, in one plain ceremony.
    if (m_main) m_main->PayHeldRewards(nullptr);
}

void uie_TownBingo_Play::UIEvent_Close() {
    m_seq.Complete(false);
    m_seq.Kill();
    m_seqRoll.Kill();
    m_bRolling = false;
    m_nShownNext = -1;
    setNextBoardAttention(false);
    Show(BlockPanel.Get(), false);
    if (m_main) m_main->OnChangeItem.Unsubscribe(this);
    if (emain && emain->IsFinish()) Finish();
}

// ---- The reward list

void uie_TownBingo_Play::OnClickRewardList() {
    if (!m_main) return;
    m_main->PlayClickSound();
    if (const auto list = m_main->InstantiateUI<uie_TownBingo_RewardList>(RewardListUI, m_main->GetNode()))
        list->Open(m_main, false);
}

void uie_TownBingo_Play::OnClickExtraLine() {
    if (!m_main) return;
    m_main->PlayClickSound();
    if (const auto list = m_main->InstantiateUI<uie_TownBingo_RewardList>(RewardListUI, m_main->GetNode()))
        list->Open(m_main, true);
}

// ---- The board

uie_TownBingo_Cell* uie_TownBingo_Play::BallPalette() const {
    if (!BoardGrid || BoardGrid->ChildCount() == 0) return nullptr;
    return BoardGrid->Child(0)->GetComponent<uie_TownBingo_Cell>().Get();
}

void uie_TownBingo_Play::buildBoard() {
    m_listCell.clear();
    uie_TownBingo_Board* board = m_main ? m_main->Board() : nullptr;
    if (!board) {
        for (int i = 0; i < BoardGrid->ChildCount(); ++i) BoardGrid->Child(i)->SetActive(false);
        m_nBuiltSeed = -1;
        return;
    }
    // Each board takes the whole room of the grid, a 3x3 board as much as a 5x5 one, in fewer and larger cells.
    const int n = std::max(board->Size(), 1);
    const auto grid = BoardGrid->GetComponent<Grid>();
    const float spacing = grid ? grid->Spacing().x : 0;
    const float cell = (BoardGrid->Size().x - spacing * static_cast<float>(n - 1)) / static_cast<float>(n);
    if (m_fScreenCell <= 0) {
        m_fScreenCell = grid ? grid->CellSize().x : cell;
        if (const uie_TownBingo_Cell* first = BallPalette()) {
            m_fNumSize = first->NumText->FontSize();
            m_fBallNumSize = first->BallNumText->FontSize();
        }
    }
    // The numbers grow with the cells, in the proportion that the screen gives them.
    const float textScale = m_fScreenCell > 0 ? cell / m_fScreenCell : 1;
    if (grid) {
        grid->SetColumns(n);
        grid->SetCellSize({cell, cell});
    }
    if (BoardPlate) {
        const float side = spacing * static_cast<float>(n - 1) + cell * static_cast<float>(n) + 2 * PLATE_PAD;
        BoardPlate->SetSize({side, side});
    }
    for (int k = 0; k < board->CellCount(); ++k) {
        const auto widget = m_main->GetOrNewComponentUI<uie_TownBingo_Cell>(BoardGrid.Get(), k);
        widget->GetNode()->SetActive(true);
        widget->GetNode()->SetName(Format("Cell{0}", k));
        widget->Set(this, k, board->GetNum(k));
        if (m_fNumSize > 0) widget->SetTextSizes(m_fNumSize * textScale, m_fBallNumSize * textScale);
        m_listCell.push_back(widget);
    }
    for (int k = board->CellCount(); k < BoardGrid->ChildCount(); ++k) BoardGrid->Child(k)->SetActive(false);
    m_nBuiltSeed = board->Seed();
}

void uie_TownBingo_Play::Refresh() {
    if (!m_main || !isVisible()) return;
    if (m_bRolling && !m_seqRoll.IsActive()) revealNext();
    uie_TownBingo_Board* board = m_main->Board();
    if (board && board->Seed() != m_nBuiltSeed) buildBoard();
    const auto* data = m_main->Data();
    if (m_main->IsBonusBoard()) {
        StageText->SetText(Format(nvLangMng::GetText("NVEVENT_TOWNBINGO_BONUS_FMT"), m_main->BonusNo(),
                                  data && data->Bonus ? data->Bonus->Repeat : 0));
    } else {
        StageText->SetText(Format("{0}/{1}", m_main->StageNo(), m_main->StageCount()));
    }
    applyBonusLook(m_main->IsBonusBoard());
    refreshStageProgress();
    const int balls = m_main->GetItem();
    BallText->SetText(nvInteger::ToComma(balls));
    refreshCells();
    const int next = m_main->PendingNum();
    if (!m_bRolling && next != m_nShownNext) {
        if (m_nShownNext < 1 || next < 1)
            setNextBall(next);
        else
            rollNext();
    }
    const bool clear = m_main->IsStageClear();
    Show(AutoButton.Get(), balls >= 1 && !clear);
    if (const auto button = AutoButton ? AutoButton->GetComponent<Button>() : nullptr)
        button->SetInteractable(balls >= 1 && next > 0);
    Show(GetBallButton.Get(), balls < 1 && !clear);
    Show(NextHint.Get(), balls >= 1);
    Show(NoBallText->GetNode(), balls < 1);
    if (balls < 1)
        NoBallText->SetText(
            keepWords(Format(nvLangMng::GetText("NVEVENT_TOWNBINGO_NO_BALL_FMT"), m_main->EnergyToNextBall())));
    if (NextBallImage) NextBallImage->SetColor(balls < 1 ? Color{0.62f, 0.62f, 0.62f, 1} : Color::White());
    const bool canMove = m_main->CanNextBoard() || m_main->CanRestart();
    Show(NextBoardButton.Get(), canMove);
    setNextBoardAttention(canMove && (next < 1 || m_main->RemainPatterns().empty()));
    refreshRewards();
    // Rewards stand small in their slots and fly smaller: the pages of those shown now are read with their smaller
    // copies at once, not in the middle of a batch of marks.
    PrepareArt(*GetNode(), true);
}

std::string uie_TownBingo_Play::keepWords(const std::string& text) const {
    if (text.find(' ') == std::string::npos) return text;
    std::string out, word;
    auto flush = [&] {
        if (word.empty()) return;
        if (!out.empty()) out += ' ';
        out += "<nobr>" + word + "</nobr>";
        word.clear();
    };
    for (const char c : text) {
        if (c == ' ')
            flush();
        else
            word += c;
    }
    flush();
    return out;
}

void uie_TownBingo_Play::refreshCells() {
    uie_TownBingo_Board* board = m_main ? m_main->Board() : nullptr;
    if (!board || static_cast<int>(m_listCell.size()) != board->CellCount()) return;
    if (!m_bPlaying) {
        m_nShownMark = board->MarkBits();
        m_nShownLine = board->LineBits();
    }
    const int lineCells = board->LineCellBits(m_nShownLine);
    std::set<int> candidates;
    if (m_main->GetItem() >= 1 && !m_bRolling)
        for (const int cell : m_main->Candidates()) candidates.insert(cell);
    using State = uie_TownBingo_Cell::EState;
    for (const auto& cell : m_listCell) {
        const int k = cell->Index();
        const State state = (lineCells >> k & 1)      ? State::Line
                            : (m_nShownMark >> k & 1) ? State::Done
                            : candidates.contains(k)  ? State::Pick
                                                      : State::Normal;
        cell->SetState(state);
        cell->SetLines(board->CellLineDirs(k, m_nShownLine));
    }
}

// ---- The next ball

void uie_TownBingo_Play::setNextBall(int num) {
    m_nShownNext = num;
    Show(NextBallGroup.Get(), num > 0);
    if (num > 0) drawNextBall(num);
}

void uie_TownBingo_Play::drawNextBall(int num) {
    if (const uie_TownBingo_Cell* palette = BallPalette()) {
        NextBallImage->SetSprite(palette->BallSpriteOf(num));
        NextNumText->SetColor(palette->BallNumColorOf(num));
    }
    NextNumText->SetText(std::to_string(num));
}

void uie_TownBingo_Play::rollNext() {
    m_seqRoll.Kill();
    m_bRolling = true;
    refreshCells();
    uie_TownBingo_Board* board = m_main ? m_main->Board() : nullptr;
    const int kind = std::max(1, board ? board->Kind() : 1);
    auto shown = std::make_shared<int>(std::max(1, m_nShownNext));
    Show(NextBallGroup.Get(), true);
    Tween::KillAll(NextBallGroup.Get());
    NextBallGroup->SetScale(1);
    m_seqRoll = Tween::Sequence(this);
    for (int i = 0; i < ROLL_TICKS; ++i) {
        const float step = 1.f - static_cast<float>(i + 1) / ROLL_TICKS;
        const float at = ROLL_TIME * (1.f - step * step);
        m_seqRoll.InsertCallback(at, this, [this, shown, kind, i] {
            *shown = *shown % kind + 1;
            drawNextBall(*shown);
            Node* ball = NextBallImage->GetNode();
            Tween::KillAll(ball);
            ball->SetScale(0.88f);
            Tween::Scale(ball, 1.f, 0.06f);
            if (i % 2 == 1 && m_main) m_main->PlaySound(SND_ROLL_TICK, 0.35f, 0);
        });
    }
    m_seqRoll.InsertCallback(0.68f, this, [this] { revealNext(); });
}

void uie_TownBingo_Play::revealNext() {
    m_bRolling = false;
    const int num = m_main ? m_main->PendingNum() : 0;
    setNextBall(num);
    refreshCells();
    if (num < 1) return;
    Tween::KillAll(NextBallGroup.Get());
    NextBallGroup->SetScale(1);
    Tween::PunchScale(NextBallGroup.Get(), {0.35f, 0.35f}, 0.4f, 6, 0.6f);
    if (NextGlow) {
        Node* glow = NextGlow->GetNode();
        Tween::KillAll(glow);
        Tween::KillAll(NextGlow.Get());
        glow->SetScale(0.8f);
        NextGlow->SetColor(NextGlow->GetColor().WithAlpha(0.9f));
        Tween::Scale(glow, 1.8f, 0.45f).SetEase(Ease::OutQuad);
        Tween::Fade(NextGlow.Get(), 0, 0.45f).SetEase(Ease::InQuad);
    }
    if (m_main) m_main->PlaySound(SND_ROLL_STOP);
    int j = 0;
    for (const auto& cell : m_listCell)
        if (cell->State() == uie_TownBingo_Cell::EState::Pick) cell->PlayPickPop(STAR_STEP + STAR_STEP * j++);
}

void uie_TownBingo_Play::setNextBoardAttention(bool on) {
    Show(NextBoardHand.Get(), on);
    if (!NextBoardButton || on == m_seqSquash.IsActive()) return;
    m_seqSquash.Kill();
    NextBoardButton->SetScale(1);
    if (!on) return;
    Node* button = NextBoardButton.Get();
    m_seqSquash = Tween::Sequence(button);
    m_seqSquash.Append(Tween::Scale(button, Vec2{1.12f, 0.86f}, 0.12f).SetEase(Ease::OutQuad))
        .Append(Tween::Scale(button, Vec2{0.94f, 1.1f}, 0.12f).SetEase(Ease::OutQuad))
        .Append(Tween::Scale(button, 1.f, 0.2f).SetEase(Ease::OutBack))
        .AppendInterval(1);
    m_seqSquash.SetLoops(Tween::Forever);
}

bool uie_TownBingo_Play::IsLocked() const {
    return (BlockPanel && BlockPanel->ActiveSelf()) || m_bRolling;
}

// ---- Taps

void uie_TownBingo_Play::OnClickCell(int cell) {
    if (IsLocked() || !m_main || !m_main->Board()) return;
    if (cell < 0 || cell >= static_cast<int>(m_listCell.size())) return;
    uie_TownBingo_Cell* widget = m_listCell[cell].Get();
    if (m_main->GetItem() < 1) {
        widget->Shake();
        m_main->PlaySound(SND_NO_BALL);
        if (GetBallButton) {
            Tween::CompleteAll(GetBallButton.Get());
            Tween::PunchScale(GetBallButton.Get(), {0.12f, 0.12f}, 0.35f, 6, 0.6f);
        }
        return;
    }
    const auto candidates = m_main->Candidates();
    if (std::ranges::find(candidates, cell) == candidates.end()) {
        widget->Shake();
        return;
    }
    auto result = m_main->MarkCell(cell);
    if (!result) return;
    playResults({std::shared_ptr<CBingoMarkResult>(std::move(result))});
}

void uie_TownBingo_Play::OnClickAuto() {
    if (IsLocked() || !m_main) return;
    m_main->PlayClickSound();
    const auto results = m_main->AutoUse();
    if (!results.empty()) playResults(results);
}

void uie_TownBingo_Play::OnClickNextBoard() {
    if (IsLocked() || !m_main) return;
    if (m_main->CanRestart()) {
        m_main->PlayClickSound();
        openRepeat();
    } else if (m_main->CanNextBoard()) {
        m_main->PlayClickSound();
        if (!m_main->RemainPatterns().empty())
            Show(NextConfirmPanel.Get(), true);
        else
            GoNextBoard();
    }
}

void uie_TownBingo_Play::OnClickNextConfirm() {
    if (m_main) m_main->PlayClickSound();
    Show(NextConfirmPanel.Get(), false);
    GoNextBoard();
}

void uie_TownBingo_Play::OnClickNextCancel() {
    if (m_main) m_main->PlayClickSound();
    Show(NextConfirmPanel.Get(), false);
}

void uie_TownBingo_Play::GoNextBoard() {
    if (m_main && m_main->NextBoard()) {
        buildBoard();
        Refresh();
    }
}

void uie_TownBingo_Play::openRepeat() {
    const bool bonus = m_main && m_main->CanNextBoard();
    Show(RepeatBonusButton.Get(), bonus);
    RepeatText->SetText(nvLangMng::GetText(bonus ? "NVEVENT_TOWNBINGO_REPEAT_ASK" : "NVEVENT_TOWNBINGO_REPEAT_AGAIN"));
    Show(RepeatPanel.Get(), true);
}

void uie_TownBingo_Play::OnClickRepeatBonus() {
    if (m_main) m_main->PlayClickSound();
    Show(RepeatPanel.Get(), false);
    GoNextBoard();
}

void uie_TownBingo_Play::OnClickRepeatRestart() {
    if (m_main) m_main->PlayClickSound();
    Show(RepeatPanel.Get(), false);
    if (m_main && m_main->Restart()) Refresh();
}

void uie_TownBingo_Play::OnClickRepeatClose() {
    if (m_main) m_main->PlayClickSound();
    Show(RepeatPanel.Get(), false);
}

void uie_TownBingo_Play::OnClickGetBall() {
    if (m_main) m_main->OnClickOpenGamePlay();
}

// ---- Progress and rewards

void uie_TownBingo_Play::refreshStageProgress() {
    if (!m_main) return;
    const auto* data = m_main->Data();
    const int count = std::max(1, m_main->StageCount());
    int passed = m_main->PassedStage();
    const CBingoStage* stage = m_main->CurrentStage();
    bool clear = m_main->IsStageClear();
    if (m_bPlaying && m_bClearInPlay && clear) {
        passed = std::max(0, passed - 1);
        clear = false;
    }
    float part = 0;
    uie_TownBingo_Board* board = m_main->Board();
    if (!clear && !m_main->IsBonusBoard() && board && stage && stage->Lines >= 1) {
        const int done = CountBits(m_bPlaying ? m_nShownLine : board->LineBits());
        part = static_cast<float>(std::min(done, stage->Lines)) / static_cast<float>(stage->Lines);
    }
    setStageGauge(std::min(1.f, (static_cast<float>(passed) + part) / static_cast<float>(count)));

    m_dicStageNode.clear();
    int shown = 0;
    if (data && StageNodeGroup) {
        for (int s = 1; s < count; ++s) {
            const CBingoStage* row = data->GetStage(s);
            const auto items = filterItems(row ? row->Reward : std::vector<nvItemPtr>{});
            if (items.empty()) continue;
            const auto node = m_main->GetOrNewComponentUI<nvUIEventSlotItem>(StageNodeGroup.Get(), shown++);
            Node* slot = node->GetNode();
            slot->SetActive(true);
            m_dicStageNode[s] = slot;
            const Vec2 at{static_cast<float>(s) / static_cast<float>(count), 0.5f};
            slot->SetAnchors(at, at);
            slot->SetAnchoredPosition({0, 0});
            node->Init(items.front());
            const bool ticked = (m_bHoldRewards ? m_nHeldPassed : passed) >= s;
            SetSlotCheck(*node, ticked);
            // One item tells its own story, as the slot has it (a plain currency has none); several tell what the
            // stage pays together.
            const auto center = nvUIEventCenter::inst();
            const bool single = items.size() == 1 && center && center->IsItemInfo(items.front()->ToString());
            if (const auto info = slot->GetComponentInChildren<uie_btn_detail>(Inactive::Include)) {
                if (items.size() > 1) info->Check(m_main->EventName + "/" + items.front()->ToString(), items);
                if (ticked) info->SetActive(false);
            }
            if (const Ref<Node> mark = slot->FindDeep("infoMark")) mark->SetActive(single && !ticked);
        }
    }
    if (StageNodeGroup)
        for (int i = shown; i < StageNodeGroup->ChildCount(); ++i) StageNodeGroup->Child(i)->SetActive(false);

    const std::string box = data && data->Rule ? data->Rule->FinishBox : "";
    Show(FinishBox.Get(), !box.empty());
    if (box.empty()) return;
    const bool finished = m_bHoldRewards ? m_bHeldFinish : m_main->IsFinished();
    FinishBoxImage->SetSprite(m_main->GetSprite(box));
    // One box: its count says nothing.
    if (const Ref<Node> label = FinishBox->FindDeep("label")) label->SetActive(false);
    FinishBoxImage->SetColor(finished ? Color{0.62f, 0.62f, 0.62f, 1} : Color::White());
    Show(FinishBoxCheck.Get(), finished);
    if (FinishBoxInfo) {
        const CBingoStage* last = data->GetStage(data->StageCount());
        std::vector<nvItemPtr> inside = filterItems(last ? last->Reward : std::vector<nvItemPtr>{});
        const std::vector<nvItemPtr> final = filterItems(data->Rule->FinishReward);
        inside.insert(inside.end(), final.begin(), final.end());
        FinishBoxInfo->Check(m_main->EventName + "/" + box, inside);
    }
}

void uie_TownBingo_Play::setStageGauge(float rate) {
    if (!StageGauge) return;
    const float value = StageGauge->GaugeMax * rate;
    const bool animate = m_bGaugeShown && value > StageGauge->GetPercent() * StageGauge->GaugeMax / 100.f;
    m_bGaugeShown = true;
    StageGauge->SetGauge(value, !animate);
}

std::vector<nvItemPtr> uie_TownBingo_Play::filterItems(const std::vector<nvItemPtr>& items) const {
    if (items.empty()) return {};
    const auto center = nvUIEventCenter::inst();
    return center ? center->FilterEventItems(items, true) : items;
}

void uie_TownBingo_Play::fillSlots(Node* parent, const std::vector<nvItemPtr>& items,
                                   const std::function<bool(int)>& checked) {
    if (!parent) return;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto slot = m_main->GetOrNewComponentUI<nvUIEventSlotItem>(parent, static_cast<int>(i));
        slot->GetNode()->SetActive(true);
        slot->Init(items[i]);
        SetSlotCheck(*slot, checked(static_cast<int>(i)));
    }
    for (int i = static_cast<int>(items.size()); i < parent->ChildCount(); ++i) parent->Child(i)->SetActive(false);
}

void uie_TownBingo_Play::refreshRewards() {
    if (!m_main) return;
    const CBingoStage* stage = m_main->CurrentStage();
    uie_TownBingo_Board* board = m_main->Board();
    const int need = stage ? stage->Lines : 0;
    int done = 0, patterns = 0, start = 0;
    if (m_bHoldRewards) {
        done = m_nHeldLineGot;
        patterns = m_nHeldPattern;
        start = m_nHeldLineStart;
    } else {
        done = board ? board->DoneLineCount() : 0;
        patterns = board ? board->PatternBits() : 0;
        start = done;
    }
    const bool extra = need >= 1 && start >= need && m_main->IsExtraLineStage(stage);
    Show(ExtraColumn.Get(), extra);
    if (extra) {
        const int total = board ? board->LineCount() : need;
        const int most = std::max(0, total - need);
        ExtraTitle->SetText(
            Format(nvLangMng::GetText("NVEVENT_TOWNBINGO_EXTRA_FMT"), std::min(std::max(0, done - need), most), most));
    }
    const auto lineRewards = m_main->LineRewards();
    Show(LineColumn.Get(), !extra && !lineRewards.empty());
    StatusText->SetText(Format(nvLangMng::GetText("NVEVENT_TOWNBINGO_STATUS_FMT"), std::min(done, need), need));
    fillSlots(LineRewardGroup.Get(), lineRewards, [done](int i) { return i < done; });

    const bool bonus = m_main->IsBonusBoard();
    Show(StageColumn.Get(), bonus);
    if (bonus) {
        const bool cleared = m_bHoldRewards ? m_bHeldClear : m_main->IsStageClear();
        fillSlots(StageRewardGroup.Get(), filterItems(stage ? stage->Reward : std::vector<nvItemPtr>{}),
                  [cleared](int) { return cleared; });
    }

    const auto& list = m_main->BoardPatterns();
    Show(PatternColumn.Get(), !list.empty());
    m_dicPatternSlot.clear();
    int shown = 0;
    for (size_t p = 0; p < list.size() && PatternGroup; ++p) {
        const auto items = filterItems(list[p]->Reward);
        if (items.empty()) continue;
        // A pattern's slot is the shape's art over an item slot.
        const Ref<Node> holder = shown < PatternGroup->ChildCount() ? PatternGroup->Child(shown)
                                                                    : PatternGroup->Child(0)->Clone(PatternGroup.Get());
        ++shown;
        holder->SetActive(true);
        m_dicPatternSlot[list[p]] = holder;
        if (const auto slot = holder->GetComponentInChildren<nvUIEventSlotItem>(Inactive::Include)) {
            slot->Init(items.front());
            SetSlotCheck(*slot, (patterns >> p & 1) != 0);
        }
        if (const Ref<Node> art = holder->FindDeep("pattern"))
            if (const auto image = art->GetComponent<Image>())
                image->SetSprite(m_main->GetSprite("bingo_pattern_" + list[p]->Look()));
    }
    if (PatternGroup)
        for (int i = shown; i < PatternGroup->ChildCount(); ++i) PatternGroup->Child(i)->SetActive(false);
}

void uie_TownBingo_Play::applyBonusLook(bool bonus) {
    const int look = bonus ? 1 : 0;
    if (look == m_nBonusLook) return;
    m_nBonusLook = look;
    for (size_t i = 0; i < BonusTints.size() && i < m_listTintBase.size(); ++i)
        if (BonusTints[i].Target) BonusTints[i].Target->SetColor(bonus ? BonusTints[i].Bonus : m_listTintBase[i]);
    m_seqBonus.Kill();
    Show(BonusGlow.Get(), bonus);
    Show(BonusStars.Get(), bonus);
    if (!bonus) return;
    // One loop of 24 s: the rays turn once, and the stars twinkle one after another every 2.4 s.
    constexpr float kLoop = 24, kTwinkle = 2.4f, kStagger = 0.6f;
    m_seqBonus = Tween::Sequence(this).SetLoops(Tween::Forever);
    if (BonusGlow) {
        BonusGlow->SetRotation(0);
        m_seqBonus.Insert(0, Tween::Rotate(BonusGlow.Get(), -360, kLoop, Turn::Full).SetEase(Ease::Linear));
    }
    if (BonusStars)
        for (int i = 0; i < BonusStars->ChildCount(); ++i) {
            Node* star = BonusStars->Child(i).Get();
            star->SetScale(0.3f);
            for (float t = kStagger * static_cast<float>(i); t < kLoop; t += kTwinkle) {
                m_seqBonus.Insert(t, Tween::Scale(star, 1.f, 0.5f).SetEase(Ease::OutBack));
                m_seqBonus.Insert(t + 0.5f, Tween::Scale(star, 0.3f, 0.7f).SetEase(Ease::InQuad));
            }
        }
}

// ---- Playing a batch of marks back

void uie_TownBingo_Play::playResults(const std::vector<std::shared_ptr<CBingoMarkResult>>& batch) {
    if (m_seq.IsActive()) m_seq.Complete(true);
    uie_TownBingo_Board* board = m_main ? m_main->Board() : nullptr;
    if (!board) return;
    int marked = 0, batchLines = 0;
    std::set<const CBingoPattern*> batchPatterns;
    bool clearInBatch = false, finishInBatch = false;
    for (const auto& result : batch) {
        if (result->Cell >= 0 && result->Cell < 32) marked |= 1 << result->Cell;
        for (const int line : result->Lines) batchLines |= 1 << line;
        for (const CBingoPattern* pattern : result->Patterns) batchPatterns.insert(pattern);
        clearInBatch = clearInBatch || result->StageClear;
        finishInBatch = finishInBatch || result->Finish;
    }
    m_bPlaying = true;
    m_bClearInPlay = clearInBatch;
    if (!m_bHoldRewards) {
        int patternBits = 0;
        const auto& list = m_main->BoardPatterns();
        for (size_t p = 0; p < list.size(); ++p)
            if (batchPatterns.contains(list[p])) patternBits |= 1 << p;
        m_nHeldLineGot = m_nHeldLineStart = CountBits(board->LineBits() & ~batchLines);
        m_nHeldPattern = board->PatternBits() & ~patternBits;
        m_bHeldClear = m_main->IsStageClear() && !clearInBatch;
        m_nHeldPassed = clearInBatch ? std::max(0, m_main->PassedStage() - 1) : m_main->PassedStage();
        m_bHeldFinish = m_main->IsFinished() && !finishInBatch;
        m_bHoldRewards = true;
    }
    m_nShownMark = board->MarkBits() & ~marked;
    m_nShownLine = board->LineBits() & ~batchLines;
    refreshCells();
    refreshStageProgress();
    Show(BlockPanel.Get(), true);
    m_batch = batch;
    m_bBatchClear = clearInBatch;
    m_bBatchFinish = finishInBatch;

    m_seq = Tween::Sequence(this);
    const int n = std::max(1, static_cast<int>(batch.size()));
    const float step = std::min(MARK_STEP, 1.12f / static_cast<float>(n < 2 ? 1 : n));
    float t = 0, end = 0;
    int slot = -1;
    for (const auto& result : batch) {
        ++slot;
        if (result->Cell < 0 || result->Cell >= static_cast<int>(m_listCell.size())) continue;
        const Ref<uie_TownBingo_Cell> cell = m_listCell[result->Cell];
        const int bit = 1 << result->Cell;
        m_seq.InsertCallback(t, this, [this, slot, cell] { flyBall(slot, *cell); });
        m_seq.InsertCallback(t + FLY_TIME, this, [this, slot, cell, bit] {
            hideFlight(slot);
            m_nShownMark |= bit;
            cell->PlayMark();
            if (m_main) m_main->PlaySound(SND_MARK);
        });
        float u = t + FLY_TIME;
        if (!result->Lines.empty()) {
            u += 0.08f;
            int lines = 0;
            size_t longest = 0;
            for (const int line : result->Lines) lines |= 1 << line;
            m_seq.InsertCallback(u, this, [this, lines] {
                m_nShownLine |= lines;
                if (m_main) m_main->PlaySound(SND_LINE);
                refreshStageProgress();
            });
            for (const int line : result->Lines) {
                const int dir = board->LineDir(line);
                const auto cells = board->GetLineCells(line);
                longest = std::max(longest, cells.size());
                for (size_t k = 0; k < cells.size(); ++k) {
                    if (cells[k] >= static_cast<int>(m_listCell.size())) continue;
                    const Ref<uie_TownBingo_Cell> star = m_listCell[cells[k]];
                    m_seq.InsertCallback(u + static_cast<float>(k) * STAR_STEP, this, [star, dir] {
                        star->PlayLine(dir);
                        star->PlayStar();
                    });
                }
            }
            u += static_cast<float>(longest) * STAR_STEP + 0.2f;
            const bool jackpot =
                std::ranges::any_of(result->ExtraLines, [](const auto& extra) { return extra.Jackpot; });
            if (jackpot)
                m_seq.InsertCallback(u, this, [this] {
                    if (m_main) m_main->PlaySound(SND_JACKPOT);
                });
        }
        if (!result->Patterns.empty()) {
            m_seq.InsertCallback(u, this, [this] {
                Refresh();
                if (m_main) m_main->PlaySound(SND_PATTERN);
            });
            u += 0.25f;
        }
        end = std::max(end, u);
        t += step;
    }
    m_seq.InsertCallback(end + 0.15f, this, [] {});
    m_seq.OnKill(this, [this] { afterPresentation(); });
}

void uie_TownBingo_Play::OnClickSkip() {
    if (m_seq.IsActive()) m_seq.Complete(true);
}

void uie_TownBingo_Play::flyBall(int slot, const uie_TownBingo_Cell& cell) {
    if (!FlyGroup || FlyGroup->ChildCount() == 0 || !NextBallImage || !cell.BallRect()) return;
    while (FlyGroup->ChildCount() <= slot) FlyGroup->Child(0)->Clone(FlyGroup.Get());
    Node& ball = *FlyGroup->Child(slot);
    if (const auto image = ball.GetComponent<Image>()) image->SetSprite(cell.BallSpriteOf(cell.Num()));
    if (const auto number = ball.GetComponentInChildren<Label>(Inactive::Include)) {
        number->SetText(std::to_string(cell.Num()));
        number->SetColor(cell.BallNumColorOf(cell.Num()));
    }
    ball.SetActive(true);
    Tween::KillAll(&ball);
    const Node& from = *NextBallImage->GetNode();
    const Node& to = *cell.BallRect();
    ball.SetPosition(from.LocalToWorld(from.LocalRect().Center()));
    ball.SetSizeDelta(from.Size());
    ball.SetScale(1);
    Tween::Move(&ball, to.LocalToWorld(to.LocalRect().Center()), FLY_TIME).SetEase(Ease::InOutQuad);
    Tween::SizeDelta(&ball, to.Size(), FLY_TIME).SetEase(Ease::InOutQuad);
    Tween::Scale(&ball, 1.2f, FLY_TIME / 2).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
}

void uie_TownBingo_Play::hideFlight(int slot) {
    if (!FlyGroup || slot < 0 || slot >= FlyGroup->ChildCount()) return;
    Node* ball = FlyGroup->Child(slot).Get();
    Tween::KillAll(ball);
    ball->SetActive(false);
}

void uie_TownBingo_Play::hideFlights() {
    if (FlyGroup)
        for (int slot = 0; slot < FlyGroup->ChildCount(); ++slot) hideFlight(slot);
}

void uie_TownBingo_Play::afterPresentation() {
    m_bPlaying = false;
    hideFlights();
    Show(BlockPanel.Get(), false);
    Refresh();
    if (!isVisible()) return;
    // The payout waits for the gauge to reach the batch's value, 3 s at most.
    StartRoutine([this]() -> Routine {
        const double until = Time::Now() + 3;
        while (StageFill && Tween::IsTweening(StageFill.Get()) && Time::Now() < until) co_await NextFrame();
        payBatch();
    });
}

void uie_TownBingo_Play::payBatch() {
    std::vector<CBingoRewardSrc> sources;
    for (const auto& result : m_batch) sources.insert(sources.end(), result->Sources.begin(), result->Sources.end());
    const bool clear = m_bBatchClear, finish = m_bBatchFinish;
    auto done = [this, clear, finish] {
        m_bHoldRewards = false;
        if (!isVisible()) return;
        Refresh();
        if (clear) openStageClear(finish);
    };
    if (!m_main) return;
    m_main->PayHeldRewards(
        Owned(this, done), &sources, [this](const CBingoRewardSrc& source) { return rewardFrom(source); },
        [this](const CBingoRewardSrc& source) { return rewardCue(source); }, 0.25f);
}

Vec2 uie_TownBingo_Play::rewardFrom(const CBingoRewardSrc& source) {
    Node* from = nullptr;
    switch (source.From) {
        case EBingoRewardFrom::Line:
            if (LineRewardGroup && source.No >= 1 && source.No <= LineRewardGroup->ChildCount())
                from = LineRewardGroup->Child(source.No - 1).Get();
            break;
        case EBingoRewardFrom::Extra: from = ExtraColumn ? ExtraColumn.Get() : LineColumn.Get(); break;
        case EBingoRewardFrom::Pattern:
            if (const auto it = m_dicPatternSlot.find(source.Pattern); it != m_dicPatternSlot.end())
                from = it->second.Get();
            break;
        case EBingoRewardFrom::Stage:
            if (m_main && m_main->IsBonusBoard()) {
                if (StageRewardGroup && StageRewardGroup->ChildCount() > 0) from = StageRewardGroup->Child(0).Get();
            } else if (const auto it = m_dicStageNode.find(source.No); it != m_dicStageNode.end()) {
                from = it->second.Get();
            }
            break;
        case EBingoRewardFrom::FinishBox: from = FinishBoxImage ? FinishBoxImage->GetNode() : nullptr; break;
    }
    return from ? from->Position() : Vec2();
}

std::function<void()> uie_TownBingo_Play::rewardCue(const CBingoRewardSrc& source) {
    return Owned(this, [this, source] {
        if (!isVisible() || !m_bHoldRewards || !m_main) return;
        Node* tick = nullptr;
        switch (source.From) {
            case EBingoRewardFrom::Line:
                m_nHeldLineGot = std::max(m_nHeldLineGot, source.No);
                if (LineRewardGroup && source.No >= 1 && source.No <= LineRewardGroup->ChildCount())
                    tick = LineRewardGroup->Child(source.No - 1).Get();
                break;
            case EBingoRewardFrom::Extra:
                ++m_nHeldLineGot;
                m_nHeldLineStart = std::max(m_nHeldLineStart, m_nHeldLineGot);
                tick = ExtraColumn.Get();
                break;
            case EBingoRewardFrom::Pattern: {
                const auto& list = m_main->BoardPatterns();
                for (size_t p = 0; p < list.size(); ++p)
                    if (list[p] == source.Pattern) m_nHeldPattern |= 1 << p;
                if (const auto it = m_dicPatternSlot.find(source.Pattern); it != m_dicPatternSlot.end())
                    tick = it->second.Get();
                break;
            }
            case EBingoRewardFrom::Stage:
                m_bHeldClear = true;
                m_nHeldPassed = std::max(m_nHeldPassed, source.No);
                if (const auto it = m_dicStageNode.find(source.No); it != m_dicStageNode.end()) tick = it->second.Get();
                break;
            case EBingoRewardFrom::FinishBox:
                m_bHeldFinish = true;
                tick = FinishBoxCheck.Get();
                break;
        }
        refreshStageProgress();
        refreshRewards();
        popCheck(tick);
    });
}

void uie_TownBingo_Play::popCheck(Node* target) {
    if (!target) return;
    if (const auto slot = target->GetComponentInChildren<nvUIEventSlotItem>(Inactive::Include)) {
        slot->PlayCheck(CHECK_POP_FROM, CHECK_POP_TIME);
        return;
    }
    Tween::CompleteAll(target);
    const Vec2 scale = target->Scale();
    target->SetScale(scale * CHECK_POP_FROM);
    Tween::Scale(target, scale, CHECK_POP_TIME).SetEase(Ease::OutQuad);
}

void uie_TownBingo_Play::openStageClear(bool finish) {
    if (!m_main) return;
    m_main->PlaySound(finish ? SND_FINISH : SND_CLEAR);
    auto repeatStep = [this] {
        if (m_main && m_main->CanRestart()) openRepeat();
    };
    auto finishStep = [this, finish, repeatStep] {
        const auto popup =
            finish && m_main ? m_main->InstantiateUI<uie_TownBingo_Finish>(FinishUI, m_main->GetNode()) : nullptr;
        if (!popup) return repeatStep();
        popup->Open(m_main, Owned(this, [this, repeatStep] {
                        Refresh();
                        repeatStep();
                    }));
    };
    const auto popup = m_main->InstantiateUI<uie_TownBingo_StageClear>(StageClearUI, m_main->GetNode());
    if (!popup) return finishStep();
    popup->Open(m_main, Owned(this, [this] { GoNextBoard(); }), Owned(this, finishStep));
}
