#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

/// The arithmetic of the album's pages, odds, gauge and paging, apart from the widgets that show it, so that every
/// figure a player reads can be checked without a screen.
namespace CardAlbumScreenMath {

// ---- Texts

/// A percentage as the odds screens write it: at most two decimals, then "%".
std::string Percent(double percent);
/// The number formed by the digits at the end of an id ("normal_star3" gives 3); 0 for none.
int TrailingNumber(std::string_view id);
/// The multiple of a bonus card: the whole number after the last "x" of its id, or 1 when there is none, it does not
/// parse or it is below 2.
int BonusMultiple(std::string_view id);

// ---- Odds

/// Each weight as a share of their sum, in percent; a sum below 2 counts as 1, so that one row of weight 1 reads 100%.
std::vector<double> WeightPercents(const std::vector<int>& weights);

/// One draw group of a star, as the star-rate row lists it.
struct RateGroup {
    int Pool = 0;
    int Weight = 0;
    int Cards = 0;
};
/// One line of the star-rate row, in display order.
struct RateGroupLine {
    int Source = 0;  ///< index into the groups given
    int Pool = 0;
    double Percent = 0;  ///< the chance of each single card of the group
    bool Locked = false;
    bool StartsPool = false;  ///< the first group of its pool: it carries the pool's title
    int PoolCards = 0;        ///< cards of every group of this pool
};
/// Groups without cards are left out; the rest sorted by pool, then heavier first. Pools above the open one are locked.
std::vector<RateGroupLine> StarRateLines(const std::vector<RateGroup>& groups, int openPool);

// ---- Pity example

/// The cards of the pity example for a threshold: `Lucky` on line 1, `Guaranteed` on line 2.
struct PityExample {
    bool Shown = false;
    bool LineOne = false;
    int Lucky = 0;
    int Guaranteed = 0;
};
PityExample PityLayout(int threshold);
/// The stars the example tries, in order.
constexpr std::array<int, 6> kPityStarOrder{3, 1, 2, 3, 4, 5};

// ---- Bonus-card odds

struct BonusPack {
    std::string Id;
    std::string RateTable;
    int Level = 0;
    int Segments = 0;
};
/// The bonus packs that one table and level describe: ids beginning "bonuscard_" with a segment, the first fixing the
/// table and level; the stars (the ids' numbers) ascending.
struct BonusStars {
    std::string RateTable;
    int Level = 0;
    std::vector<int> Stars;
};
BonusStars PickBonusPacks(const std::vector<BonusPack>& packs);

// ---- Layout

struct Pose {
    float X = 0, Y = 0, Scale = 1, Rotation = 0;
};
/// Card images of a pack's info row, fanned: `spacing` apart, raised by `lift` in the middle, turned `turn` degrees a
/// card (the info popup uses 22, 6, 5; the odds screen's pack row 11, 4, 6).
Pose FanPose(int index, int count, float spacing, float lift, float turn);
/// Where the help text of the info row sits, below a rate list at `listY` with `segments` rows.
float HelpTextY(float listY, float slotHeight, int segments);
/// The stars of a card panel by star count, 1 to 5; `std::nullopt` above 5 (the editor's placement stays).
std::optional<std::vector<Pose>> StarPoses(int stars);
/// Which pose the i-th star child takes: outer stars first, the middle one last (on top).
std::vector<int> StarDrawOrder(int stars);
/// The vertical spacing of a card grid on a screen of this aspect (height over width).
float GridSpacingY(float baseSpacing, float aspect, float referenceAspect = 16.0f / 9.0f, float scale = 100.0f);
/// The x of dot `index` of `count` dots spread over a width, centred.
float DotX(int index, int count, float width);

// ---- Paging

/// Drag resistance past the ends: the x that a page strip takes while the finger is dragged.
float PagerDragX(float startX, float dx, float pageWidth, int pages);
/// Where a tutorial swipe goes: the next page, the previous one or back to the current.
int PagerRelease(int current, int pages, float dx, float seconds, float pageWidth, float velocityThreshold);

/// What a release on a mini-album page does.
enum class PageRelease { SnapBack, Next, Previous };
PageRelease MiniPageRelease(int current, int pages, float dx, float seconds, float width, float velocityThreshold);
/// The offset of the grid while dragging: resisted at the first page to the right and at the last to the left.
float MiniPageDragDx(int current, int pages, float dx);
/// The neighbour that the second grid loads while dragging; the current page at an edge.
int MiniPageNeighbour(int current, int pages, float dx);
/// The page that Previous or Next goes to; they wrap round.
int MiniPageStep(int current, int pages, bool next);

/// The start times of claim-all: each bonus box's punch at `Box`, its giving at `Give`.
struct ClaimStep {
    float Box = -1;  ///< -1 when the box is not animated
    float Give = 0;
};
std::vector<ClaimStep> ClaimAllSchedule(const std::vector<bool>& boxAnimated, float stagger = 0.08f);

/// The vertical position (1 at the top) of a scroll view that brings a target into view, or nothing when the
/// content does not scroll. Heights are in the content's units; `targetTop` is the distance of the target's top edge
/// below the content's top.
std::optional<float> ScrollPosition(float contentHeight, float viewportHeight, float targetTop, float targetHeight,
                                    bool alignCentre);

// ---- Recycle gauge

/// The stages of the recycle table: the size of each, in table order.
class RecycleStages {
public:
    explicit RecycleStages(std::vector<int> sizes, std::vector<bool> hasReward = {});
    int Cumulative(int index) const;
    int StageOf(int points) const;
    int GrandTotal() const { return Cumulative(static_cast<int>(m_sizes.size()) - 1); }
    bool Empty() const { return m_sizes.empty(); }
    bool HasReward(int index) const;

    /// The bar, the current box and the passed boxes for a value, placed on a rect of this width and pivot.
    struct View {
        int Stage = 0;
        int Max = 0;
        int Value = 0;
        bool CurrentBox = false;
        std::vector<std::pair<int, float>> PassedBoxes;  ///< (stage, local x)
    };
    View ViewFor(int points, float width, float pivot) const;
    /// Whether a gauge shown at stage `shownStage` (-1 for never) asks for the shop at these points.
    bool ShouldOpenShop(int shownStage, int points) const;

private:
    std::vector<int> m_sizes;
    std::vector<bool> m_hasReward;
};

// ---- Jokers

/// How the joker confirm opens.
struct JokerConfirmLook {
    bool Closes = false;  ///< nothing to choose while it must be used: it closes at once
    bool Forced = false;
    bool UseInteractable = false;
    bool CountShown = false;
    bool TimerShown = false;
};
JokerConfirmLook JokerConfirmOpening(bool hasCard, int count, int64_t expireAt, int64_t now, bool forced);
/// The confirm's description: the first text, a line break and the expiry text; the expiry text alone when the first
/// is empty.
std::string JokerDescription(const std::string& first, const std::string& expiry);

}  // namespace CardAlbumScreenMath
