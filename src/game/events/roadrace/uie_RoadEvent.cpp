#include "game/events/roadrace/uie_RoadEvent.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "engine/animation/Tween.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/Effects.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/sound/nvSoundMng.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/roadrace/uie_RoadBlock.h"
#include "game/events/roadrace/uie_RoadEvent_Main.h"
#include "game/events/roadrace/uie_RoadPlayer.h"
#include "game/player/Player/Player.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/rewards/events/EventRewardBox.h"

REGISTER_COMPONENT(uie_RoadEvent, nvUIEventPlay);

namespace {
/// The wheel's twelve segments: the blocks each moves at multiplier 1, and which of them fly.
constexpr int kSegmentBase[uie_RoadEvent::kSegments] = {1, 2, 3, 4, 5, 6, 8, 10, 20, 50, 2, 3};
constexpr bool kSegmentFly[uie_RoadEvent::kSegments] = {false, false, false, false, false, false,
                                                        false, false, true,  true,  false, false};
constexpr float kSegmentDegrees = 360.0f / uie_RoadEvent::kSegments;
/// The walker stands on the fifth block from the bottom.
constexpr int kBlocksBelowWalker = 4;

/// A colour of the multiplier table, six hexadecimal digits with or without "#".
std::optional<Color> HexColour(std::string_view hex) {
    const std::string digits = Strings::Trim(hex, " #");
    if (digits.size() != 6 || !std::ranges::all_of(digits, [](char c) { return std::isxdigit(c) != 0; })) return {};
    return Color::Hex(static_cast<uint32_t>(std::stoul(digits, nullptr, 16)));
}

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
        .Optional("_rewardBoxParentTrans", &uie_RoadEvent::_rewardBoxParentTrans)
        .Field("_firstLastRewardBoxSize", &uie_RoadEvent::_firstLastRewardBoxSize)
        .Field("_secondLastRewardBoxSize", &uie_RoadEvent::_secondLastRewardBoxSize)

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
        .Optional("_rewardFlightParent", &uie_RoadEvent::_rewardFlightParent)
        .Optional("_rewardBoxTarget", &uie_RoadEvent::_rewardBoxTarget)
        .Optional("_megaTextParentTrans", &uie_RoadEvent::_megaTextParentTrans)
        .Optional("_Particle_50_Spin", &uie_RoadEvent::_Particle_50_Spin)
        .Optional("_megaText1", &uie_RoadEvent::_megaText1)
        .Optional("_star_CenterObj", &uie_RoadEvent::_star_CenterObj)
        .Field("_rouletteEndTimeDelayMove", &uie_RoadEvent::_rouletteEndTimeDelayMove)
        .Field("_megaTextHold", &uie_RoadEvent::_megaTextHold)
        .Field("_megaTextDisapear1", &uie_RoadEvent::_megaTextDisapear1)
        .Field("_megaTextDisapear2", &uie_RoadEvent::_megaTextDisapear2)
        .Field("_flyStartY", &uie_RoadEvent::_flyStartY)
        .Field("_flyEndY", &uie_RoadEvent::_flyEndY)
        .Field("_flyRiseDuration", &uie_RoadEvent::_flyRiseDuration)
        .Field("_blockHideXAmount", &uie_RoadEvent::_blockHideXAmount)
        .Field("middleBackGroundSlideRatio", &uie_RoadEvent::middleBackGroundSlideRatio)
        .Field("farBackGroundSlideRatio", &uie_RoadEvent::farBackGroundSlideRatio)
        .Field("_rewardPopupDelay", &uie_RoadEvent::_rewardPopupDelay)
        .Field("_endingAnimStartDelay", &uie_RoadEvent::_endingAnimStartDelay)
        .Field("_jumpUp2ToUpDuration", &uie_RoadEvent::_jumpUp2ToUpDuration)
        .Field("_endingDelayAfterOnBox", &uie_RoadEvent::_endingDelayAfterOnBox)
        .Field("_endingAnimDuration", &uie_RoadEvent::_endingAnimDuration)
        .Field("_endingRigKey", &uie_RoadEvent::_endingRigKey)
        .Handler("OnClickSpin", &uie_RoadEvent::OnClickSpin)
        .Handler("OnClickMultiple", &uie_RoadEvent::OnClickMultiple)
        .Handler("OnClickTestBlockMoveDown", &uie_RoadEvent::OnClickTestBlockMoveDown)
        .Handler("OnClickTestFlyMove", &uie_RoadEvent::OnClickTestFlyMove)
        .Handler("OnClickTestJumpToEnd", &uie_RoadEvent::OnClickTestJumpToEnd)
        .Handler("SetTestPosition", &uie_RoadEvent::SetTestPosition)
        .Handler("OnClickTestMegaJumpTextEffect", &uie_RoadEvent::OnClickTestMegaJumpTextEffect)
        .Handler("OnClickTestMaxRoulette", &uie_RoadEvent::OnClickTestMaxRoulette);
}

