#include "game/events/townbingo/uie_TownBingo_Data.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "framework/online/server/nvRivetMng.h"

namespace {

bool HasColumns(const Json& row) {
    return row.IsObject() && row.Count() > 0;
}

std::vector<int> ParseStageList(const std::string& text) {
    std::vector<int> stages;
    std::string piece;
    auto flush = [&] {
        if (piece.empty()) return;
        char* end = nullptr;
        const long value = std::strtol(piece.c_str(), &end, 10);
        if (end && *end == '\0') stages.push_back(static_cast<int>(value));
        piece.clear();
    };
    for (const char c : text) {
        if (c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r')
            flush();
        else
            piece += c;
    }
    flush();
    return stages;
}

std::string Trim(const std::string& text) {
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return {};
    return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

}  // namespace

std::string CBingoPattern::Look() const {
    size_t end = Id.size();
    while (end > 0 && Id[end - 1] >= '0' && Id[end - 1] <= '9') --end;
    return Id.substr(0, end);
}

bool CBingoPattern::IsFor(const CBingoStage* stage) const {
    if (!stage || stage->IsBonus() || stage->Size != Size) return false;
    for (const int no : Stages)
        if (no == stage->No) return true;
    return false;
}

std::shared_ptr<const uie_TownBingo_Data> uie_TownBingo_Data::Get() {
    if (!s_cCache) s_cCache = Load();
    return s_cCache;
}

std::shared_ptr<const uie_TownBingo_Data> uie_TownBingo_Data::Load() {
    const auto rivet = nvRivetMng::inst();
    if (!rivet) return Parse(Json(), Json(), Json());
    return Parse(rivet->GetObjectArray(STAGE_TABLE), rivet->GetObjectArray(PATTERN_TABLE),
                 rivet->GetObjectArray(RULE_TABLE));
}

void uie_TownBingo_Data::ClearCache() {
    s_cCache.reset();
}

void uie_TownBingo_Data::Error(const std::string& message) {
    ++ErrorCount;
    Log::Error("[TownBingo] {}", message);
}

CBingoStage uie_TownBingo_Data::ParseStage(const Json& row, const std::string& id, int no) {
    CBingoStage stage;
    stage.Id = id;
    stage.No = no;
    stage.Size = row["size"].AsInt();
    stage.Kind = row["kind"].AsInt();
    stage.Repeat = row["repeat"].AsInt();
    stage.LineRewards = nvRivetMng::JSONToItemArray(row["lineReward"], true);
    stage.Reward = nvRivetMng::JSONToItemArray(row["reward"], true);
    stage.Lines = static_cast<int>(stage.LineRewards.size());
    if (stage.Lines == 0 && stage.IsBonus()) stage.Lines = 1;

    std::string errors;
    auto fail = [&](const std::string& message) { errors += (errors.empty() ? "" : ", ") + message; };
    if (stage.Size < 2 || stage.Size * stage.Size > MAX_CELLS) fail(fmt::format("size {0} (2 ~ 5)", stage.Size));
    if (stage.Kind < 1 || stage.Kind > stage.Size * stage.Size)
        fail(fmt::format("kind {0} > cells {1}", stage.Kind, stage.Size * stage.Size));
    if (stage.Lines <= 0) fail("no lineReward (the lines to clear are the count of line rewards)");
    if (stage.Lines > 2 * stage.Size + 2)
        fail(fmt::format("lineReward {0} > lines {1}", stage.Lines, 2 * stage.Size + 2));
    if (stage.IsBonus() && stage.Repeat < 1) fail(fmt::format("repeat {0} < 1", stage.Repeat));
    stage.IsValid = errors.empty();
    if (!stage.IsValid) Error(fmt::format("{0}.{1} is not usable: {2}", STAGE_TABLE, id, errors));
    return stage;
}

std::shared_ptr<uie_TownBingo_Data> uie_TownBingo_Data::Parse(const Json& stages, const Json& patterns,
                                                              const Json& rule) {
    auto data = std::make_shared<uie_TownBingo_Data>();
    if (stages.IsObject()) {
        for (int no = 1;; ++no) {
            const std::string id = fmt::format("stage{0}", no);
            const Json& row = stages[id];
            if (!HasColumns(row)) break;
            data->Stages.push_back(data->ParseStage(row, id, no));
        }
    }
    if (data->Stages.empty()) data->Error("uie_bingo_Stage has no row stage1; the event does not open");
    if (stages.IsObject() && HasColumns(stages[BONUS_ROW]))
        data->Bonus = std::make_unique<CBingoStage>(data->ParseStage(stages[BONUS_ROW], BONUS_ROW, 0));

    if (patterns.IsObject()) {
        for (const auto& [id, row] : patterns.Members()) {
            const Json& mask = row["mask"];
            const int count = mask.IsArray() ? mask.Count() : 0;
            const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(count))));
            if (count == 0 || count > MAX_CELLS || side * side != count) {
                data->Error(fmt::format("{0}.{1} is not usable: a mask of {2} cells is not a square board",
                                        PATTERN_TABLE, id, count));
                continue;
            }
            CBingoPattern pattern;
            pattern.Id = id;
            pattern.Size = side;
            for (int i = 0; i < count; ++i)
                if (mask[i].AsInt() != 0) pattern.MaskBits |= static_cast<int>(1u << i);
            pattern.Stages = ParseStageList(row["stages"].AsString());
            if (pattern.MaskBits == 0 || pattern.Stages.empty()) {
                data->Error("uie_bingo_Pattern." + id + " is not usable: its shape or its stages are empty");
                continue;
            }
            pattern.Reward = nvRivetMng::JSONToItemArray(row["reward"], true);
            data->Patterns.push_back(std::move(pattern));
        }
    }

    const Json& ruleRow = rule.IsObject() ? rule[RULE_ROW] : rule;
    if (!rule.IsObject() || !HasColumns(ruleRow)) {
        data->Error("uie_bingo_Rule has no row default; the event does not open");
    } else {
        data->Rule = std::make_unique<CBingoRule>();
        const auto box = nvRivetMng::JSONToItemArray(ruleRow["finishBox"], true);
        data->Rule->FinishBox = box.empty() || !box.front() ? "" : box.front()->ToString();
        data->Rule->FinishReward = nvRivetMng::JSONToItemArray(ruleRow["finishReward"], true);
        data->Rule->ExtraRate = Trim(ruleRow["extraRate"].AsString());
    }
    return data;
}

bool uie_TownBingo_Data::IsValid() const {
    if (Stages.empty() || !Rule) return false;
    for (const CBingoStage& stage : Stages)
        if (!stage.IsValid) return false;
    return true;
}

const CBingoStage* uie_TownBingo_Data::GetStage(int no) const {
    return no >= 1 && no <= StageCount() ? &Stages[no - 1] : nullptr;
}

const CBingoStage* uie_TownBingo_Data::GetBoardStage(int no) const {
    return no > StageCount() ? Bonus.get() : GetStage(no);
}

std::vector<const CBingoPattern*> uie_TownBingo_Data::GetPatterns(const CBingoStage* stage) const {
    std::vector<const CBingoPattern*> list;
    for (const CBingoPattern& pattern : Patterns)
        if (pattern.IsFor(stage)) list.push_back(&pattern);
    return list;
}
