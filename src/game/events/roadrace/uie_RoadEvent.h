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
    void OnClickTestFly(int n);

    bool IsBusy() const { return onMovingAnim || playerMoving || onSerem || isSpinning; }
    int Progress() const { return curPlayerProgress; }
    int MultipleRatio() const;
    const RoadRaceRules* Rules() const { return m_rules.get(); }
    /// How many block nodes the track has made since the window was created.
    int BlocksMade() const { return m_blocksMade; }
    /// Whether a climb or a flight is on its way.
    bool IsMoving() const { return onMovingAnim; }
    bool IsFlying() const { return onFly; }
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
        int index = 0;
    };

    void ChooseRoad();
    void LoadMultipliers();
    void SpawnBlocks();
    void InitBlock(Block& block, int index);
    void RecycleBlocks();
    void PlaceTrack(float offset);
    void SetGauge();
    void SetMultipleButton();
    void SetSegments();
    void MovePlayerUp(int moveCount, bool fly);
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
    std::vector<Ref<Node>> _shakeTransListWhenFly;
    Ref<uie_RoadPlayer> m_walker;
    Ref<Label> _itemText, _multipleText, _boxText, _progressText;
    Ref<nvGauge> _gauge;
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
    float _rewardPopupDelay = 0.3f;
    float _endingAnimStartDelay = 1, _jumpUp2ToUpDuration = 0.3f;
    std::string _endingRigKey = "happy";
    static constexpr float _playerMoveClampFor15x_ = 0.4f;

    std::optional<CRoadEventManager> m_tables;
    int m_theme = -1;
    std::unique_ptr<RoadRaceSave> m_save;
    std::unique_ptr<RoadRaceRules> m_rules;
    std::vector<int> listMultipleRatio;
    int curSelectedIndex = 0;
    std::vector<Block> m_blocks;
    int curBlockSpawnIndex = 0;
    int curPlayerProgress = 0;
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
    std::vector<Vec2> m_shakeHomes;
    RoutineHandle playerClimbCoroutine, playerFlyCoroutine;
};
