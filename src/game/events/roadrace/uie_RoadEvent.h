#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/events/common/windows/nvUIEventPlay.h"
#include "game/events/roadrace/RoadRaceRules.h"

class Label;
class nvGauge;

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

    bool IsBusy() const { return onMovingAnim || playerMoving || onSerem || isSpinning; }
    int Progress() const { return curPlayerProgress; }
    int MultipleRatio() const;
    const RoadRaceRules* Rules() const { return m_rules.get(); }
    /// How many block nodes the track has made since the window was created.
    int BlocksMade() const { return m_blocksMade; }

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
    Routine Climb(int moveCount, bool fly);
    Routine Ending();
    void OnAllClearEvent();
    void OpenCeremony(const nvItemPtr& item);
    void OpenCeremonyList(const Items& items);

    Ref<Node> _track, _road, _roadPlayer, _wheelRect, _finalMark;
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
};
