#include "game/events/cardalbum/screens/CardAlbumScreenMath.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

#include "engine/core/Format.h"
#include "framework/services/text/nvInteger.h"

namespace CardAlbumScreenMath {

std::string Percent(double percent) {
    return nvInteger::ToPercent(Format("{0:0.##}", percent));
}

int TrailingNumber(std::string_view id) {
    size_t start = id.size();
    while (start > 0 && id[start - 1] >= '0' && id[start - 1] <= '9') --start;
    int value = 0;
    if (start == id.size()) return 0;
    const auto [end, error] = std::from_chars(id.data() + start, id.data() + id.size(), value);
    return error == std::errc() ? value : 0;
}

int BonusMultiple(std::string_view id) {
    const size_t x = id.rfind('x');
    if (x == std::string_view::npos) return 1;
    const std::string_view digits = id.substr(x + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return 1;
    return value < 2 ? 1 : value;
}

std::vector<double> WeightPercents(const std::vector<int>& weights) {
    const int64_t sum = std::accumulate(weights.begin(), weights.end(), int64_t{0});
    const double divisor = sum < 2 ? 1.0 : static_cast<double>(sum);
    std::vector<double> out;
    out.reserve(weights.size());
    for (const int weight : weights) out.push_back(weight / divisor * 100.0);
    return out;
}

std::vector<RateGroupLine> StarRateLines(const std::vector<RateGroup>& groups, int openPool) {
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(groups.size()); ++i)
        if (groups[i].Cards > 0) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (groups[a].Pool != groups[b].Pool) return groups[a].Pool < groups[b].Pool;
        return groups[a].Weight > groups[b].Weight;
    });
    int64_t denominator = 0;
    for (const int i : order)
        if (groups[i].Pool <= openPool && groups[i].Weight >= 0)
            denominator += static_cast<int64_t>(groups[i].Weight) * groups[i].Cards;
    std::vector<RateGroupLine> lines;
    for (size_t n = 0; n < order.size(); ++n) {
        const RateGroup& group = groups[order[n]];
        RateGroupLine line;
        line.Source = order[n];
        line.Pool = group.Pool;
        line.Locked = group.Pool > openPool;
        line.Percent = line.Locked
                           ? 0.0
                           : std::max(0, group.Weight) / static_cast<double>(std::max<int64_t>(1, denominator)) * 100.0;
        line.StartsPool = n == 0 || groups[order[n - 1]].Pool != group.Pool;
        for (const int i : order)
            if (groups[i].Pool == group.Pool) line.PoolCards += groups[i].Cards;
        lines.push_back(line);
    }
    return lines;
}

PityExample PityLayout(int threshold) {
    PityExample example;
    if (threshold < 1) return example;
    example.Shown = true;
    example.LineOne = threshold >= 2;
    example.Lucky = std::min(threshold - 1, 2);
    example.Guaranteed = threshold;
    return example;
}

BonusStars PickBonusPacks(const std::vector<BonusPack>& packs) {
    BonusStars out;
    bool first = true;
    for (const BonusPack& pack : packs) {
        if (!pack.Id.starts_with("bonuscard_") || pack.Segments < 1) continue;
        if (first) {
            out.RateTable = pack.RateTable;
            out.Level = pack.Level;
            first = false;
        } else if (pack.RateTable != out.RateTable || pack.Level != out.Level) {
            continue;
        }
        // The star is the id's digits, wherever they stand.
        int star = 0;
        for (const char c : pack.Id)
            if (c >= '0' && c <= '9') star = star * 10 + (c - '0');
        out.Stars.push_back(star);
    }
    std::sort(out.Stars.begin(), out.Stars.end());
    return out;
}

Pose FanPose(int index, int count, float spacing, float lift, float turn) {
    Pose pose;
    pose.X = (1 - count) * spacing / 2 + index * spacing;
    const float f = count == 1 ? 0.5f : static_cast<float>(index) / static_cast<float>(count - 1);
    pose.Y = std::sin(f * kPi) * lift;
    pose.Rotation = (count - 1) * turn / 2 - index * turn;
    return pose;
}

float HelpTextY(float listY, float slotHeight, int segments) {
    return listY - (slotHeight * segments + 5) - 20;
}

std::optional<std::vector<Pose>> StarPoses(int stars) {
    switch (stars) {
        case 1: return std::vector<Pose>{{0, 1, 1.15f, 0}};
        case 2: return std::vector<Pose>{{-19, 0, 1.05f, 7}, {19, 0, 1.05f, -7}};
        case 3: return std::vector<Pose>{{-30, -4, 0.92f, 14}, {0, 3, 1.12f, 0}, {30, -4, 0.92f, -14}};
        case 4:
            return std::vector<Pose>{{-46, -6, 0.9f, 16}, {-19, 2, 1.05f, 6}, {19, 2, 1.05f, -6}, {46, -6, 0.9f, -16}};
        case 5:
            return std::vector<Pose>{
                {-60, -9, 0.85f, 20}, {-32, -2, 0.95f, 9}, {0, 3, 1.12f, 0}, {32, -2, 0.95f, -9}, {60, -9, 0.85f, -20}};
        default: return std::nullopt;
    }
}

std::vector<int> StarDrawOrder(int stars) {
    switch (stars) {
        case 1: return {0};
        case 2: return {0, 1};
        case 3: return {0, 2, 1};
        case 4: return {0, 3, 1, 2};
        case 5: return {0, 4, 1, 3, 2};
        default: {
            std::vector<int> order(std::max(0, stars));
            std::iota(order.begin(), order.end(), 0);
            return order;
        }
    }
}

float GridSpacingY(float baseSpacing, float aspect, float referenceAspect, float scale) {
    return aspect > referenceAspect ? baseSpacing + (aspect - referenceAspect) * scale : baseSpacing;
}

