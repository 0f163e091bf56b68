#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "game/events/common/windows/nvUIEventPlay.h"
#include "game/events/townbingo/uie_TownBingo_Main.h"

class Image;
class Label;
class nvGauge;
class nvUIEventSlotItem;
class uie_TownBingo_Cell;
class uie_TownBingo_StageClear;
class uie_TownBingo_Finish;
class Graphic;
class uie_btn_detail;

/// A graphic that takes another colour on a bonus board.
struct CBonusTint {
    Ref<Graphic> Target;
    Color Bonus;
};

/// The town bingo's window: the board, the next ball, the balls held, the stage and its gauge, and the rewards the
/// board still pays. It draws what the event main holds and hands it every tap; after a mark it plays the batch back,
/// then pays what the batch earned from where it was earned, and leads on to the stage-clear and finish panels.
class uie_TownBingo_Play : public nvUIEventPlay {
public:
    static void Describe(Schema<uie_TownBingo_Play>& schema);

    static constexpr float PLATE_PAD = 8;
    static constexpr float MARK_STEP = 0.12f;
    static constexpr float FLY_TIME = 0.28f;
    static constexpr float STAR_STEP = 0.05f;
    static constexpr float ROLL_TIME = 0.6f;
    static constexpr int ROLL_TICKS = 10;
    static constexpr float CHECK_POP_FROM = 1.5f;
    static constexpr float CHECK_POP_TIME = 0.25f;
    static constexpr const char* SND_ROLL_TICK = "roll_tick";
    static constexpr const char* SND_ROLL_STOP = "roll_stop";
    static constexpr const char* SND_MARK = "ball_mark";
    static constexpr const char* SND_LINE = "line";
    static constexpr const char* SND_PATTERN = "pattern";
    static constexpr const char* SND_JACKPOT = "jackpot";
    static constexpr const char* SND_CLEAR = "Clear";
    static constexpr const char* SND_FINISH = "finish";
    static constexpr const char* SND_NO_BALL = "no_ball";

    void UIEvent_Create() override;
    void UIEvent_Open() override;
    void UIEvent_Close() override;

    void Refresh();
    void OnClickCell(int cell);
    void OnClickAuto();
    void OnClickNextBoard();
    void OnClickNextConfirm();
    void OnClickNextCancel();
    void OnClickRepeatBonus();
    void OnClickRepeatRestart();
    void OnClickRepeatClose();
    void OnClickSkip();
    void OnClickGetBall();
    void OnClickRewardList();
    void OnClickExtraLine();
    void GoNextBoard();
    void openRepeat();
    bool IsLocked() const;
    /// The running presentation, for tests and the benchmark.
    bool IsPresenting() const { return m_bPlaying; }
    uie_TownBingo_Main* BingoMain() const { return m_main; }
    uie_TownBingo_Cell* BallPalette() const;

    // What the scene sets.
    Ref<Label> StageText, BallText, NextNumText, NoBallText, StatusText, ExtraTitle, RepeatText;
    Ref<nvGauge> StageGauge;
    Ref<Node> StageFill, StageNodeGroup, BoardGrid, BoardPlate, NextBallGroup, AutoButton, NextBoardButton,
        NextBoardHand, GetBallButton, NextHint, LineColumn, LineRewardGroup, StageColumn, StageRewardGroup, ExtraColumn,
        PatternColumn, PatternGroup, NextConfirmPanel, RepeatPanel, RepeatBonusButton, BlockPanel, FinishBox,
        FinishBoxCheck, BonusGlow;
    /// What a bonus board recolours, each with its colour there; the stars that twinkle around it.
    std::vector<Ref<Graphic>> BonusTintTargets;
    std::vector<Color> BonusTintColors;
    Ref<Node> BonusStars;
    /// The balls in flight from the next ball to their cells; the first child, an image with a text, is copied.
    Ref<Node> FlyGroup;
    Ref<Image> NextBallImage, NextGlow, FinishBoxImage;
    /// What the finish box holds: the last stage's reward and the round's final reward.
    Ref<uie_btn_detail> FinishBoxInfo;
    Prefab StageClearUI, FinishUI, RewardListUI;

private:
    void buildBoard();
    void refreshCells();
    void setNextBall(int num);
    void drawNextBall(int num);
    void rollNext();
    void revealNext();
    void setNextBoardAttention(bool on);
    void refreshStageProgress();
    void setStageGauge(float rate);
    void refreshRewards();
    void applyBonusLook(bool bonus);
    void fillSlots(Node* parent, const std::vector<nvItemPtr>& items, const std::function<bool(int)>& checked);
    std::vector<nvItemPtr> filterItems(const std::vector<nvItemPtr>& items) const;
    std::string keepWords(const std::string& text) const;

    void playResults(const std::vector<std::shared_ptr<CBingoMarkResult>>& batch);
    void afterPresentation();
    void flyBall(int slot, const uie_TownBingo_Cell& cell);
    void hideFlight(int slot);
    void hideFlights();
    void payBatch();
    Vec2 rewardFrom(const CBingoRewardSrc& source);
    std::function<void()> rewardCue(const CBingoRewardSrc& source);
    void popCheck(Node* target);
    void openStageClear(bool finish);

    uie_TownBingo_Main* m_main = nullptr;
    std::vector<Ref<uie_TownBingo_Cell>> m_listCell;
    int m_nBuiltSeed = -1;
    /// A cell's side and its numbers' sizes as the screen lays the grid out, five a line; 0 until the first board.
    float m_fScreenCell = 0, m_fNumSize = 0, m_fBallNumSize = 0;
    Tween m_seq, m_seqRoll, m_seqSquash;
    bool m_bPlaying = false;
    int m_nShownMark = 0, m_nShownLine = 0;
    bool m_bClearInPlay = false;
    bool m_bHoldRewards = false;
    int m_nHeldLineStart = 0, m_nHeldLineGot = 0, m_nHeldPattern = 0;
    bool m_bHeldClear = false;
    int m_nHeldPassed = 0;
    bool m_bHeldFinish = false;
    bool m_bGaugeShown = false;
    std::map<int, Ref<Node>> m_dicStageNode;
    std::map<const CBingoPattern*, Ref<Node>> m_dicPatternSlot;
    int m_nShownNext = -1;
    bool m_bRolling = false;
    int m_nBonusLook = -1;
    std::vector<CBonusTint> BonusTints;
    std::vector<Color> m_listTintBase;
    Tween m_seqBonus;
    // The batch being shown.
    std::vector<std::shared_ptr<CBingoMarkResult>> m_batch;
    bool m_bBatchClear = false, m_bBatchFinish = false;
};
