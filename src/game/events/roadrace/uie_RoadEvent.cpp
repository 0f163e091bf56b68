#include "game/events/roadrace/uie_RoadEvent.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Tween.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Screens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/roadrace/uie_RoadEvent_Main.h"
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
        .Handler("OnClickSpin", &uie_RoadEvent::OnClickSpin)
        .Handler("OnClickMultiple", &uie_RoadEvent::OnClickMultiple)
        .Handler("OnClickTestBlockMoveDown", &uie_RoadEvent::OnClickTestBlockMoveDown);
}

// ---- Opening and closing

void uie_RoadEvent::UIEvent_Create() {
    inst = this;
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
    onMovingAnim = playerMoving = onSerem = isSpinning = m_ceremonyOpen = false;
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
    const int moved = m_rules->SaveRouletteMove(n * MultipleRatio(), MultipleRatio());
    MovePlayerUp(moved, false);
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
    _roadPlayer->SetAnchoredPosition(Vec2(curPlayerProgress % 2 ? -_blockSpawnXPos : _blockSpawnXPos,
                                          _blockSpawnYPos + _blockAddYPos * kBlocksBelowWalker + 14));
    isBlockSpawn = true;
}

void uie_RoadEvent::InitBlock(Block& block, int index) {
    block.index = index;
    Node* node = block.node.Get();
    const bool last = index == totalMoveToCount;
    const float x = last ? 0 : (index % 2 ? -_blockSpawnXPos : _blockSpawnXPos);
    node->SetAnchoredPosition(
        Vec2(x, _blockSpawnYPos + _blockAddYPos * static_cast<float>(index + kBlocksBelowWalker)));
    node->SetActive(index >= 0 && index <= totalMoveToCount);
    // Higher blocks are drawn behind lower ones.
    node->SetSiblingIndex(0);
    if (const Ref<Label> label = node->GetComponentInChildren<Label>(Inactive::Include))
        label->SetText(std::to_string(index));
    const Ref<Node> icon = node->Find("icon");
    const Ref<Node> box = node->Find("box");
    const bool isBox = m_rules && m_rules->GetRewardBoxExist(index);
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
    if (moveCount <= 0) return;
    onMovingAnim = playerMoving = true;
    StartRoutine([this, moveCount, fly]() -> Routine { co_await Climb(moveCount, fly); });
}

Routine uie_RoadEvent::Climb(int moveCount, bool fly) {
    const int start = curPlayerProgress;
    const float step = fly ? _stepTime * 0.35f : _stepTime;
    if (fly) {
        if (emain) emain->PlaySound("RoadEventFly");
        co_await Tween::Scale(_roadPlayer.Get(), 1.25f, 0.25f).SetEase(Ease::OutBack);
    }
    for (int i = 1; i <= moveCount; ++i) {
        const int index = start + i;
        curPlayerProgress = index;
        const float x = index == totalMoveToCount ? 0 : (index % 2 ? -_blockSpawnXPos : _blockSpawnXPos);
        Tween::AnchoredJump(_roadPlayer.Get(), Vec2(x, _roadPlayer->AnchoredPosition().y), fly ? 8 : 40, 1, step);
        co_await Tween::AnchoredMoveY(_road.Get(), m_trackOffset - _blockAddYPos, step).SetEase(Ease::Linear);
        m_trackOffset -= _blockAddYPos;
        RecycleBlocks();
        SetGauge();
        if (index == totalMoveToCount) break;
        if (m_rules->GetRewardBoxExist(index)) {
            // The box is marked paid as its ceremony opens, which grants it.
            onSerem = true;
            if (emain) emain->PlaySound("RoadEventBox");
            m_rules->PayBox(index);
            co_await Until([this] { return !m_ceremonyOpen; });
            onSerem = false;
            for (Block& block : m_blocks)
                if (block.index == index) InitBlock(block, index);
        }
    }
    if (fly) co_await Tween::Scale(_roadPlayer.Get(), 1.0f, 0.2f).SetEase(Ease::OutQuad);
    m_nSavedMoveCount = 0;
    playerMoving = false;
    if (curPlayerProgress >= totalMoveToCount) {
        co_await Ending();
    } else {
        onSerem = true;
        m_rules->PayLanding(curPlayerProgress);
        co_await Until([this] { return !m_ceremonyOpen; });
        onSerem = false;
        for (Block& block : m_blocks)
            if (block.index == curPlayerProgress) InitBlock(block, block.index);
    }
    onMovingAnim = false;
}

Routine uie_RoadEvent::Ending() {
    onMovingAnim = onSerem = true;
    co_await Seconds(0.7f);
    co_await Tween::AnchoredJump(_roadPlayer.Get(), Vec2(0, _roadPlayer->AnchoredPosition().y + 30), 60, 1, 0.4f);
    co_await Seconds(1.0f);
    if (emain) emain->PlaySound("RoadEventLastBox", 0.5f, 0);
    co_await Tween::PunchScale(_roadPlayer.Get(), Vec2(0.25f, 0.25f), 1.0f);
    co_await Seconds(1.0f);
    // The flag is set as the final ceremony opens; an ending cut short before then plays again at the next opening.
    m_rules->PayFinalBox();
    co_await Until([this] { return !m_ceremonyOpen; });
    onSerem = onMovingAnim = false;
    OnAllClearEvent();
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