float DotX(int index, int count, float width) {
    if (count < 1) return 0;
    const float step = width / count;
    return step * (1 - count) / 2 + step * index;
}

float PagerDragX(float startX, float dx, float pageWidth, int pages) {
    float x = startX + dx;
    const float limit = pageWidth * (1 - pages);
    if (x > 0)
        x *= 0.3f;
    else if (x < limit)
        x = limit + (x - limit) * 0.3f;
    return x;
}

int PagerRelease(int current, int pages, float dx, float seconds, float pageWidth, float velocityThreshold) {
    const float speed = std::abs(dx) / std::max(seconds, 0.001f);
    if (dx < 0 && (dx < -pageWidth / 2 || speed > velocityThreshold) && current < pages - 1) return current + 1;
    if (dx > 0 && (dx > pageWidth / 2 || speed > velocityThreshold) && current > 0) return current - 1;
    return current;
}

PageRelease MiniPageRelease(int current, int pages, float dx, float seconds, float width, float velocityThreshold) {
    const float speed = std::abs(dx) / std::max(seconds, 0.001f);
    if (dx < 0 && (dx < -0.3f * width || speed > velocityThreshold) && current + 1 < pages) return PageRelease::Next;
    if (dx > 0 && (speed > velocityThreshold || dx > 0.3f * width) && current > 0) return PageRelease::Previous;
    return PageRelease::SnapBack;
}

float MiniPageDragDx(int current, int pages, float dx) {
    if ((current <= 0 && dx > 0) || (current >= pages - 1 && dx < 0)) return dx * 0.3f;
    return dx;
}

int MiniPageNeighbour(int current, int pages, float dx) {
    if (pages < 1) return current;
    return std::clamp(dx < 0 ? current + 1 : current - 1, 0, pages - 1);
}

int MiniPageStep(int current, int pages, bool next) {
    if (pages < 1) return 0;
    if (next) return current + 1 >= pages ? 0 : current + 1;
    return current - 1 < 0 ? pages - 1 : current - 1;
}

std::vector<ClaimStep> ClaimAllSchedule(const std::vector<bool>& boxAnimated, float stagger) {
    std::vector<ClaimStep> steps;
    steps.reserve(boxAnimated.size());
    for (size_t i = 0; i < boxAnimated.size(); ++i) {
        ClaimStep step;
        float t = static_cast<float>(i) * stagger;
        if (boxAnimated[i]) {
            step.Box = t;
            t += 0.75f;
        }
        step.Give = t;
        steps.push_back(step);
    }
    return steps;
}

std::optional<float> ScrollPosition(float contentHeight, float viewportHeight, float targetTop, float targetHeight,
                                    bool alignCentre) {
    const float range = contentHeight - viewportHeight;
    if (range <= 0) return std::nullopt;
    float offset = targetTop;
    if (alignCentre && viewportHeight > targetHeight) offset -= (viewportHeight - targetHeight) / 2;
    return 1 - std::clamp(offset, 0.0f, range) / range;
}

RecycleStages::RecycleStages(std::vector<int> sizes, std::vector<bool> hasReward)
    : m_sizes(std::move(sizes)), m_hasReward(std::move(hasReward)) {}

int RecycleStages::Cumulative(int index) const {
    if (index < 0 || m_sizes.empty()) return 0;
    index = std::min(index, static_cast<int>(m_sizes.size()) - 1);
    int sum = 0;
    for (int i = 0; i <= index; ++i) sum += m_sizes[i];
    return sum;
}

int RecycleStages::StageOf(int points) const {
    if (m_sizes.empty()) return 0;
    int sum = 0;
    for (int i = 0; i < static_cast<int>(m_sizes.size()); ++i) {
        sum += m_sizes[i];
        if (points < sum) return i;
    }
    return static_cast<int>(m_sizes.size()) - 1;
}

bool RecycleStages::HasReward(int index) const {
    if (index < 0 || index >= static_cast<int>(m_sizes.size())) return false;
    return index >= static_cast<int>(m_hasReward.size()) || m_hasReward[index];
}

RecycleStages::View RecycleStages::ViewFor(int points, float width, float pivot) const {
    View view;
    if (m_sizes.empty()) return view;
    view.Stage = StageOf(points);
    view.Max = Cumulative(view.Stage);
    view.Value = std::clamp(points, 0, std::max(0, view.Max));
    view.CurrentBox = HasReward(view.Stage);
    if (view.Stage < 1 || view.Max < 1) return view;
    for (int i = 0; i < view.Stage; ++i)
        if (HasReward(i))
            view.PassedBoxes.emplace_back(i, width * (static_cast<float>(Cumulative(i)) / view.Max - pivot));
    return view;
}

bool RecycleStages::ShouldOpenShop(int shownStage, int points) const {
    const int total = GrandTotal();
    if (points >= total && total > 0) return true;
    return shownStage >= 0 && shownStage < StageOf(points);
}

JokerConfirmLook JokerConfirmOpening(bool hasCard, int count, int64_t expireAt, int64_t now, bool forced) {
    JokerConfirmLook look;
    look.UseInteractable = hasCard;
    look.CountShown = count > 1;
    const bool expired = expireAt >= 1 && now >= expireAt;
    if (expired || forced) {
        if (!hasCard) {
            look.Closes = true;
            return look;
        }
        look.Forced = true;
        look.UseInteractable = true;
        return look;
    }
    look.TimerShown = expireAt > 0;
    return look;
}

std::string JokerDescription(const std::string& first, const std::string& expiry) {
    return first.empty() ? expiry : first + "\n" + expiry;
}

}  // namespace CardAlbumScreenMath
