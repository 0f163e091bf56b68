#include "game/events/townbingo/uie_TownBingo_Main.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/random/nvRandom.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/events/common/nvUIEvent.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventRegister.h"
#include "game/events/townbingo/uie_TownBingo_Hooks.h"
#include "game/rewards/RewardQueueItem.h"

REGISTER_COMPONENT(uie_TownBingo_Main, nvUIEventMain);

namespace {

[[maybe_unused]] const bool kRegistered = nvUIEventRegister::Add({
    .EventName = uie_TownBingo_Main::EVENT,
    .Main = "TownBingoMain",
    .Button = "TownBingoButton",
    .ButtonOrder = 8,
    .Hooks = uie_TownBingo_Hooks::Make(),
});

std::string Hours(double hours) {
    return fmt::format("{:.1f}", std::max(0.0, hours));
}

std::vector<nvItemPtr> ReadHeld(const nvEncryptDictionary& data, const char* key) {
    const std::string text = data.GetString(key);
    if (text.empty()) return {};
    const std::optional<Json> list = Json::TryParse(text);
    if (!list || !list->IsArray()) return {};
    std::vector<nvItemPtr> items;
    for (const nvItemPtr& item : nvRivetMng::JSONToItemArray(*list, false))
        if (item && !item->ToString().empty()) items.push_back(item);
    return items;
}

void Append(std::vector<nvItemPtr>& to, const std::vector<nvItemPtr>& items) {
    to.insert(to.end(), items.begin(), items.end());
}

/// Adds a source's items to the result, when it has any.
void AddReward(CBingoMarkResult& result, CBingoRewardSrc source, const std::vector<nvItemPtr>& items) {
    if (items.empty()) return;
    source.Items = items;
    Append(result.Rewards, items);
    result.Sources.push_back(std::move(source));
}

}  // namespace

// ---- The framework's slots

void uie_TownBingo_Main::UIEvent_Init() {
    inst = this;
    m_cData = uie_TownBingo_Data::Get();
    AddCall("Summary", [this](const std::vector<std::any>&) -> std::any { return Summary(); });
    if (!GetStringDB(kBoard).empty()) LoadBoard();
    // A payout cut short by a quit is made now, once: the held lists are emptied as they are handed on.
    PayHeldRewards(nullptr);
}

void uie_TownBingo_Main::UIEvent_Reset(bool bRepeat) {
    const int paidUsed = GetIntDB(kBallPaidUsed);
    const int paidSeq = GetIntDB(kPaidSeq);
    const int64_t start = GetLongDB(kStart);
    const int64_t lastUse = GetLongDB(kLastUse);
    const std::string unpaid = GetStringDB(kUnpaid);
    const std::string unpaidBox = GetStringDB(kUnpaidBox);
    ClearDB();
    m_cData = uie_TownBingo_Data::Get();
    AddIntDB(kRound, 1);
    if (bRepeat) {
        SetIntDB(kBallPaidUsed, paidUsed);
        SetIntDB(kPaidSeq, paidSeq);
        SetLongDB(kStart, start);
        SetLongDB(kLastUse, lastUse);
        SetStringDB(kUnpaid, unpaid);
        SetStringDB(kUnpaidBox, unpaidBox);
    } else {
        SetLongDB(kStart, nvDateTime::GetUnixTimeStamp());
    }
    SetIntDB(kStage, 1);
    SetMaxProgress(StageCount());
    SetProgress(0);
    m_cBoard.reset();
    m_listPattern.clear();
    if (m_cData && m_cData->IsValid()) {
        NewBoard();
    } else {
        Log::Error("[TownBingo] the tables are not valid, so no board is made; see uie_bingo_Stage and uie_bingo_Rule");
    }
}

void uie_TownBingo_Main::UIEvent_Info() {
    if (m_cData) {
        SetMaxProgress(StageCount());
        SetProgress(PassedStage());
    }
    nvUIEventMain::UIEvent_Info();
}

