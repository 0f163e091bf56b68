#include "game/events/roadrace/uie_RoadEvent.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/animation/Tween.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/roadrace/uie_RoadEvent_Main.h"
#include "game/events/roadrace/uie_RoadPlayer.h"
#include "game/player/Player/Player.h"

REGISTER_COMPONENT(uie_RoadEvent, nvUIEventPlay);

namespace {
/// The wheel's twelve segments: the blocks each moves at multiplier 1, and which of them fly.
constexpr int kSegmentBase[uie_RoadEvent::kSegments] = {1, 2, 3, 4, 5, 6, 8, 10, 20, 50, 2, 3};
constexpr bool kSegmentFly[uie_RoadEvent::kSegments] = {false, false, false, false, false, false,
                                                        false, false, true,  true,  false, false};
constexpr float kSegmentDegrees = 360.0f / uie_RoadEvent::kSegments;
/// The walker stands on the fifth block from the bottom.
constexpr int kBlocksBelowWalker = 4;

/// Writes to the event's save dictionary.
class MainSave : public RoadRaceSave {
public:
    explicit MainSave(nvUIEventMain* main) : m_main(main) {}
    int GetInt(const std::string& key) const override { return m_main ? m_main->GetIntDB(key) : 0; }
    void SetInt(const std::string& key, int value) override {
        if (m_main) m_main->SetIntDB(key, value);
    }
    std::string GetString(const std::string& key) const override { return m_main ? m_main->GetStringDB(key) : ""; }
    void SetString(const std::string& key, const std::string& value) override {
        if (m_main) m_main->SetStringDB(key, value);
    }
    /// Writes the save to disk: what a tap spent, saved and paid survives a kill from here on.
    void Persist() override {
        if (const auto player = Player::inst()) player->Save(true);
    }

private:
    nvUIEventMain* m_main;
};
}  // namespace

void uie_RoadEvent::Describe(Schema<uie_RoadEvent>& schema) {
    schema.Field("_track", &uie_RoadEvent::_track)
        .Field("_road", &uie_RoadEvent::_road)
        .Field("_roadPlayer", &uie_RoadEvent::_roadPlayer)
        .Field("_wheelRect", &uie_RoadEvent::_wheelRect)
        .Field("_itemText", &uie_RoadEvent::_itemText)
        .Field("_multipleText", &uie_RoadEvent::_multipleText)
        .Field("_boxText", &uie_RoadEvent::_boxText)
        .Field("_gauge", &uie_RoadEvent::_gauge)
        .Field("_segmentTexts", &uie_RoadEvent::_segmentTexts)
        .Field("_blockAddYPos", &uie_RoadEvent::_blockAddYPos)
        .Field("_blockSpawnXPos", &uie_RoadEvent::_blockSpawnXPos)
        .Field("_blockSpawnYPos", &uie_RoadEvent::_blockSpawnYPos)
        .Field("_spinTime", &uie_RoadEvent::_spinTime)
        .Field("_stepTime", &uie_RoadEvent::_stepTime)
        .Field("_playerFlyTargetTrans", &uie_RoadEvent::_playerFlyTargetTrans)
        .Field("_middleBackGroundRect", &uie_RoadEvent::_middleBackGroundRect)
        .Field("_farBackGroundRect", &uie_RoadEvent::_farBackGroundRect)
        .Field("_shakeTransListWhenFly", &uie_RoadEvent::_shakeTransListWhenFly)
        .Field("_flyStartY", &uie_RoadEvent::_flyStartY)
        .Field("_flyEndY", &uie_RoadEvent::_flyEndY)
        .Field("_flyRiseDuration", &uie_RoadEvent::_flyRiseDuration)
        .Field("_blockHideXAmount", &uie_RoadEvent::_blockHideXAmount)
        .Field("middleBackGroundSlideRatio", &uie_RoadEvent::middleBackGroundSlideRatio)
        .Field("farBackGroundSlideRatio", &uie_RoadEvent::farBackGroundSlideRatio)
        .Field("_rewardPopupDelay", &uie_RoadEvent::_rewardPopupDelay)
        .Field("_endingAnimStartDelay", &uie_RoadEvent::_endingAnimStartDelay)
        .Field("_jumpUp2ToUpDuration", &uie_RoadEvent::_jumpUp2ToUpDuration)
        .Field("_endingRigKey", &uie_RoadEvent::_endingRigKey)
        .Handler("OnClickSpin", &uie_RoadEvent::OnClickSpin)
        .Handler("OnClickMultiple", &uie_RoadEvent::OnClickMultiple)
        .Handler("OnClickTestBlockMoveDown", &uie_RoadEvent::OnClickTestBlockMoveDown)
        .Handler("OnClickTestFly", &uie_RoadEvent::OnClickTestFly);
}

// ---- Opening and closing

