#include "game/events/roadrace/RoadRaceRules.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "framework/services/text/nvInteger.h"

namespace {
/// Whether the text is a whole decimal number, so that a damaged saved value is told from a real 0.
bool IsInteger(const std::string& text) {
    const std::string trimmed = Strings::Trim(text);
    if (trimmed.empty()) return false;
    size_t i = trimmed[0] == '-' || trimmed[0] == '+' ? 1 : 0;
    if (i == trimmed.size()) return false;
    for (; i < trimmed.size(); ++i)
        if (trimmed[i] < '0' || trimmed[i] > '9') return false;
    return true;
}
}  // namespace

RoadRaceRules::RoadRaceRules(const CRoadEvent* road, RoadRaceSave& save, RoadRacePayer payer)
    : m_road(road), m_save(save), m_payer(std::move(payer)) {
    if (m_road) {
        m_total = CRoadEventManager::GetTotalMoveToCount(*m_road);
        m_boxes = CRoadEventManager::BoxIndices(*m_road);
    }
}

nvItemPtr RoadRaceRules::GetBoxItem(int index) const {
    return m_road ? CRoadEventManager::GetBoxItem(*m_road, index) : nullptr;
}

nvItemPtr RoadRaceRules::GetBlockItem(int index) const {
    return m_road ? CRoadEventManager::GetBlockItem(*m_road, index) : nullptr;
}

nvItemPtr RoadRaceRules::GetBlockTotalItem(int index) const {
    return m_road ? CRoadEventManager::GetBlockTotalItem(*m_road, index) : nullptr;
}

bool RoadRaceRules::GetRewardBoxExist(int index) const {
    return std::binary_search(m_boxes.begin(), m_boxes.end(), index);
}

int RoadRaceRules::ExistRewardBoxRange(int start, int end) const {
    for (int box : m_boxes)
        if (box >= start && box <= end) return box;
    return -1;
}

int RoadRaceRules::GetDistanceToNextReward(int pos, int max) const {
    for (int d = 1; d <= max; ++d)
        if (GetRewardBoxExist(pos + d)) return d;
    return max;
}

int RoadRaceRules::GetBoxProgressByIndex(int n) const {
    if (!m_road) return 0;
    int index = 0;
    for (int i = 0; i <= n && i < static_cast<int>(m_road->xBoxRewardArr.size()); ++i)
        index += m_road->xBoxRewardArr[i].xRewardMoveCount;
    return index;
}

int RoadRaceRules::BoxesReached(int progress) const {
    return static_cast<int>(std::upper_bound(m_boxes.begin(), m_boxes.end(), progress) - m_boxes.begin());
}

float RoadRaceRules::GaugePercent(int progress) const {
    const int boxes = static_cast<int>(m_boxes.size());
    if (boxes == 0) return 0;
    const int reached = BoxesReached(progress);
    if (reached >= boxes) return 100;
    const int from = reached == 0 ? 0 : m_boxes[reached - 1];
    const int span = m_boxes[reached] - from;
    const float part = span > 0 ? static_cast<float>(std::max(0, progress - from)) / static_cast<float>(span) : 0;
    return 100.0f * (static_cast<float>(reached) + part) / static_cast<float>(boxes);
}

int RoadRaceRules::SaveRouletteMove(int moveCount, int multipleRatio) {
    const int p = GetRoadProgress();
    const int n = std::min(moveCount, m_total - p);
    if (n < 1) return 0;
    SetRoadProgress(p + n);
    BlockReward_Set(p + n, multipleRatio);
    return n;
}

void RoadRaceRules::BlockReward_Set(int landingIndex, int multipleRatio) {
    if (landingIndex < m_total && !GetRewardBoxExist(landingIndex)) {
        if (const nvItemPtr reward = GetBlockItem(landingIndex)) {
            const long long count = static_cast<long long>(reward->xNum.AsInt()) * multipleRatio;
            if (count > 0) {
                m_save.SetString(RoadKey::BLOCK_REWARD_KEY,
                                 Format("{0}|{1}|{2}", landingIndex, reward->xID.AsString(), count));
                return;
            }
        }
    }
    BlockReward_Clear();
}

