#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "game/events/common/windows/nvUIEventPlay.h"
#include "game/events/roadrace/RoadRaceRules.h"

class Label;
class nvGauge;
class EventRewardBox;
class GradientEffect;
class uie_RoadBlock;
class uie_RoadPlayer;

/// The road race's window: the wheel and its multiplier, the road that scrolls under the walker, and the strip of
/// boxes. A spin is paid and saved within the tap; the wheel and the walker only show what is saved.
class uie_RoadEvent : public nvUIEventPlay {
public:
    static void Describe(Schema<uie_RoadEvent>& schema);
    static inline Ref<uie_RoadEvent> inst;
    static constexpr const char* kMultipleTable = "uie_road_roulette_multiple";
    static constexpr const char* kRouletteTable = "roadevent_roulette";
    static constexpr int kSegments = 12;
    /// Blocks laid beyond those that fit the track, so a long move never runs out of blocks.
    static constexpr int EXTRA_BLOCK_COUNT = 8;

    void UIEvent_Create() override;
    void UIEvent_Open() override;
    bool UIEvent_CanClose() override { return !IsBusy(); }
    void UIEvent_Close() override;

    void OnClickSpin();
    void OnClickMultiple();
    /// Developer control: a free move of n blocks times the multiplier, nothing spent or saved beyond the move.
    void OnClickTestBlockMoveDown(int n);
    /// Developer control: a flight of n blocks times the multiplier, saved as a spin's.
    void OnClickTestFlyMove(int n);
    /// Developer control: the walker stands ten blocks below the road's end.
    void OnClickTestJumpToEnd();
    /// Developer control: the walker stands n blocks below the road's end, saved; the boxes below it show earned.
    void SetTestPosition(int n);
    /// Developer control: the big-jump banner alone, with no move after it.
    void OnClickTestMegaJumpTextEffect();
    /// Developer control: a spin that stops on the largest segment, saved as a spin's, with nothing spent.
    void OnClickTestMaxRoulette();

    bool IsBusy() const {
        return onMovingAnim || playerMoving || onSerem || isSpinning || isMegaTextPlaying || waitForMove;
    }
    /// Whether the wheel has stopped and its result shows before the walker moves.
    bool IsWaitingForMove() const { return waitForMove; }
    /// Whether the big-jump banner of the largest segment plays; the walker waits for it.
    bool IsMegaTextPlaying() const { return isMegaTextPlaying; }
    /// Whether the wheel glows for a flight.
    bool IsSpinMaxEffectOn() const { return _Particle_50_Spin && _Particle_50_Spin->ActiveSelf(); }
    int Progress() const { return curPlayerProgress; }
    int MultipleRatio() const;
    const RoadRaceRules* Rules() const { return m_rules.get(); }
    /// How many block nodes the track has made since the window was created.
    int BlocksMade() const { return m_blocksMade; }
    /// Whether a climb or a flight is on its way.
    bool IsMoving() const { return onMovingAnim; }
    bool IsFlying() const { return onFly; }
    /// A looping sound of the road's own folder, in place of the one that plays; every landing stops it.
    void PlayLoopSound(const std::string& name, float volume);
    void StopLoopSound();
    /// The boxes of the strip along the gauge, in road order.
    const std::vector<Ref<EventRewardBox>>& RewardBoxes() const { return rewardBoxList; }
    /// The key of the looping sound that plays, empty when none does.
    const std::string& LoopSoundKey() const { return _currentLoopSoundKey; }
    /// Whether the road is scrolling under the walker this frame.
    bool IsScrolling() const { return !blockMoveComplete || onFly; }
    /// The track, which holds the blocks, the layers and the walker.
    Node* Track() const { return _track.Get(); }
    const uie_RoadPlayer* Walker() const { return m_walker.Get(); }
    /// Where the two background layers stand now.
    float MiddleLayerY() const;
    float FarLayerY() const;

private:
    struct Block {
        Ref<Node> node;
        Ref<uie_RoadBlock> view;
        int index = 0;
    };