void uie_RoadEvent::UIEvent_Create() {
    inst = this;
    m_walker = _roadPlayer->GetComponent<uie_RoadPlayer>();
    LoadMultipliers();
}

void uie_RoadEvent::LoadMultipliers() {
    listMultipleRatio.clear();
    const auto rivet = nvRivetMng::inst();
    if (rivet)
        for (const auto& [id, row] : rivet->GetObjectArray(kMultipleTable).Members()) {
            if (Strings::Split(row["bgcol"].AsString(), ':').size() < 2) continue;
            listMultipleRatio.push_back(std::max(1, row["multipleRatio"].AsInt()));
        }
    // Without a table a spin still costs one item and moves what it draws.
    if (listMultipleRatio.empty()) listMultipleRatio.push_back(1);
}

void uie_RoadEvent::ChooseRoad() {
    // The road follows the run: a new run (or a repeat) moves the counter on, and the window chooses again, so that
    // the progress is never applied to another week's road.
    const int theme = emain ? emain->GetIntDB(RoadKey::Theme) : 0;
    if (m_rules && theme == m_theme) return;
    if (!m_tables) m_tables = CRoadEventManager::FromRivet();
    m_theme = theme;
    m_save = std::make_unique<MainSave>(emain);
    m_rules = std::make_unique<RoadRaceRules>(
        m_tables->GetCurEvent(theme), *m_save,
        RoadRacePayer{.Pay = [this](const nvItemPtr& item) { OpenCeremony(item); },
                      .PayList = [this](const Items& items) { OpenCeremonyList(items); },
                      .Log =
                          [](const std::string& code, const std::string& text) {
                              if (const auto center = nvUIEventCenter::inst()) center->SendLog(code, text);
                          }});
    totalMoveToCount = m_rules->TotalMoveToCount();
    isBlockSpawn = false;
}

void uie_RoadEvent::UIEvent_Open() {
    if (!emain) return;
    onMovingAnim = playerMoving = onSerem = isSpinning = m_ceremonyOpen = onFly = blockHided = false;
    blockMoveComplete = true;
    StopFlyShakeEffect();
    ChooseRoad();
    emain->OnChangeItem.Unsubscribe(this);
    emain->OnChangeItem.Subscribe(this, [this](int, int) { _itemText->SetText(std::to_string(emain->GetItem())); });
    _itemText->SetText(std::to_string(emain->GetItem()));
    curPlayerProgress = m_rules->GetRoadProgress();
    // What an interruption left unpaid is paid before anything is laid out.
    const bool resumeEnding = m_rules->RecoverAtOpening();
    m_save->Persist();
    curSelectedIndex = 0;
    SetMultipleButton();
    if (!isBlockSpawn) SpawnBlocks();
    PlaceWalkerAt(curPlayerProgress);
    m_walker->ResetToIdle();
    SetBackGround();
    SetGauge();
    if (resumeEnding) {
        StartRoutine([this]() -> Routine { co_await Ending(); });
    } else if (totalMoveToCount > 0 && curPlayerProgress >= totalMoveToCount) {
        OnAllClearEvent();
    }
}

void uie_RoadEvent::UIEvent_Close() {
    if (!emain) return;
    emain->OnChangeItem.Unsubscribe(this);
    emain->UIEvent_Info();
    if (emain->IsFinish()) Finish();
}

// ---- The multiplier and the wheel

int uie_RoadEvent::MultipleRatio() const {
    return listMultipleRatio[curSelectedIndex % static_cast<int>(listMultipleRatio.size())];
}

void uie_RoadEvent::SetMultipleButton() {
    _multipleText->SetText(Format("X{0}", MultipleRatio()));
    SetSegments();
}

void uie_RoadEvent::SetSegments() {
    for (int i = 0; i < kSegments && i < static_cast<int>(_segmentTexts.size()); ++i) {
        const Ref<Label>& text = _segmentTexts[i];
        const std::string count = std::to_string(kSegmentBase[i] * MultipleRatio());
        if (text->Text() == count) continue;
        text->SetText(count);
        Tween::KillAll(text->GetNode());
        text->GetNode()->SetScale(Vec2(0.2f, 0.2f));
        Tween::Scale(text->GetNode(), 1.0f, 0.5f).SetEase(Ease::OutBack);
    }
}

void uie_RoadEvent::OnClickMultiple() {
    if (IsBusy()) return;
    curSelectedIndex = (curSelectedIndex + 1) % static_cast<int>(listMultipleRatio.size());
    if (emain) emain->PlaySound(Format("RoadEventMultipleButton{0}", curSelectedIndex));
    SetMultipleButton();
    for (Block& block : m_blocks) InitBlock(block, block.index);
}