// ---- Opening and closing

void uie_RoadEvent::UIEvent_Create() {
    inst = this;
    m_walker = _roadPlayer->GetComponent<uie_RoadPlayer>();
    LoadMultipliers();
}

void uie_RoadEvent::LoadMultipliers() {
    listMultipleRatio.clear();
    listBGCol_Upper.clear();
    listBGCol_Lower.clear();
    const auto rivet = nvRivetMng::inst();
    if (rivet)
        for (const auto& [id, row] : rivet->GetObjectArray(kMultipleTable).Members()) {
            const std::vector<std::string> colours = Strings::Split(row["bgcol"].AsString(), ':');
            if (colours.size() < 2) continue;
            listMultipleRatio.push_back(std::max(1, row["multipleRatio"].AsInt()));
            listBGCol_Upper.push_back(colours[0]);
            listBGCol_Lower.push_back(colours[1]);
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
    onMovingAnim = playerMoving = onSerem = isSpinning = waitForMove = m_ceremonyOpen = onFly = blockHided = false;
    waitForMoveCoroutine.Stop();
    megaTextCoroutine.Stop();
    StopMegaJumpTextRoutine();
    SetSpinMaxEffect(false);
    blockMoveComplete = true;
    StopFlyShakeEffect();
    ChooseRoad();
    emain->OnChangeItem.Unsubscribe(this);
    emain->OnChangeItem.Subscribe(this, [this](int, int) { _itemText->SetText(nvInteger::ToComma(emain->GetItem())); });
    _itemText->SetText(nvInteger::ToComma(emain->GetItem()));
    curPlayerProgress = m_rules->GetRoadProgress();
    // What an interruption left unpaid is paid before anything is laid out.
    const bool resumeEnding = m_rules->RecoverAtOpening();
    m_save->Persist();
    curSelectedIndex = 0;
    SetMultipleButton();
    m_standIndex = curPlayerProgress;
    if (!isBlockSpawn) SpawnBlocks();
    PlaceWalkerAt(curPlayerProgress);
    m_walker->ResetToIdle();
    SetBackGround();
    InitRewardBox();
    SetGauge();
    SetRewardBox(curPlayerProgress);
    // A climb passes boxes whose ceremonies open over the road, and shows banners that were hidden: their texts and
    // the ceremony are made ready now, so that no frame of the climb builds them.
    PrepareGlyphs(*GetNode());
    RewardQueueManager::PrepareCeremony();
    if (resumeEnding) {
        StartRoutine([this]() -> Routine { co_await Ending(); });
    } else if (totalMoveToCount > 0 && curPlayerProgress >= totalMoveToCount) {
        OnAllClearEvent();
    }
}

void uie_RoadEvent::UIEvent_Close() {
    StopLoopSound();
    rewardBoxEffectCoroutine.Stop();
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
    // The button wears its step's two colours, top and bottom, over its face.
    const size_t step = static_cast<size_t>(curSelectedIndex) % listMultipleRatio.size();
    if (step >= listBGCol_Upper.size()) return;
    const std::optional<Color> upper = HexColour(listBGCol_Upper[step]), lower = HexColour(listBGCol_Lower[step]);
    if (!upper || !lower) return;
    if (!_backGroundColor)
        if (Node* face = _multipleText->GetNode()->Parent())
            _backGroundColor = face->GetOrAddComponent<GradientEffect>();
    if (_backGroundColor) _backGroundColor->SetColors(*upper, *lower);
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
    // Landing rewards are paid times the multiplier of their block.
    for (Block& block : m_blocks)
        if (block.view) block.view->curMultipleRatio = MultipleRatio();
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
    TurnWheel(segment);
}

void uie_RoadEvent::OnClickTestMaxRoulette() {
    if (!m_rules || IsBusy()) return;
    // Saved as a spin that drew the largest segment, with nothing spent.
    const int segment = MaxSegment();
    m_nSavedMoveCount = m_rules->SaveRouletteMove(kSegmentBase[segment] * MultipleRatio(), MultipleRatio());
    m_save->Persist();
    TurnWheel(segment);
}

void uie_RoadEvent::TurnWheel(int segment) {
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
            // The segment of the largest count stops with a fanfare, and its banner plays before the walker goes.
            const bool max = segment == MaxSegment();
            if (max) emain->PlaySound("RoadEventRouletteMegaStartMove2");
            Tween::Rotate(_wheelRect.Get(), target, 0.3f, Turn::Shortest)
                .SetEase(Ease::OutBack)
                .OnComplete(this, [this, segment, max] {
                    isSpinning = false;
                    if (!max) {
                        // The result stays on show for a moment before the walker sets off.
                        waitForMove = true;
                        waitForMoveCoroutine = StartRoutine([this, segment]() -> Routine {
                            co_await Seconds(_rouletteEndTimeDelayMove);
                            waitForMove = false;
                            MovePlayerUp(m_nSavedMoveCount, kSegmentFly[segment]);
                        });
                        return;
                    }
                    megaTextCoroutine = StartRoutine([this, segment]() -> Routine {
                        co_await MegaJumpText();
                        MovePlayerUp(m_nSavedMoveCount, kSegmentFly[segment]);
                    });
                });
        });
}