void uie_TownBingo_Main::UIEvent_Open() {
    Log("bingo_open", {{"stage", std::to_string(StageNo())},
                       {"ball", std::to_string(Ball())},
                       {"elapsed_h", xEventData ? ElapsedHour(*xEventData) : "0.0"}});
}

void uie_TownBingo_Main::UIEvent_Destroy() {
    RemoveCall("Summary");
    if (inst.Get() == this) inst = nullptr;
}

// ---- Boards

void uie_TownBingo_Main::GiveBoardPatterns() {
    m_listPattern = m_cData ? m_cData->GetPatterns(CurrentStage()) : std::vector<const CBingoPattern*>{};
    if (m_listPattern.size() > static_cast<size_t>(uie_TownBingo_Board::MAX_PATTERNS))
        m_listPattern.resize(uie_TownBingo_Board::MAX_PATTERNS);
    std::vector<int> masks;
    for (const CBingoPattern* pattern : m_listPattern) masks.push_back(pattern->MaskBits);
    if (m_cBoard) m_cBoard->SetPatterns(masks);
}

void uie_TownBingo_Main::LoadBoard() {
    const CBingoStage* stage = CurrentStage();
    m_cBoard = uie_TownBingo_Board::Deserialize(GetStringDB(kBoard), GetIntDB(kMark), GetIntDB(kLineDone),
                                                GetIntDB(kPatternDone));
    // A board that does not fit its stage is as broken as one that does not parse.
    if (m_cBoard && stage && m_cBoard->Size() == stage->Size) {
        GiveBoardPatterns();
        return;
    }
    Log::Error("[TownBingo] the saved board could not be read (stage={0}); a new board is made", StageNo());
    m_cBoard.reset();
    NewBoard();
}