void uie_RoadEvent::OnClickSpin() {
    if (!emain || !m_rules || IsBusy()) return;
    if (emain->OpenFinishIfExpired()) return;
    if (totalMoveToCount <= 0 || curPlayerProgress >= totalMoveToCount) return;
    const int ratio = MultipleRatio();
    if (emain->GetItem() < ratio) {
        Tween::CompleteAll(_itemText->GetNode());
        Tween::PunchScale(_itemText->GetNode(), Vec2(0.3f, 0.3f), 0.4f);
        return;
    }
    // Draw the segment first: a result that no segment carries spends nothing.
    const auto rivet = nvRivetMng::inst();
    const nvProbabilityItemPtr drawn = rivet ? rivet->GetProbability(kRouletteTable, -1) : nullptr;
    if (!drawn || !drawn->xItem) return;
    const int base = nvInteger::Parse(drawn->xItem->xID.AsString());
    std::vector<int> matches;
    for (int i = 0; i < kSegments; ++i)
        if (kSegmentBase[i] == base) matches.push_back(i);
    if (matches.empty()) {
        Log::Error("[RoadRace] The wheel has no segment of {} blocks", base);
        return;
    }
    const int segment = matches[static_cast<size_t>(std::rand()) % matches.size()];
    // Paid and saved within the tap, before the wheel turns.
    if (!emain->UseItem(ratio, true)) return;
    m_nSavedMoveCount = m_rules->SaveRouletteMove(base * ratio, ratio);
    m_save->Persist();
    isSpinning = true;
    emain->PlaySound("RoadEventRouletteSpin");
    const int turns = 5 + std::rand() % 5;
    const float jitter = static_cast<float>(std::rand() % 2801 - 1400) / 100.0f;
    // The segment sits at its angle; turning the wheel back by that angle brings it under the pointer.
    const float target = m_wheelAngle - std::fmod(m_wheelAngle, 360.0f) - static_cast<float>(turns) * 360.0f -
                         static_cast<float>(segment) * kSegmentDegrees;
    m_wheelAngle = target;
    Tween::Rotate(_wheelRect.Get(), target + jitter, _spinTime, Turn::Full)
        .SetEase(Ease::OutCubic)
        .OnComplete(this, [this, target, segment] {
            emain->PlaySound("RoadEventRouletteStop");
            Tween::Rotate(_wheelRect.Get(), target, 0.3f, Turn::Shortest)
                .SetEase(Ease::OutBack)
                .OnComplete(this, [this, segment] {
                    isSpinning = false;
                    MovePlayerUp(m_nSavedMoveCount, kSegmentFly[segment]);
                });
        });
}

void uie_RoadEvent::OnClickTestBlockMoveDown(int n) {
    if (!m_rules || IsBusy()) return;
    // Saved as a spin's move is, so that a kill during it behaves as after a spin.
    m_nSavedMoveCount = m_rules->SaveRouletteMove(n * MultipleRatio(), MultipleRatio());
    m_save->Persist();
    MovePlayerUp(m_nSavedMoveCount, false);
}

void uie_RoadEvent::OnClickTestFly(int n) {
    if (!m_rules || IsBusy()) return;
    m_nSavedMoveCount = m_rules->SaveRouletteMove(n * MultipleRatio(), MultipleRatio());
    m_save->Persist();
    MovePlayerUp(m_nSavedMoveCount, true);
}

// ---- The track

void uie_RoadEvent::SpawnBlocks() {
    const int wanted = static_cast<int>(_track->Size().y / std::max(1.0f, _blockAddYPos)) + EXTRA_BLOCK_COUNT;
    // The pool is made once; a new road only renumbers its blocks.
    while (static_cast<int>(m_blocks.size()) < wanted) {
        Ref<Node> node = Screens::Instantiate("RoadRaceBlock", _road.Get());
        if (!node) break;
        ++m_blocksMade;
        m_blocks.push_back(Block{.node = node});
    }
    const int first = curPlayerProgress - kBlocksBelowWalker;
    for (int k = 0; k < static_cast<int>(m_blocks.size()); ++k) InitBlock(m_blocks[k], first + k);
    curBlockSpawnIndex = first + static_cast<int>(m_blocks.size());
    PlaceTrack(-_blockAddYPos * static_cast<float>(curPlayerProgress));
    isBlockSpawn = true;
}