int uie_RoadEvent::MaxSegment() {
    // The first of the segments with the largest count.
    int max = 0;
    for (int i = 1; i < kSegments; ++i)
        if (kSegmentBase[i] > kSegmentBase[max]) max = i;
    return max;
}

Routine uie_RoadEvent::MegaJumpText() {
    if (!_megaTextParentTrans) co_return;
    isMegaTextPlaying = true;
    Node* parent = _megaTextParentTrans.Get();
    Tween::KillAll(parent);
    parent->SetScale(Vec2(1, 1));
    parent->SetActive(true);
    for (const Ref<Node>& part : {_megaText1, _star_CenterObj}) {
        if (!part) continue;
        part->SetActive(true);
        part->SetScale(Vec2(0, 0));
        Tween::Scale(part.Get(), 1.0f, 0.35f).SetEase(Ease::OutBack);
    }
    co_await Seconds(_megaTextHold);
    if (_star_CenterObj) _star_CenterObj->SetActive(false);
    // It flattens into a line and closes to nothing.
    Tween::Sequence(parent)
        .Append(Tween::Scale(parent, Vec2(2, 0.1f), _megaTextDisapear1).SetEase(Ease::OutQuad))
        .Append(Tween::ScaleX(parent, 0, _megaTextDisapear2).SetEase(Ease::InQuad));
    co_await Seconds(_megaTextDisapear1 + _megaTextDisapear2);
    StopMegaJumpTextRoutine();
    co_await Seconds(_megaTextDisapear1 + _megaTextDisapear2);
}

void uie_RoadEvent::SetSpinMaxEffect(bool on) {
    if (_Particle_50_Spin) _Particle_50_Spin->SetActive(on);
}

void uie_RoadEvent::StopMegaJumpTextRoutine() {
    isMegaTextPlaying = false;
    if (!_megaTextParentTrans) return;
    Tween::KillAll(_megaTextParentTrans.Get());
    _megaTextParentTrans->SetScale(Vec2(1, 1));
    _megaTextParentTrans->SetActive(false);
}

void uie_RoadEvent::OnClickTestBlockMoveDown(int n) {
    if (!m_rules || IsBusy()) return;
    // Saved as a spin's move is, so that a kill during it behaves as after a spin.
    m_nSavedMoveCount = m_rules->SaveRouletteMove(n * MultipleRatio(), MultipleRatio());
    m_save->Persist();
    MovePlayerUp(m_nSavedMoveCount, false);
}

void uie_RoadEvent::OnClickTestJumpToEnd() {
    SetTestPosition(10);
}

void uie_RoadEvent::SetTestPosition(int n) {
    if (!m_rules || !m_save || IsBusy()) return;
    const int progress = std::max(0, totalMoveToCount - n);
    m_rules->SetRoadProgress(progress);
    m_save->Persist();
    curPlayerProgress = m_standIndex = progress;
    // The road is laid again around the new place, and the walker stands there at once.
    SpawnBlocks();
    PlaceWalkerAt(progress);
    m_walker->ResetToIdle();
    SetGauge();
    SetRewardBox(progress);
    SetBackGround();
    DisableImageUnderIndex(progress);
    if (totalMoveToCount > 0 && progress >= totalMoveToCount) OnAllClearEvent();
}