void uie_TownBingo_Main::NewBoard() {
    const CBingoStage* stage = CurrentStage();
    if (!stage || !stage->IsValid) {
        Log::Error("[TownBingo] stage {0} has no valid row, so no board is made", StageNo());
        m_cBoard.reset();
        m_listPattern.clear();
        return;
    }
    const int seed = static_cast<int>(nvRandom::NewSeed() & 0x7FFF'FFFFu);
    m_cBoard = uie_TownBingo_Board::Create(stage->Size, stage->Kind, seed);
    GiveBoardPatterns();
    SetStringDB(kBoard, m_cBoard->Serialize());
    SetIntDB(kMark, 0);
    SetIntDB(kLineDone, 0);
    SetIntDB(kPatternDone, 0);
    SetIntDB(kStageClear, 0);
    SetIntDB(kStageBall, 0);
    SetIntDB(kVer, TableFingerprint());
    SetIntDB(kPendingNum, m_cBoard->DrawNext());
}

int uie_TownBingo_Main::TableFingerprint() const {
    uint32_t h = 17;
    if (m_cData) {
        for (const CBingoStage& stage : m_cData->Stages) {
            h = h * 31u + static_cast<uint32_t>(stage.Size);
            h = h * 31u + static_cast<uint32_t>(stage.Kind);
            h = h * 31u + static_cast<uint32_t>(stage.Lines);
        }
    }
    return static_cast<int>(h & 0x7FFF'FFFFu);
}

// ---- Read-outs

int uie_TownBingo_Main::PaidRemain(const nvEncryptDictionary& data) {
    return std::max(0, data.GetInt(EventKey::RunBought) - data.GetInt(kBallPaidUsed));
}

int uie_TownBingo_Main::FreeRemain(const nvEncryptDictionary& data) {
    return std::max(0, data.GetInt(EventKey::Item) - PaidRemain(data));
}

int uie_TownBingo_Main::FreeBall() const {
    return xEventData ? FreeRemain(*xEventData) : 0;
}

int uie_TownBingo_Main::BonusRemain() const {
    if (!m_cData || !m_cData->Bonus) return 0;
    return std::max(0, m_cData->Bonus->Repeat - BonusNo());
}

int uie_TownBingo_Main::PassedStage() const {
    if (!m_cData) return 0;
    return std::min(StageCount(), StageNo() + (IsStageClear() ? 1 : 0) - 1);
}

std::vector<nvItemPtr> uie_TownBingo_Main::LineRewards() const {
    const CBingoStage* stage = CurrentStage();
    return stage ? stage->LineRewards : std::vector<nvItemPtr>{};
}

bool uie_TownBingo_Main::IsActive() const {
    const int64_t timer = GetTimer();
    return IsPlay() && timer != 0 && !nvDateTime::IsExpired(timer);
}

bool uie_TownBingo_Main::CanNextBoard() const {
    if (!IsActive() || !IsStageClear() || !m_cData) return false;
    if (StageNo() < StageCount()) return true;
    return m_cData->Bonus && m_cData->Bonus->IsValid && BonusNo() < m_cData->Bonus->Repeat;
}

bool uie_TownBingo_Main::CanRepeat() {
    if (!IsActive()) return false;
    const int count = GetRepeatCount();
    if (count == 1) return false;
    return count == 0 || GetIntDB(EventKey::RunPlays) + 1 < count;
}

bool uie_TownBingo_Main::CanRestart() {
    if (!m_cData || !IsFinished() || !IsStageClear() || !CanRepeat()) return false;
    if (!IsBonusBoard()) return true;
    const CBingoStage* bonus = m_cData->Bonus.get();
    return !bonus || !bonus->IsValid || BonusNo() >= bonus->Repeat;
}

bool uie_TownBingo_Main::IsExtraLineStage(const CBingoStage* stage) const {
    return stage && !stage->IsBonus() && !ExtraLineOdds().empty();
}

std::vector<CBingoExtraOdds> uie_TownBingo_Main::ExtraLineOdds() const {
    if (!m_cData || !m_cData->Rule || m_cData->Rule->ExtraRate.empty()) return {};
    const auto rivet = nvRivetMng::inst();
    if (!rivet) return {};
    const auto rates = rivet->GetRateList(m_cData->Rule->ExtraRate, EXTRA_LINE_LEVEL);
    if (rates.empty()) return {};
    for (const auto& entry : rates)
        if (entry && entry->IsReLottery()) return {};
    const auto center = nvUIEventCenter::inst();
    std::vector<CBingoExtraOdds> odds;
    int total = 0;
    for (const auto& entry : rates) {
        if (!entry || entry->nPercent <= 0) continue;
        if (center && center->IsNotPlayEventItem(entry->sItem, true)) continue;
        const int num = entry->xItem ? entry->xItem->xNum.AsInt() : entry->nNum;
        odds.push_back(
            {.Item = entry->sItem, .Num = num, .Weight = entry->nPercent, .Jackpot = entry->sAttr == EXTRA_JACKPOT});
        total += entry->nPercent;
    }
    if (total <= 0) return {};
    for (CBingoExtraOdds& row : odds) row.Percent = row.Weight * 100.0 / total;
    std::stable_sort(odds.begin(), odds.end(), [](const auto& a, const auto& b) { return a.Weight > b.Weight; });
    return odds;
}

int uie_TownBingo_Main::ExtraLineCount() const {
    const CBingoStage* stage = CurrentStage();
    if (!stage || stage->IsBonus() || !m_cBoard) return 0;
    return std::max(0, m_cBoard->DoneLineCount() - stage->Lines);
}

bool uie_TownBingo_Main::IsAllLinesDone() const {
    return m_cBoard && m_cBoard->DoneLineCount() >= m_cBoard->LineCount();
}

std::vector<const CBingoPattern*> uie_TownBingo_Main::RemainPatterns() const {
    std::vector<const CBingoPattern*> left;
    if (!m_cBoard) return left;
    for (size_t p = 0; p < m_listPattern.size(); ++p)
        if (!m_cBoard->IsPatternDone(static_cast<int>(p))) left.push_back(m_listPattern[p]);
    return left;
}

std::vector<int> uie_TownBingo_Main::Candidates() const {
    if (!m_cBoard || PendingNum() <= 0) return {};
    return m_cBoard->Candidates(PendingNum());
}

float uie_TownBingo_Main::BallPerEnergy() {
    nvUIEvent* event = Event();
    return event ? event->GetWhereItemNum(WHERE_ENERGY) : 0.f;
}

float uie_TownBingo_Main::NextBallProgress() {
    nvUIEvent* event = Event();
    return event ? std::clamp(event->ItemPoint(), 0.f, 1.f) : 0.f;
}

int uie_TownBingo_Main::EnergyToNextBall() {
    const float rate = BallPerEnergy();
    if (rate <= 0) return 0;
    return std::max(1, static_cast<int>(std::ceil((1 - NextBallProgress()) / rate - 0.001f)));
}

// ---- Marks

bool uie_TownBingo_Main::SpendBall() {
    if (GetItem() <= 0) return false;
    if (FreeBall() <= 0) AddIntDB(kBallPaidUsed, 1);
    if (!UseItem(1, true)) return false;
    SetLongDB(kLastUse, nvDateTime::GetUnixTimeStamp());
    AddIntDB(kBallUsed, 1);
    AddIntDB(kStageBall, 1);
    return true;
}

std::unique_ptr<CBingoMarkResult> uie_TownBingo_Main::MarkOne(int cell, std::vector<nvItemPtr>& plain,
                                                              std::vector<nvItemPtr>& box) {
    const int num = PendingNum();
    const CBingoStage* stage = CurrentStage();
    if (!IsActive() || !m_cBoard || cell < 0 || cell >= m_cBoard->CellCount() || !stage || num <= 0 ||
        m_cBoard->IsMarked(cell) || m_cBoard->GetNum(cell) != num)
        return nullptr;
    const int candidates = static_cast<int>(m_cBoard->Candidates(num).size());
    if (!SpendBall()) return nullptr;

    auto result = std::make_unique<CBingoMarkResult>();
    const int before = m_cBoard->DoneLineCount();
    const bool wasClear = IsStageClear();
    auto [lines, patterns] = m_cBoard->Mark(cell);
    result->Lines = lines;
    result->Cell = cell;
    result->Num = num;
    result->Candidates = candidates;
    if (!lines.empty()) {
        const bool extra = IsExtraLineStage(stage);
        for (size_t i = 0; i < lines.size(); ++i) {
            const int nth = before + static_cast<int>(i) + 1;
            if (nth > stage->Lines) {
                if (extra) DrawExtraLine(*result, lines[i], nth);
            } else if (static_cast<int>(stage->LineRewards.size()) >= nth) {
                AddReward(*result, {.From = EBingoRewardFrom::Line, .No = nth}, {stage->LineRewards[nth - 1]});
            }
            Log("bingo_line", {{"stage", std::to_string(StageNo())},
                               {"line_no", std::to_string(lines[i])},
                               {"nth", std::to_string(nth)},
                               {"ball_used", std::to_string(GetIntDB(kStageBall))}});
        }
    }
    for (const int p : patterns) {
        if (p < 0 || p >= static_cast<int>(m_listPattern.size())) continue;
        const CBingoPattern* pattern = m_listPattern[p];
        result->Patterns.push_back(pattern);
        AddReward(*result, {.From = EBingoRewardFrom::Pattern, .Pattern = pattern}, pattern->Reward);
        Log("bingo_pattern", {{"stage", std::to_string(StageNo())}, {"pattern", pattern->Id}});
    }
    if (!wasClear && m_cBoard->DoneLineCount() >= stage->Lines) {
        SetIntDB(kStageClear, 1);
        result->StageClear = true;
        const bool final = !stage->IsBonus() && stage->No == StageCount() && !IsFinished();
        if (final)
            Append(result->BoxRewards, stage->Reward);
        else
            AddReward(*result, {.From = EBingoRewardFrom::Stage, .No = stage->No}, stage->Reward);
        if (!stage->IsBonus()) {
            if (stage->No > GetIntDB(kBestStage)) SetIntDB(kBestStage, stage->No);
            Log("bingo_stage_clear", {{"stage", std::to_string(stage->No)},
                                      {"ball_used", std::to_string(GetIntDB(kStageBall))},
                                      {"elapsed_h", ElapsedHour(*xEventData)}});
            if (final) {
                SetIntDB(kFinished, 1);
                result->Finish = true;
                if (m_cData->Rule) Append(result->BoxRewards, m_cData->Rule->FinishReward);
                Log("bingo_finish", {{"ball_used", std::to_string(GetIntDB(kBallUsed))},
                                     {"elapsed_h", ElapsedHour(*xEventData)},
                                     {"paid", std::to_string(GetIntDB(EventKey::RunBought))}});
            }
        } else {
            Log("bingo_bonus",
                {{"bonus_no", std::to_string(BonusNo())}, {"ball_used", std::to_string(GetIntDB(kStageBall))}});
        }
    }
    SetIntDB(kMark, m_cBoard->MarkBits());
    SetIntDB(kLineDone, m_cBoard->LineBits());
    SetIntDB(kPatternDone, m_cBoard->PatternBits());
    SetIntDB(kPendingNum, m_cBoard->DrawNext());
    SetProgress(PassedStage());
    Append(plain, result->Rewards);
    Append(box, result->BoxRewards);
    Log("bingo_mark", {{"stage", std::to_string(StageNo())},
                       {"cell", std::to_string(cell)},
                       {"num", std::to_string(num)},
                       {"candidates", std::to_string(candidates)}});
    return result;
}

void uie_TownBingo_Main::DrawExtraLine(CBingoMarkResult& result, int line, int nth) {
    const auto rivet = nvRivetMng::inst();
    const auto center = nvUIEventCenter::inst();
    nvProbabilityItemPtr drawn;
    if (rivet && m_cData->Rule) {
        drawn = rivet->GetProbabilityFiltered(
            m_cData->Rule->ExtraRate, EXTRA_LINE_LEVEL,
            [&](const nvProbabilityItem& entry) { return center && center->IsNotPlayEventItem(entry.sItem, true); });
    }
    const std::string id = drawn && drawn->xItem ? drawn->xItem->xID.AsString() : (drawn ? drawn->sItem : "");
    auto fields = [&](const std::string& item, int num, bool jackpot) {
        Log("bingo_extra_line", {{"stage", std::to_string(StageNo())},
                                 {"line_no", std::to_string(line)},
                                 {"nth", std::to_string(nth)},
                                 {"item", item},
                                 {"num", std::to_string(num)},
                                 {"jackpot", jackpot ? "1" : "0"}});
    };
    if (id.empty() || id == "blank") {
        fields("blank", 0, false);
        return;
    }
    const int num = std::max(1, drawn->xItem ? drawn->xItem->xNum.AsInt() : drawn->nNum);
    const bool jackpot = drawn->sAttr == EXTRA_JACKPOT;
    const nvItemPtr item = nvItem::Make(id, num, std::string(), std::string());
    AddReward(result, {.From = EBingoRewardFrom::Extra, .No = line}, {item});
    result.ExtraLines.push_back({.Line = line, .Item = item, .Jackpot = jackpot});
    fields(id, num, jackpot);
}

std::unique_ptr<CBingoMarkResult> uie_TownBingo_Main::MarkCell(int cell) {
    std::vector<nvItemPtr> plain, box;
    auto result = MarkOne(cell, plain, box);
    if (!result) return nullptr;
    holdRewards(plain, box);
    OnMarked.Raise(*result);
    OnRefresh.Raise();
    return result;
}

std::vector<std::shared_ptr<CBingoMarkResult>> uie_TownBingo_Main::AutoUse() {
    std::vector<std::shared_ptr<CBingoMarkResult>> results;
    std::vector<nvItemPtr> plain, box;
    while (IsActive() && m_cBoard) {
        if (IsStageClear() || GetItem() <= 0 || PendingNum() < 1) break;
        auto result = MarkOne(m_cBoard->AutoPick(PendingNum()), plain, box);
        if (!result) break;
        results.push_back(std::move(result));
    }
    if (results.empty()) return results;
    holdRewards(plain, box);
    for (const auto& result : results) OnMarked.Raise(*result);
    OnRefresh.Raise();
    return results;
}

// ---- Stages and rounds

bool uie_TownBingo_Main::NextBoard() {
    if (!CanNextBoard()) return false;
    if (StageNo() >= StageCount()) {
        AddIntDB(kBonus, 1);
        SetIntDB(kStage, StageCount() + 1);
    } else {
        SetIntDB(kStage, StageNo() + 1);
    }
    NewBoard();
    SetProgress(PassedStage());
    if (const auto center = nvUIEventCenter::inst()) center->SaveGame();
    OnRefresh.Raise();
    return true;
}

bool uie_TownBingo_Main::Restart() {
    if (!CanRestart()) return false;
    Log("bingo_repeat", {{"stage", std::to_string(StageNo())},
                         {"bonus_no", std::to_string(BonusNo())},
                         {"ball", std::to_string(Ball())}});
    SendUIAction(nvUIEventAction::CheckFinish);
    return true;
}

// ---- Logs

std::string uie_TownBingo_Main::ElapsedHour(const nvEncryptDictionary& data) {
    const int64_t start = data.GetLong(kStart);
    if (start <= 0) return "0.0";
    return Hours(static_cast<double>(nvDateTime::GetUnixTimeStamp() - start) / 3600.0);
}

void uie_TownBingo_Main::Log(const nvEncryptDictionary& data, const std::string& code,
                             std::vector<std::pair<std::string, std::string>> fields) {
    const auto center = nvUIEventCenter::inst();
    if (!center) return;
    nvUIEventCenterCommon::LogFields log;
    log.Set("round", std::to_string(data.GetInt(kRound)));
    for (auto& [name, value] : fields) log.Set(name, std::move(value));
    center->UIEventLog(code, std::move(log));
}

void uie_TownBingo_Main::Log(const std::string& code, std::vector<std::pair<std::string, std::string>> fields) const {
    if (xEventData) Log(*xEventData, code, std::move(fields));
}

void uie_TownBingo_Main::LogShop(const std::string& action, const std::string& productId) {
    const int64_t timer = GetTimer();
    const double remain = timer > 0 ? static_cast<double>(nvDateTime::GetRemainTime(timer)) / 3600.0 : 0.0;
    Log("bingo_shop",
        {{"sku", productId}, {"action", action}, {"stage", std::to_string(StageNo())}, {"remain_h", Hours(remain)}});
}

void uie_TownBingo_Main::DebugLogStatic(const std::string& message) {
    Log::Info("[uie_TownBingo_Main] {}", message);
}

std::string uie_TownBingo_Main::Summary() {
    auto yes = [](bool value) { return value ? "True" : "False"; };
    return fmt::format("round={0} stage={1} bonus={2} clear={3} finished={4} ball={5} free={6} ", Round(), StageNo(),
                       BonusNo(), yes(IsStageClear()), yes(IsFinished()), Ball(), FreeBall()) +
           fmt::format("paid={0}/{1} point={2:.2f} rate={3} pending={4} ", GetIntDB(EventKey::RunBought),
                       GetIntDB(kBallPaidUsed), NextBallProgress(), BallPerEnergy(), PendingNum()) +
           fmt::format("board={0} mark={1} line={2} pattern={3} seq={4}", GetStringDB(kBoard), GetIntDB(kMark),
                       GetIntDB(kLineDone), GetIntDB(kPatternDone), GetIntDB(kPaidSeq));
}

// ---- Held rewards

std::vector<nvItemPtr> uie_TownBingo_Main::UnpaidRewards(const nvEncryptDictionary& data) {
    return ReadHeld(data, kUnpaid);
}

std::vector<nvItemPtr> uie_TownBingo_Main::UnpaidBoxRewards(const nvEncryptDictionary& data) {
    return ReadHeld(data, kUnpaidBox);
}

std::string uie_TownBingo_Main::HeldText(const std::vector<nvItemPtr>& items) {
    Json list = Json::Array();
    for (const nvItemPtr& item : items) {
        if (!item) continue;
        list.Add(Json::Array({Json(item->xID.AsString()), Json(item->xNum.AsString().empty() ? 1 : item->xNum.AsInt()),
                              Json(item->xRate.AsString()), Json(item->xAttr.AsString())}));
    }
    return list.ToString();
}

bool uie_TownBingo_Main::HasUnpaidRewards() const {
    return xEventData && (!UnpaidRewards(*xEventData).empty() || !UnpaidBoxRewards(*xEventData).empty());
}

void uie_TownBingo_Main::holdRewards(const std::vector<nvItemPtr>& plain, const std::vector<nvItemPtr>& box) {
    if (!xEventData) return;
    if (!plain.empty()) {
        auto held = UnpaidRewards(*xEventData);
        Append(held, plain);
        SetStringDB(kUnpaid, HeldText(held));
    }
    if (!box.empty()) {
        auto held = UnpaidBoxRewards(*xEventData);
        Append(held, box);
        SetStringDB(kUnpaidBox, HeldText(held));
    }
    if (plain.empty() && box.empty()) return;
    if (const auto center = nvUIEventCenter::inst()) center->SaveGame();
}

CBingoPayoutPlan uie_TownBingo_Main::PlanPayout(const std::vector<nvItemPtr>& held,
                                                const std::vector<nvItemPtr>& boxShown,
                                                const std::vector<CBingoRewardSrc>* sources,
                                                const PositionOf& positionOf, const CueOf& cueOf, float cueLead,
                                                const ItemFilter& filter) {
    CBingoPayoutPlan plan;
    float clocks[3] = {-REWARD_STEP, -REWARD_STEP, -REWARD_STEP};
    auto add = [&](const std::vector<nvItemPtr>& items, Vec2 position, ERewardGroup group, std::function<void()> cue) {
        bool first = true;
        for (const nvItemPtr& item : filter(items)) {
            plan.pay.push_back(item);
            plan.positions.push_back(position);
            float& clock = clocks[static_cast<int>(group)];
            clock += REWARD_STEP;
            plan.delays.push_back(clock);
            plan.cues.push_back(first ? cue : nullptr);
            first = false;
        }
    };
    auto cueFor = [&](const CBingoRewardSrc& source) { return cueOf ? cueOf(source) : std::function<void()>(); };
    auto where = [&](const CBingoRewardSrc& source) { return positionOf ? positionOf(source) : Vec2(); };

    int matched = -1;
    if (positionOf && sources && !sources->empty()) {
        std::vector<nvItemPtr> all;
        for (const CBingoRewardSrc& source : *sources) Append(all, source.Items);
        const int d = static_cast<int>(held.size()) - static_cast<int>(all.size());
        if (d >= 0) {
            matched = d;
            for (size_t i = 0; i < all.size(); ++i) {
                const nvItemPtr& a = held[d + i];
                const nvItemPtr& b = all[i];
                if (!a || !b || a->ToString() != b->ToString() || a->xNum.AsInt() != b->xNum.AsInt()) {
                    matched = -1;
                    break;
                }
            }
        }
    }
    bool extraLater = false;
    if (matched < 0) {
        add(held, Vec2(), ERewardGroup::Board, nullptr);
    } else {
        extraLater = !boxShown.empty();
        for (const CBingoRewardSrc& source : *sources)
            if (source.From == EBingoRewardFrom::Stage) extraLater = true;
        add(std::vector<nvItemPtr>(held.begin(), held.begin() + matched), Vec2(), ERewardGroup::Board, nullptr);
        for (const CBingoRewardSrc& source : *sources) {
            if (source.From == EBingoRewardFrom::Stage || (extraLater && source.From == EBingoRewardFrom::Extra))
                continue;
            add(source.Items, where(source), ERewardGroup::Board, cueFor(source));
        }
    }
    const float stageStart = clocks[0] < 0 ? 0.f : clocks[0] + STAGE_REWARD_DELAY;
    clocks[1] = stageStart - REWARD_STEP;
    if (matched >= 0) {
        for (const CBingoRewardSrc& source : *sources)
            if (source.From == EBingoRewardFrom::Stage)
                add(source.Items, where(source), ERewardGroup::Stage, cueFor(source));
    }
    if (extraLater) {
        clocks[2] = std::max(clocks[1], stageStart) + cueLead + EXTRA_AFTER_STAGE_DELAY - REWARD_STEP;
        for (const CBingoRewardSrc& source : *sources)
            if (source.From == EBingoRewardFrom::Extra)
                add(source.Items, where(source), ERewardGroup::Extra, cueFor(source));
    }

    if (positionOf && !boxShown.empty()) {
        const CBingoRewardSrc boxSource{.From = EBingoRewardFrom::FinishBox};
        plan.positions.push_back(where(boxSource));
        plan.delays.push_back(stageStart);
        plan.cues.push_back(cueFor(boxSource));
    }
    return plan;
}

void uie_TownBingo_Main::PayHeldRewards(std::function<void()> done, const std::vector<CBingoRewardSrc>* sources,
                                        const PositionOf& positionOf, const CueOf& cueOf, float cueLead) {
    const auto center = nvUIEventCenter::inst();
    const std::vector<nvItemPtr> held = xEventData ? UnpaidRewards(*xEventData) : std::vector<nvItemPtr>{};
    const std::vector<nvItemPtr> box = xEventData ? UnpaidBoxRewards(*xEventData) : std::vector<nvItemPtr>{};
    if ((held.empty() && box.empty()) || !center) {
        if (done) done();
        return;
    }
    // Emptied before anything is handed on: the ceremony grants on entry into the reward queue, and a kill after
    // this step finds nothing held to pay again.
    SetStringDB(kUnpaid, "");
    SetStringDB(kUnpaidBox, "");
    AddIntDB(kPaidSeq, 1);

    const std::vector<nvItemPtr> boxShown = center->FilterEventItems(box);
    const CBingoPayoutPlan plan =
        PlanPayout(held, boxShown, sources, positionOf, cueOf, cueLead,
                   [&](const std::vector<nvItemPtr>& items) { return center->FilterEventItems(items); });
    const std::vector<nvItemPtr>& pay = plan.pay;
    nvUIEventCenterCommon::Options options;
    if (positionOf) {
        options = RewardCeremonyOptions::Default();
        options->startPositions = plan.positions;
        options->startDelays = plan.delays;
        options->gatherToCenter = true;
        if (cueOf) options->startCues = plan.cues;
        options->startCueLead = cueLead;
    }
    nvUIEventCenterCommon::Action finished = std::move(done);
    if (boxShown.empty()) {
        center->OpenUIEventRewardListCeremony(EventName, pay, finished, options);
    } else {
        const std::string boxId = m_cData && m_cData->Rule ? m_cData->Rule->FinishBox : "";
        center->OpenUIEventRewardListWithBox(EventName, pay, nvItem::Make(boxId, 1, std::string(), std::string()),
                                             boxShown, finished, options);
    }
    center->SaveGame();
}

std::vector<nvItemPtr> uie_TownBingo_Main::SettleHeld(nvEncryptDictionary& data) {
    std::vector<nvItemPtr> items;
    // The framework marks the run settled before it asks, and asks once a run; the end log keeps its own mark so that
    // it is written once even if it asks again.
    if (data.GetInt(kEndLogged) < 1) {
        data.Update(kEndLogged, 1);
        Log(data, "bingo_end",
            {{"stage", std::to_string(data.GetInt(kStage))},
             {"ball_left", std::to_string(data.GetInt(EventKey::Item))},
             {"free_left", std::to_string(FreeRemain(data))}});
    }
    std::vector<nvItemPtr> held = UnpaidRewards(data);
    Append(held, UnpaidBoxRewards(data));
    if (held.empty()) return items;
    data.Update(kUnpaid, std::string_view());
    data.Update(kUnpaidBox, std::string_view());
    const auto center = nvUIEventCenter::inst();
    return center ? center->FilterEventItems(held) : held;
}