void uie_RoadEvent::InitBlock(Block& block, int index) {
    block.index = index;
    Node* node = block.node.Get();
    const bool last = index == totalMoveToCount;
    // A block that comes in while the flight has the road slid out comes in slid out.
    const float hidden = blockHided ? (index % 2 ? -_blockHideXAmount : _blockHideXAmount) : 0;
    node->SetAnchoredPosition(Vec2(BlockHomeX(index) + hidden,
                                   _blockSpawnYPos + _blockAddYPos * static_cast<float>(index + kBlocksBelowWalker)));
    node->SetActive(index >= 0 && index <= totalMoveToCount);
    node->SetName(Format("block_{0}", index));
    // The start marker stands on block 0; the end block carries the ending's decoration and no number.
    if (const Ref<Node> start = node->Find("start")) start->SetActive(index == 0);
    if (const Ref<Node> final = node->Find("final")) final->SetActive(last);
    if (const Ref<Node> sparkle = node->Find("final/sparkle")) sparkle->SetActive(false);
    // Higher blocks are drawn behind lower ones.
    node->SetSiblingIndex(0);
    if (const Ref<Node> number = node->Find("number")) {
        number->SetActive(!last);
        if (const Ref<Label> label = number->GetComponent<Label>()) label->SetText(std::to_string(index));
    }
    const Ref<Node> icon = node->Find("icon");
    const Ref<Node> box = node->Find("box");
    const bool isBox = m_rules && m_rules->GetRewardBoxExist(index) && !last;
    const nvItemPtr reward = m_rules ? m_rules->GetBlockTotalItem(index) : nullptr;
    // Blocks already walked past have paid what they carried.
    const bool passed = index <= curPlayerProgress;
    if (box) box->SetActive(isBox && !passed);
    if (icon) {
        icon->SetActive(reward && !isBox && !passed);
        if (reward && !isBox)
            if (const Ref<Image> image = icon->GetComponent<Image>())
                image->SetSprite(GetSprite(reward->ToString(), true));
    }
}

void uie_RoadEvent::PlaceTrack(float offset) {
    m_trackOffset = offset;
    _road->SetAnchoredPosition(Vec2(0, offset));
}

void uie_RoadEvent::RecycleBlocks() {
    // A block that has left the track at the bottom moves to the top with the next road index.
    for (Block& block : m_blocks) {
        const float y = block.node->AnchoredPosition().y + m_trackOffset;
        if (y + _blockAddYPos * 0.5f < 0) InitBlock(block, curBlockSpawnIndex++);
    }
}

void uie_RoadEvent::SetGauge() {
    if (!m_rules) return;
    const int boxes = static_cast<int>(m_rules->BoxIndices().size());
    const int reached = m_rules->BoxesReached(curPlayerProgress);
    _boxText->SetText(Format("{0}/{1}", reached, boxes));
    _gauge->SetGauge(m_rules->GaugePercent(curPlayerProgress), true);
}

// ---- The moves

void uie_RoadEvent::MovePlayerUp(int moveCount, bool fly) {
    const int saved = std::exchange(m_nSavedMoveCount, 0);
    if (onMovingAnim || playerMoving) {
        // A move asked for while another runs only shows what is saved; the opening pays what it left.
        if (saved >= 1 && m_rules) curPlayerProgress = m_rules->GetRoadProgress();
        return;
    }
    const int moves = saved >= 1 ? saved : moveCount;
    const int amount = std::min(moves, totalMoveToCount - curPlayerProgress);
    if (amount < 1) return;
    onMovingAnim = true;
    const int ratio = MultipleRatio();
    const int start = curPlayerProgress;
    if (fly) {
        // A flight takes longer the higher the multiplier stands in its cycle, but never per block.
        const float duration = (static_cast<float>(curSelectedIndex) * 0.3f + 2.0f) / static_cast<float>(amount);
        playerFlyCoroutine.Stop();
        playerFlyCoroutine = StartRoutine([this, start, amount, duration, ratio]() -> Routine {
            co_await PlayerFlyRoutine(start, amount, duration, ratio);
            if (onMovingAnim) {
                onMovingAnim = false;
                SetBackGround();
            }
        });
        return;
    }
    const float step = ratio >= 1 && ratio % 15 == 0 ? m_walker->Get15xDuration() : m_walker->Get1xDuration();
    playerClimbCoroutine.Stop();
    const bool reachesEnd = start + amount >= totalMoveToCount;
    playerClimbCoroutine = StartRoutine([this, start, amount, step, reachesEnd]() -> Routine {
        co_await RunClimbByChunks(amount, start, step);
        if (!reachesEnd) {
            // The landing reward of the move, which the spin saved.
            m_rules->PayLanding(curPlayerProgress);
            co_await WaitCeremony();
        }
        onMovingAnim = false;
        SetBackGround();
    });
}

Routine uie_RoadEvent::RunClimbByChunks(int totalMoveCount, int startProgress, float durationForOneLoop) {
    const int ratio = MultipleRatio();
    int climbed = 0;
    isLastOfChunks = false;
    while (climbed < totalMoveCount) {
        const int step = std::min(ratio, totalMoveCount - climbed);
        isLastOfChunks = climbed + step >= totalMoveCount;
        if (emain) emain->PlaySound("RoadEventJump");
        co_await PlayerClimbRoutine(startProgress + climbed, step, durationForOneLoop, ratio);
        climbed += step;
        if (startProgress + climbed >= totalMoveToCount) break;
    }
}

