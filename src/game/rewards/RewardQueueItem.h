#pragma once

#include <set>
#include "game/rewards/Reward_SQ.h"

struct Sprite;
struct RewardCeremonyOptions;
struct RewardQueueItem;
using RewardOptionsPtr = std::shared_ptr<RewardCeremonyOptions>;
using RewardQueueItemPtr = std::shared_ptr<RewardQueueItem>;

// The numbers of these two are saved.
/// Icons fly at once; tiles show and wait for a touch; nothing shows.
enum class RecieveRewardAniType { immediateFly, showThenFly, none };
enum class RewardQueueType {
    Normal,
    Event,
    Stage,
    ChapterClear,
    RecyclePoint,
    MiniAlbum,
    AllAlbums,
    RoyalWheel,
    HiddenItemToken,
};

enum class RewardDisplayPosition { Center, LowerThird, LowerHalf };

/// How one batch is shown. Positions are in world units.
struct RewardCeremonyOptions {
    /// Each call gives a new object, which the caller may change.
    static RewardOptionsPtr Default();
    static RewardOptionsPtr AutoPass();

    bool IsAutoPass(RecieveRewardType type) const { return autoPassTypes.contains(type); }
    bool HasStartPosition() const { return Reward_SQ::IsPlace(startPosition); }
    /// How far down the tiles stand, as a share of half the screen.
    static float GetDropRatio(RewardDisplayPosition position);
    /// A copy with another start, and with no deferral.
    RewardOptionsPtr WithPosition(Vec2 position) const;

    /// No ceremony: the icons fly from where they were earned while play goes on.
    bool skipTouchToCollect = false;
    /// Grants now, and shows once `RewardQueueManager::ReleaseDeferred` is given `deferredItem`.
    bool deferDisplay = false;
    std::weak_ptr<RewardQueueItem> deferredItem;
    bool skipBackgroundDim = false;
    std::set<RecieveRewardType> autoPassTypes;
    Vec2 startPosition;
    RewardDisplayPosition displayPosition = RewardDisplayPosition::Center;
    std::string source;

    /// The picture of the button that opens another card pack straight away, and what it does.
    std::function<std::shared_ptr<const Sprite>()> getNextCardPackSprite;
    std::function<void()> openNextCardPack;

    // One for each reward, in order. Whoever makes the entries copies these into them.
    std::vector<Vec2> startPositions;
    std::vector<float> startDelays;
    std::vector<std::function<void()>> startCues;
    float startCueLead = 0;
    /// The tiles pop up at their start positions and then gather in the middle.
    bool gatherToCenter = false;
};

/// One batch of the reward queue. Its ceremony takes the rewards out one by one, so an empty batch is done.
struct RewardQueueItem {
    Json ToJson() const;
    static RewardQueueItemPtr FromJson(const Json& saved);

    bool PassesAutomatically() const { return options && options->skipTouchToCollect; }

    RewardList rewards;
    RewardQueueType type = RewardQueueType::Normal;
    RecieveRewardAniType aniType = RecieveRewardAniType::showThenFly;
    /// Only an object is saved, and its values come back as texts.
    Json extraData;
    // These two are not saved.
    std::function<void()> onComplete;
    RewardOptionsPtr options;
};