    void ChooseRoad();
    void LoadMultipliers();
    void SpawnBlocks();
    void InitBlock(Block& block, int index);
    void RecycleBlocks();
    /// Blocks at or below that index show no reward.
    void DisableImageUnderIndex(int index);
    void PlaceTrack(float offset);
    void SetGauge();
    /// The strip of boxes along the gauge, one for each box of the road, the last two larger.
    void InitRewardBox();
    /// Marks the boxes at or below the progress earned, and starts their idle effect again.
    void SetRewardBox(int progress);
    void ResetRewardBox();
    /// While the window shows: every five seconds the boxes still ahead shine, or hop one after another.
    Routine RewardBoxEffectRoutine();
    void SetMultipleButton();
    void SetSegments();
    void MovePlayerUp(int moveCount, bool fly);
    static int MaxSegment();
    /// Turns the wheel onto the segment, snaps it to its centre and then starts the move that the spin saved.
    void TurnWheel(int segment);
    /// The big-jump banner: its text and star pop in, hold, and the banner flattens and closes.
    Routine MegaJumpText();
    void StopMegaJumpTextRoutine();
    /// The wheel's glow while the walker flies.
    void SetSpinMaxEffect(bool on);
    /// The climb: the move in chunks of the multiplier, each cut at the boxes on its way.
    Routine RunClimbByChunks(int totalMoveCount, int startProgress, float durationForOneLoop);
    Routine PlayerClimbRoutine(int startProgress, int amount, float duration, int fixedMultipleRatio);
    /// One scroll of the road and both layers by n blocks, in that time.
    Routine MoveBlocksAndBackground(float duration, int blocks);
    /// The walker's jump onto a block (or its landing after a flight), and what it takes there.
    Routine SetPlayerPosRoutine(int progress, bool earnReward, bool afterFly, int multipleRatio);
    void PlaceWalkerAt(int progress);
    /// The flight: the walker takes off, the blocks slide out and the road runs under it, chunk by chunk.
    Routine PlayerFlyRoutine(int startProgress, int amount, float duration, int chunkSize);
    Routine PlayerJumpFly();
    /// Slides the blocks out (or back) and scrolls the road by chunk blocks, in that time.
    Routine ToggleBlockVisibility(bool hide, float duration, int chunkSize);
    Routine WaitCeremony();
    /// Pays the landing reward of the block the move ended on, and waits for its ceremony.
    Routine PayLandingRoutine(int index);
    void StartFlyShakeEffect(float strength, float duration);
    void StopFlyShakeEffect();
    void LandEffectsOff();
    void SetBackGround();
    float LayerStep(const Ref<Node>& layer, float ratio) const;
    Block* FindBlockByIndex(int index);
    float BlockHomeX(int index) const;
    Routine Ending();
    Routine PlayEndingSequence();
    void OnAllClearEvent();
    void OpenCeremony(const nvItemPtr& item);
    void OpenCeremonyList(const Items& items);

    Ref<Node> _track, _road, _roadPlayer, _wheelRect, _finalMark;
    Ref<Node> _playerFlyTargetTrans, _middleBackGroundRect, _farBackGroundRect;
    /// Where a box reached and its popup go over the walker, and where the box flies: toward the strip.
    Ref<Node> _rewardFlightParent, _rewardBoxTarget;
    Ref<Node> _megaTextParentTrans, _megaText1, _star_CenterObj, _Particle_50_Spin;
    float _megaTextHold = 1.2f, _megaTextDisapear1 = 0.15f, _megaTextDisapear2 = 0.15f;
    bool isMegaTextPlaying = false;
    RoutineHandle megaTextCoroutine;
    /// The pause between a normal stop and the walker's move.
    float _rouletteEndTimeDelayMove = 1;
    bool waitForMove = false;
    RoutineHandle waitForMoveCoroutine;
    std::vector<Ref<Node>> _shakeTransListWhenFly;
    Ref<uie_RoadPlayer> m_walker;
    Ref<Label> _itemText, _multipleText, _boxText, _progressText;
    Ref<nvGauge> _gauge;
    Ref<Node> _rewardBoxParentTrans;
    float _firstLastRewardBoxSize = 1.25f, _secondLastRewardBoxSize = 1.1f;
    std::vector<Ref<EventRewardBox>> rewardBoxList;
    RoutineHandle rewardBoxEffectCoroutine;
    int refRewardItem = 0;
    std::vector<Ref<Label>> _segmentTexts;
    std::vector<int> _segmentBase;
    std::vector<int> _segmentFly;
    float _blockAddYPos = 120;
    float _blockSpawnXPos = 90;
    float _blockSpawnYPos = 70;
    float _spinTime = 2;
    float _stepTime = 0.28f;
    float _flyStartY = -100, _flyEndY = 100, _flyRiseDuration = 1;
    /// How far a block slides sideways out of the flight's way.
    float _blockHideXAmount = 300;
    float middleBackGroundSlideRatio = 0.5f, farBackGroundSlideRatio = 0.25f;
    float _rewardPopupDelay = 1;
    float _endingAnimStartDelay = 1, _jumpUp2ToUpDuration = 0.3f;
    /// Seconds on the podium before the celebration, and of the celebration.
    float _endingDelayAfterOnBox = 1, _endingAnimDuration = 3;
    std::string _endingRigKey = "happy";
    static constexpr float _playerMoveClampFor15x_ = 0.4f;

    std::optional<CRoadEventManager> m_tables;
    int m_theme = -1;
    std::unique_ptr<RoadRaceSave> m_save;
    std::unique_ptr<RoadRaceRules> m_rules;
    std::vector<int> listMultipleRatio;
    std::vector<std::string> listBGCol_Upper, listBGCol_Lower;
    Ref<GradientEffect> _backGroundColor;
    int curSelectedIndex = 0;
    std::vector<Block> m_blocks;
    int curBlockSpawnIndex = 0;
    int curPlayerProgress = 0;
    /// The block the walker stands on: blocks up to it show nothing more.
    int m_standIndex = 0;
    int totalMoveToCount = 0;
    int m_nSavedMoveCount = 0;
    int m_blocksMade = 0;
    float m_trackOffset = 0;
    float m_wheelAngle = 0;
    bool isBlockSpawn = false;
    bool onMovingAnim = false, playerMoving = false, onSerem = false, isSpinning = false;
    bool m_ceremonyOpen = false;
    bool isLastOfChunks = false, blockMoveComplete = true, onFly = false, blockHided = false;
    std::vector<Tween> shakeTweens;
    std::string _currentLoopSoundKey;
    std::vector<Vec2> m_shakeHomes;
    RoutineHandle playerClimbCoroutine, playerFlyCoroutine;
};