Routine uie_RoadEvent::PlayerClimbRoutine(int startProgress, int amount, float duration, int fixedMultipleRatio) {
    const int ratio = fixedMultipleRatio >= 1 ? fixedMultipleRatio : MultipleRatio();
    // A step ends at the next box within the chunk, so that its ceremony runs there.
    const auto stepFrom = [&](int p, int left) {
        const int box = m_rules->ExistRewardBoxRange(p + 1, p + left);
        return box >= 1 ? box - p : left;
    };
    int curMoveCount = 0;
    int length = stepFrom(startProgress, amount);
    while (curMoveCount < amount) {
        co_await Until([this] { return !onSerem; });
        blockMoveComplete = false;
        StartRoutine(MoveBlocksAndBackground(duration, length));
        curMoveCount += length;
        const int p = startProgress + curMoveCount;
        curPlayerProgress = p;
        SetGauge();
        const bool isBox = m_rules->GetRewardBoxExist(p);
        const bool earnReward = (curMoveCount == amount && isLastOfChunks) || isBox;
        const bool isFinalBlock = p == totalMoveToCount;
        if (!isFinalBlock) co_await SetPlayerPosRoutine(p, earnReward, false, ratio);
        co_await Until([this] { return blockMoveComplete; });
        RecycleBlocks();
        if (isFinalBlock) {
            co_await Ending();
            co_return;
        }
        if (isBox) {
            // The box is marked paid as its ceremony opens, which grants it.
            onSerem = true;
            m_walker->OnSeremStart();
            co_await Seconds(_rewardPopupDelay);
            if (emain) emain->PlaySound("RoadEventBox");
            m_rules->PayBox(p);
            co_await WaitCeremony();
            onSerem = false;
            m_walker->OnSeremEnd();
            if (Block* block = FindBlockByIndex(p)) InitBlock(*block, p);
        }
        length = stepFrom(p, amount - curMoveCount);
        co_await NextFrame();
    }
}

Routine uie_RoadEvent::MoveBlocksAndBackground(float duration, int blocks) {
    blockMoveComplete = false;
    const float roadFrom = m_trackOffset, roadTo = m_trackOffset - _blockAddYPos * static_cast<float>(blocks);
    const float midFrom = MiddleLayerY(), farFrom = FarLayerY();
    const float midTo = std::max(midFrom - LayerStep(_middleBackGroundRect, middleBackGroundSlideRatio) * blocks,
                                 -_middleBackGroundRect->Size().y * middleBackGroundSlideRatio);
    const float farTo = std::max(farFrom - LayerStep(_farBackGroundRect, farBackGroundSlideRatio) * blocks,
                                 -_farBackGroundRect->Size().y * farBackGroundSlideRatio);
    float t = 0;
    while (true) {
        t += Time::Delta();
        const float k = duration > 0 ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f;
        PlaceTrack(roadFrom + (roadTo - roadFrom) * k);
        _middleBackGroundRect->SetAnchoredPosition(Vec2(0, midFrom + (midTo - midFrom) * k));
        _farBackGroundRect->SetAnchoredPosition(Vec2(0, farFrom + (farTo - farFrom) * k));
        if (t >= duration) break;
        co_await NextFrame();
    }
    blockMoveComplete = true;
}

uie_RoadEvent::Block* uie_RoadEvent::FindBlockByIndex(int index) {
    for (Block& block : m_blocks)
        if (block.index == index && block.node->ActiveSelf()) return &block;
    return nullptr;
}

Routine uie_RoadEvent::SetPlayerPosRoutine(int progress, bool earnReward, bool afterFly, int multipleRatio) {
    if (!m_walker) co_return;
    playerMoving = true;
    if (progress < 0) progress = curPlayerProgress = m_rules->GetRoadProgress();
    Block* block = FindBlockByIndex(progress);
    if (!block) {
        co_await NextFrame();
        block = FindBlockByIndex(progress);
    }
    if (!block) {
        playerMoving = false;
        co_return;
    }
    m_walker->curPlayerBlockIndex = progress;
    const Ref<Node> target = block->node->Find("target");
    const float scaleY = _track->WorldScale().y;
    const bool big = multipleRatio >= 1 && multipleRatio % 15 == 0;
    if (big) {
        // A long jump keeps below the top of the road, so that the walker never leaves the picture.
        const float top =
            _track->Position().y + _track->Size().y * (1 - _track->Pivot().y) * scaleY / kUnitsPerWorldUnit;
        m_walker->SetMaxY(top - _track->Size().y * _playerMoveClampFor15x_ * scaleY / kUnitsPerWorldUnit);
    }
    if (afterFly) m_walker->SetPlayerFlipReverse();
    // Shared, since the walker's flight may outlive this routine when the window closes.
    const auto landed = std::make_shared<bool>(false);
    m_walker->StopEarnItemRig();
    m_walker->SetFly(
        target ? target.Get() : block->node.Get(), true, afterFly ? FlyEffectType::FlyLanding : FlyEffectType::Move,
        [landed] { *landed = true; }, afterFly ? 1 : multipleRatio, _blockAddYPos * scaleY / kUnitsPerWorldUnit, 0);
    co_await Until([landed] { return *landed; });
    if (big) m_walker->ClearMaxY();
    m_walker->curRoadBlock = block->node;
    m_walker->SetPlayerFlip();
    m_walker->SetAnimation(RoadPlayerState::idle2);
    const bool hadReward = earnReward && m_rules->GetBlockTotalItem(progress) && !m_rules->GetRewardBoxExist(progress);
    if (hadReward) {
        m_walker->PlayEarnItemRig(false);
        if (const Ref<Node> icon = block->node->Find("icon")) icon->SetActive(false);
    }
    playerMoving = false;
}