bool RoadRaceRules::BlockReward_Clear(int blockIndex) {
    const std::vector<std::string> parts = Strings::Split(m_save.GetString(RoadKey::BLOCK_REWARD_KEY), '|');
    if (parts.empty() || !IsInteger(parts[0]) || nvInteger::Parse(Strings::Trim(parts[0])) != blockIndex) return false;
    BlockReward_Clear();
    return true;
}

void RoadRaceRules::PayLanding(int blockIndex) {
    const std::string saved = m_save.GetString(RoadKey::BLOCK_REWARD_KEY);
    if (!BlockReward_Clear(blockIndex)) return;
    // The saved text holds the count with the spin's multiplier; it is what the spin promised.
    const std::vector<std::string> parts = Strings::Split(saved, '|');
    if (parts.size() != 3 || !IsInteger(parts[2]) || parts[1].empty()) return;
    const int count = nvInteger::Parse(Strings::Trim(parts[2]));
    if (count > 0 && m_payer.Pay) m_payer.Pay(nvItem::Make(parts[1], count));
}

void RoadRaceRules::BlockReward_Recover(int curPlayerProgress) {
    const std::string saved = m_save.GetString(RoadKey::BLOCK_REWARD_KEY);
    if (saved.empty()) return;
    BlockReward_Clear();
    const std::vector<std::string> parts = Strings::Split(saved, '|');
    if (parts.size() != 3 || !IsInteger(parts[0]) || !IsInteger(parts[2])) return;
    const int index = nvInteger::Parse(Strings::Trim(parts[0]));
    const int count = nvInteger::Parse(Strings::Trim(parts[2]));
    if (count <= 0 || parts[1].empty() || curPlayerProgress < index) return;
    if (m_payer.Log) m_payer.Log(kLogCode, "BlockReward_Recover " + saved);
    if (m_payer.Pay) m_payer.Pay(nvItem::Make(parts[1], count));
}

void RoadRaceRules::PayBox(int index) {
    if (index >= m_total || index <= BoxPaid_Get()) return;
    const nvItemPtr box = GetBoxItem(index);
    BoxPaid_Set(std::max(BoxPaid_Get(), index));
    if (box && m_payer.Pay) m_payer.Pay(box);
}

void RoadRaceRules::BoxPaid_Recover(int curPlayerProgress) {
    if (m_save.GetInt(RoadKey::BoxPaidProg) == 0) {
        BoxPaid_Set(curPlayerProgress);
        return;
    }
    const int last = BoxPaid_Get();
    Items items;
    for (int k : m_boxes)
        if (k > last && k <= curPlayerProgress && k < m_total)
            if (nvItemPtr box = GetBoxItem(k)) items.push_back(box);
    BoxPaid_Set(std::max(last, std::min(curPlayerProgress, m_total - 1)));
    if (items.empty()) return;
    if (m_payer.Log) m_payer.Log(kLogCode, Format("BoxPaid_Recover {0}", items.size()));
    if (m_payer.PayList) m_payer.PayList(items);
}

void RoadRaceRules::PayFinalBox() {
    if (IsEndingComplete()) return;
    SetEndingComplete(1);
    if (const nvItemPtr box = GetBoxItem(m_total); box && m_payer.Pay) m_payer.Pay(box);
}

bool RoadRaceRules::RecoverAtOpening() {
    const int progress = GetRoadProgress();
    BoxPaid_Recover(progress);
    BlockReward_Recover(progress);
    return m_total > 0 && progress >= m_total && !IsEndingComplete();
}

void RoadRaceRules::ResetCurEventData() {
    SetRoadProgress(0);
    BoxPaid_Set(0);
    BlockReward_Clear();
}

void RoadRaceRules::EndRoad(bool repeat) {
    if (m_payer.Log) m_payer.Log(kAllClearLogCode, "All Clear Event ID : " + (m_road ? m_road->xID : ""));
    if (!repeat) return;
    ResetCurEventData();
    ResetEndingComplete();
}