void uie_RoadEvent::OnClickTestMegaJumpTextEffect() {
    if (IsBusy()) return;
    // The banner alone: nothing moves after it.
    megaTextCoroutine = StartRoutine([this]() -> Routine {
        co_await MegaJumpText();
        isMegaTextPlaying = false;
    });
}

void uie_RoadEvent::OnClickTestFlyMove(int n) {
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
        m_blocks.push_back(Block{.node = node, .view = node->GetComponent<uie_RoadBlock>()});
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
    const bool isBox = m_rules && m_rules->GetRewardBoxExist(index) && !last;
    const nvItemPtr reward = m_rules && !last ? m_rules->GetBlockTotalItem(index) : nullptr;
    if (!block.view) return;
    block.view->curMultipleRatio = MultipleRatio();
    block.view->Init(index, reward, isBox);
    // Blocks at or below the walker's have paid what they carried; those ahead keep it until the walker lands there,
    // also the ones that come in while it flies.
    if (index <= m_standIndex) block.view->SetImage(false);
}

void uie_RoadEvent::DisableImageUnderIndex(int index) {
    for (Block& block : m_blocks)
        if (block.view && block.index <= index) block.view->SetImage(false);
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

void uie_RoadEvent::InitRewardBox() {
    rewardBoxList.clear();
    if (!_rewardBoxParentTrans || !m_rules) return;
    Node* strip = _rewardBoxParentTrans.Get();
    const std::vector<int>& boxes = m_rules->BoxIndices();
    const int n = static_cast<int>(boxes.size());
    const float width = strip->Size().x;
    for (int i = 0; i < n; ++i) {
        Ref<Node> node = i < strip->ChildCount() ? strip->Child(i) : Screens::Instantiate("RoadRaceBox", strip);
        if (!node) break;
        const Ref<EventRewardBox> box = node->GetComponent<EventRewardBox>();
        const nvItemPtr item = m_rules->GetBoxItem(boxes[i]);
        if (!box || !item) continue;
        box->Init(EventName, item);
        box->SetScaleMultiple(i == n - 1 ? _firstLastRewardBoxSize : i == n - 2 ? _secondLastRewardBoxSize : 1.0f);
        // Each box owns an equal share of the gauge and stands at the end of it, within the gauge.
        node->SetAnchors({0, 0.5f}, {0, 0.5f});
        const float inset = node->Size().x * 0.5f;
        node->SetAnchoredPosition(Vec2(width * static_cast<float>(i + 1) / static_cast<float>(n) - inset, 0));
        rewardBoxList.push_back(box);
    }
    for (int i = n; i < strip->ChildCount(); ++i) strip->Child(i)->SetActive(false);
}

void uie_RoadEvent::SetRewardBox(int progress) {
    if (!m_rules) return;
    const std::vector<int>& boxes = m_rules->BoxIndices();
    for (size_t i = 0; i < rewardBoxList.size() && i < boxes.size(); ++i)
        rewardBoxList[i]->SetEarn(boxes[i] <= progress);
    rewardBoxEffectCoroutine.Stop();
    refRewardItem = 0;
    rewardBoxEffectCoroutine = StartRoutine(RewardBoxEffectRoutine());
}

void uie_RoadEvent::ResetRewardBox() {
    for (const Ref<EventRewardBox>& box : rewardBoxList) box->SetEarn(false);
    if (m_rules) _boxText->SetText(Format("0/{0}", m_rules->BoxIndices().size()));
}

Routine uie_RoadEvent::RewardBoxEffectRoutine() {
    co_await Seconds(1.0f);
    for (int effect = 0; isVisible(); effect = 1 - effect) {
        std::vector<Ref<EventRewardBox>> ahead;
        for (const Ref<EventRewardBox>& box : rewardBoxList)
            if (box && !box->IsEarn()) ahead.push_back(box);
        if (effect == 0) {
            for (const Ref<EventRewardBox>& box : ahead) box->ShinyEffect();
            co_await Seconds(5.0f);
            continue;
        }
        float spent = 0;
        for (const Ref<EventRewardBox>& box : ahead) {
            if (!box) continue;
            ++refRewardItem;
            box->JumpEffect(Owned(this, [this] { --refRewardItem; }));
            co_await Seconds(0.05f);
            spent += 0.05f;
        }
        co_await Seconds(std::max(0.0f, 5.0f - spent));
    }
}

void uie_RoadEvent::SetGauge() {
    if (!m_rules) return;
    const int boxes = static_cast<int>(m_rules->BoxIndices().size());
    const int reached = m_rules->BoxesReached(curPlayerProgress);
    _boxText->SetText(Format("{0}/{1}", reached, boxes));
    _gauge->SetGauge(m_rules->GaugePercent(curPlayerProgress), true);
    const std::vector<int>& indices = m_rules->BoxIndices();
    for (size_t i = 0; i < rewardBoxList.size() && i < indices.size(); ++i)
        if (indices[i] <= curPlayerProgress && !rewardBoxList[i]->IsEarn()) rewardBoxList[i]->SetEarn(true);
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
        SetSpinMaxEffect(true);
        playerFlyCoroutine = StartRoutine([this, start, amount, duration, ratio]() -> Routine {
            co_await PlayerFlyRoutine(start, amount, duration, ratio);
            SetSpinMaxEffect(false);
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
        // The landing reward of the move, which the spin saved.
        if (!reachesEnd) co_await PayLandingRoutine(curPlayerProgress);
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
            SetRewardBox(p);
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
    m_standIndex = progress;
    // What the move went past without stopping stays unpaid, and shows no more.
    DisableImageUnderIndex(progress - 1);
    m_walker->SetPlayerFlip();
    m_walker->SetAnimation(RoadPlayerState::idle2);
    // What lies on the block leaves it: an item for its ceremony, a box to the strip with its popup. The window pays.
    if (earnReward && block->view) {
        const bool box = block->view->isBox;
        const bool took = block->view->GetReward(_rewardBoxTarget ? _rewardBoxTarget.Get() : _boxText->GetNode(),
                                                 _rewardFlightParent.Get(), {});
        if (took && !box) m_walker->PlayEarnItemRig(false);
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
    m_standIndex = progress;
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
            SetSpinMaxEffect(false);
            co_await Ending();
            co_return;
        }
        if (newBox) {
            onSerem = true;
            m_walker->OnSeremStart();
            co_await Seconds(_rewardPopupDelay);
            m_rules->PayBox(curIndex);
            co_await WaitCeremony();
            SetRewardBox(curIndex);
            m_walker->OnSeremEnd();
            onSerem = false;
            airborne = false;
            if (Block* block = FindBlockByIndex(curIndex)) InitBlock(*block, curIndex);
        }
        if (curMoveCount >= amount) co_await PayLandingRoutine(curIndex);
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

void uie_RoadEvent::PlayLoopSound(const std::string& name, float volume) {
    StopLoopSound();
    const Ref<nvSoundMng> sound = nvSoundMng::inst();
    if (!sound) return;
    _currentLoopSoundKey = "UIEvent/RoadEvent/" + name;
    sound->PlayLoopSound(_currentLoopSoundKey, volume);
}

void uie_RoadEvent::StopLoopSound() {
    if (_currentLoopSoundKey.empty()) return;
    if (const Ref<nvSoundMng> sound = nvSoundMng::inst()) sound->StopLoopSound(_currentLoopSoundKey);
    _currentLoopSoundKey.clear();
}

void uie_RoadEvent::LandEffectsOff() {
    StopLoopSound();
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

Routine uie_RoadEvent::PayLandingRoutine(int index) {
    m_rules->PayLanding(index);
    const bool paid = m_ceremonyOpen;
    co_await WaitCeremony();
    if (paid && emain) emain->PlaySound("RoadEventRewardCollect1");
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
    co_await Seconds(_endingDelayAfterOnBox);
    if (const Ref<Node> sparkle = last ? last->node->Find("final/sparkle") : Ref<Node>()) sparkle->SetActive(true);
    m_walker->SetAnimation(_endingRigKey);
    if (emain) emain->PlaySound("RoadEventLastBox", 0.5f, 0);
    co_await Seconds(_endingAnimDuration);
}

void uie_RoadEvent::OnAllClearEvent() {
    if (!emain || !m_rules) return;
    emain->PlayCommonSound("complete");
    emain->SetFinish();
    const bool repeat = emain->IsRepeat();
    m_rules->EndRoad(repeat);
    nvUIEventState state = nvUIEventState::Finish;
    if (repeat) {
        curPlayerProgress = 0;
        isBlockSpawn = false;
        state = nvUIEventState::Play;
    }
    emain->SetState(state);
    m_save->Persist();
    ResetRewardBox();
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