float uie_RoadEvent::BlockHomeX(int index) const {
    if (index == totalMoveToCount) return 0;
    return index % 2 ? -_blockSpawnXPos : _blockSpawnXPos;
}

void uie_RoadEvent::PlaceWalkerAt(int progress) {
    // The walker stands where the block's target point is; on the end block, on the block below it.
    const int index = progress >= totalMoveToCount && progress > 0 ? progress - 1 : progress;
    const Block* block = FindBlockByIndex(index);
    const Ref<Node> target = block ? block->node->Find("target") : Ref<Node>();
    const Vec2 lift = target ? target->AnchoredPosition() : Vec2(0, 0);
    _roadPlayer->SetParent(_track.Get());
    _roadPlayer->SetAnchoredPosition(
        Vec2(BlockHomeX(index) + lift.x, _blockSpawnYPos + _blockAddYPos * static_cast<float>(kBlocksBelowWalker) +
                                             lift.y + _blockAddYPos * static_cast<float>(index - progress)));
    if (m_walker) {
        m_walker->curPlayerBlockIndex = index;
        m_walker->SetPlayerFlip();
        m_walker->SetBeforeFlyEffect(false);
        m_walker->SetFlyEffect(false);
    }
}

// ---- The flight

Routine uie_RoadEvent::PlayerFlyRoutine(int startProgress, int amount, float duration, int chunkSize) {
    curPlayerProgress = m_rules->GetRoadProgress();
    int curMoveCount = 0;
    std::vector<int> earnedBoxList;
    bool airborne = false;
    blockHided = false;
    chunkSize = std::max(1, chunkSize);
    while (curMoveCount < amount) {
        const int d = m_rules->GetDistanceToNextReward(startProgress + curMoveCount, amount - curMoveCount);
        const int actualChunk = std::max(1, std::min({chunkSize, d, amount - curMoveCount}));
        curMoveCount += actualChunk;
        if (!airborne) {
            airborne = true;
            co_await PlayerJumpFly();
        }
        co_await ToggleBlockVisibility(
            true, blockHided ? duration * static_cast<float>(actualChunk) : m_walker->GetFlyStartDelay(), actualChunk);
        blockHided = onFly = true;
        const int curIndex = startProgress + curMoveCount;
        curPlayerProgress = curIndex;
        SetGauge();
        const bool newBox = m_rules->GetRewardBoxExist(curIndex) &&
                            std::find(earnedBoxList.begin(), earnedBoxList.end(), curIndex) == earnedBoxList.end();
        if (!newBox && curMoveCount < amount) continue;
        if (newBox) earnedBoxList.push_back(curIndex);
        const bool isFinalBlock = curIndex == totalMoveToCount;
        // The blocks come back and the walker comes down.
        co_await ToggleBlockVisibility(false, m_walker->GetFlyEndDuration() * 0.25f, 0);
        blockHided = onFly = false;
        LandEffectsOff();
        co_await SetPlayerPosRoutine(isFinalBlock ? curIndex - 1 : curIndex, !isFinalBlock, true, 1);
        if (emain) emain->PlaySound("RoadEventMegaLanding", 0.25f, 0);
        if (isFinalBlock) {
            onMovingAnim = false;
            SetBackGround();
            co_await Ending();
            co_return;
        }
        if (newBox) {
            onSerem = true;
            m_walker->OnSeremStart();
            co_await Seconds(_rewardPopupDelay);
            m_rules->PayBox(curIndex);
            co_await WaitCeremony();
            m_walker->OnSeremEnd();
            onSerem = false;
            airborne = false;
            if (Block* block = FindBlockByIndex(curIndex)) InitBlock(*block, curIndex);
        }
        if (curMoveCount >= amount) {
            m_rules->PayLanding(curIndex);
            co_await WaitCeremony();
        }
    }
}

Routine uie_RoadEvent::PlayerJumpFly() {
    _roadPlayer->SetParent(_track.Get(), true);
    _playerFlyTargetTrans->SetAnchoredPosition(Vec2(0, _flyStartY));
    const auto liftedOff = std::make_shared<bool>(false);
    // The take-off waits for the burst in the walker's crouch: that is where it leaves the block.
    m_walker->SetBustEventCallback([this, liftedOff] {
        m_walker->SetAnimation(std::string("jump_fly"));
        _roadPlayer->SetParent(_playerFlyTargetTrans.Get(), true);
        _roadPlayer->SetAnchoredPosition(Vec2(0, 0));
        Tween::AnchoredMoveY(_playerFlyTargetTrans.Get(), _flyEndY, _flyRiseDuration).SetEase(Ease::OutQuad);
        m_walker->SetBeforeFlyEffect(true);
        m_walker->SetFlyEffect(true);
        if (emain) {
            emain->PlaySound("RoadEventFly_Start");
            emain->PlaySound("RoadEventFlyOneShot");
        }
        StartFlyShakeEffect(5, 0.5f);
        *liftedOff = true;
    });
    m_walker->SetAnimation(std::string("jump_up2"));
    m_walker->StopEarnItemRig();
    co_await Until([liftedOff] { return *liftedOff; });
    if (emain) emain->PlaySound("RoadEventFly");
}

Routine uie_RoadEvent::ToggleBlockVisibility(bool hide, float duration, int chunkSize) {
    const float roadFrom = m_trackOffset, roadTo = m_trackOffset - _blockAddYPos * static_cast<float>(chunkSize);
    const float midFrom = MiddleLayerY(), farFrom = FarLayerY();
    const float midTo = std::max(midFrom - LayerStep(_middleBackGroundRect, middleBackGroundSlideRatio) * chunkSize,
                                 -_middleBackGroundRect->Size().y * middleBackGroundSlideRatio);
    const float farTo = std::max(farFrom - LayerStep(_farBackGroundRect, farBackGroundSlideRatio) * chunkSize,
                                 -_farBackGroundRect->Size().y * farBackGroundSlideRatio);
    struct Slide {
        Node* node;
        float from, to;
    };
    std::vector<Slide> slides;
    slides.reserve(m_blocks.size());
    for (Block& block : m_blocks) {
        const float home = BlockHomeX(block.index);
        const float rest = hide ? home + (block.index % 2 ? -_blockHideXAmount : _blockHideXAmount) : home;
        const float x = block.node->AnchoredPosition().x;
        if (std::abs(x - rest) > 0.1f) slides.push_back({block.node.Get(), x, rest});
    }
    float t = 0;
    while (true) {
        t += Time::Delta();
        const float k = duration > 0 ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f;
        for (const Slide& slide : slides) {
            const Vec2 at = slide.node->AnchoredPosition();
            slide.node->SetAnchoredPosition(Vec2(slide.from + (slide.to - slide.from) * k, at.y));
        }
        if (chunkSize > 0) {
            PlaceTrack(roadFrom + (roadTo - roadFrom) * k);
            _middleBackGroundRect->SetAnchoredPosition(Vec2(0, midFrom + (midTo - midFrom) * k));
            _farBackGroundRect->SetAnchoredPosition(Vec2(0, farFrom + (farTo - farFrom) * k));
        }
        if (t >= duration) break;
        co_await NextFrame();
    }
    if (chunkSize > 0) RecycleBlocks();
}

void uie_RoadEvent::StartFlyShakeEffect(float strength, float duration) {
    StopFlyShakeEffect();
    m_shakeHomes.clear();
    for (const Ref<Node>& node : _shakeTransListWhenFly) {
        if (!node) continue;
        m_shakeHomes.push_back(node->AnchoredPosition());
        const Vec2 home = node->AnchoredPosition();
        Ref<Node> shaken = node;
        shakeTweens.push_back(Tween::ShakePosition(node.Get(), Vec2(strength, 0), duration, 10, 90)
                                  .SetLoops(Tween::Forever)
                                  .SetEase(Ease::Linear)
                                  .OnKill(this, [shaken, home] {
                                      if (shaken) shaken->SetAnchoredPosition(home);
                                  }));
    }
}

void uie_RoadEvent::StopFlyShakeEffect() {
    for (Tween& tween : shakeTweens) tween.Kill();
    shakeTweens.clear();
}

void uie_RoadEvent::LandEffectsOff() {
    if (m_walker) {
        m_walker->SetFlyEffect(false);
        m_walker->SetBeforeFlyEffect(false);
    }
    StopFlyShakeEffect();
    // The walker comes back down to the road from its anchor, where it is.
    _roadPlayer->SetParent(_track.Get(), true);
}

Routine uie_RoadEvent::WaitCeremony() {
    co_await Until([this] { return !m_ceremonyOpen; });
}

// ---- The background

float uie_RoadEvent::MiddleLayerY() const {
    return _middleBackGroundRect ? _middleBackGroundRect->AnchoredPosition().y : 0;
}
float uie_RoadEvent::FarLayerY() const {
    return _farBackGroundRect ? _farBackGroundRect->AnchoredPosition().y : 0;
}

float uie_RoadEvent::LayerStep(const Ref<Node>& layer, float ratio) const {
    return totalMoveToCount > 0 ? layer->Size().y * ratio / static_cast<float>(totalMoveToCount) : 0;
}

void uie_RoadEvent::SetBackGround() {
    const float r =
        totalMoveToCount > 0
            ? std::clamp(static_cast<float>(curPlayerProgress) / static_cast<float>(totalMoveToCount), 0.0f, 1.0f)
            : 0.0f;
    _middleBackGroundRect->SetAnchoredPosition(
        Vec2(0, -r * _middleBackGroundRect->Size().y * middleBackGroundSlideRatio));
    _farBackGroundRect->SetAnchoredPosition(Vec2(0, -r * _farBackGroundRect->Size().y * farBackGroundSlideRatio));
}

// ---- The ending

Routine uie_RoadEvent::Ending() {
    onMovingAnim = onSerem = true;
    m_walker->OnSeremStart();
    m_rules->ResetEndingComplete();
    m_save->Persist();
    co_await PlayEndingSequence();
    co_await Seconds(_rewardPopupDelay);
    // The flag is set as the final ceremony opens; an ending cut short before then plays again at the next opening.
    m_rules->PayFinalBox();
    co_await WaitCeremony();
    m_walker->OnSeremEnd();
    onSerem = onMovingAnim = false;
    OnAllClearEvent();
}

Routine uie_RoadEvent::PlayEndingSequence() {
    Block* last = FindBlockByIndex(totalMoveToCount);
    m_walker->SetPlayerFlip(totalMoveToCount % 2 != 0);
    const float wait = std::max(0.0f, _endingAnimStartDelay - _jumpUp2ToUpDuration);
    if (wait > 0) co_await Seconds(wait);
    m_walker->SetAnimation(std::string("jump_up2"));
    co_await Seconds(_jumpUp2ToUpDuration);
    const Ref<Node> jump = last ? last->node->Find("final/jump") : Ref<Node>();
    if (jump) {
        const auto landed = std::make_shared<bool>(false);
        m_walker->SetFly(jump.Get(), true, FlyEffectType::Ending, [landed] { *landed = true; }, 1, 0, 0);
        co_await Until([landed] { return *landed; });
    }
    if (const Ref<Node> sparkle = last ? last->node->Find("final/sparkle") : Ref<Node>()) sparkle->SetActive(true);
    co_await Seconds(1.0f);
    m_walker->SetAnimation(_endingRigKey);
    if (emain) emain->PlaySound("RoadEventLastBox", 0.5f, 0);
    co_await Seconds(3.0f);
    m_walker->SetAnimation(RoadPlayerState::idle2);
    co_await Seconds(1.0f);
}

void uie_RoadEvent::OnAllClearEvent() {
    if (!emain || !m_rules) return;
    emain->PlayCommonSound("complete");
    if (const auto center = nvUIEventCenter::inst())
        center->SendLog(RoadRaceRules::kLogCode,
                        "All Clear Event ID : " + (m_rules->Road() ? m_rules->Road()->xID : ""));
    emain->SetFinish();
    nvUIEventState state = nvUIEventState::Finish;
    if (emain->IsRepeat()) {
        m_rules->ResetCurEventData();
        m_rules->ResetEndingComplete();
        curPlayerProgress = 0;
        isBlockSpawn = false;
        state = nvUIEventState::Play;
    }
    emain->SetState(state);
    m_save->Persist();
    _boxText->SetText(Format("0/{0}", m_rules->BoxIndices().size()));
    Close();
}

// ---- Ceremonies

void uie_RoadEvent::OpenCeremony(const nvItemPtr& item) {
    const auto center = nvUIEventCenter::inst();
    if (!center || !item) return;
    m_ceremonyOpen = true;
    center->OpenUIEventRewardCeremony(EventName, item, Owned(this, [this] { m_ceremonyOpen = false; }));
    // The ceremony granted on opening; its mark and the grant reach the disk together.
    m_save->Persist();
}

void uie_RoadEvent::OpenCeremonyList(const Items& items) {
    if (const auto center = nvUIEventCenter::inst()) center->OpenUIEventRewardListCeremony(EventName, items);
    m_save->Persist();
}
