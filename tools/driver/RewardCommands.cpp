#include "driver/CardAlbumDouble.h"
#include "driver/Driver.h"
#include "engine/core/Strings.h"
#include "engine/render/Sprite.h"
#include "game/rewards/RewardQueueManager.h"

namespace {

/// Reads "gold=100,box_treasure_1(energy=20,chest_01)" up to its end or a closing bracket.
RewardList ReadRewards(std::string_view& text) {
    RewardList rewards;
    while (!text.empty() && !text.starts_with(')')) {
        const std::string_view entry = text.substr(0, text.find_first_of(",()"));
        text.remove_prefix(entry.size());
        const std::vector<std::string> parts = Strings::Split(entry, '=');
        rewards.push_back(Reward_SQ::Make(parts[0], parts.size() > 1 ? Strings::ToInt(parts[1]) : 1));
        if (text.starts_with('(')) {
            text.remove_prefix(1);
            rewards.back()->insideRewards = ReadRewards(text);
            if (text.empty()) throw DriverError("a box is not closed");
            text.remove_prefix(1);
        }
        if (text.starts_with(',')) text.remove_prefix(1);
    }
    return rewards;
}

void QueuePacks(int count) {
    const RewardOptionsPtr options = RewardCeremonyOptions::Default();
    if (count > 1) {
        options->getNextCardPackSprite = [] { return Sprite::Find("capack_2"); };
        options->openNextCardPack = [count] { QueuePacks(count - 1); };
    }
    RewardQueueManager::instance->Enqueue({Reward_SQ::Make("ocapack_2", 0)}, RewardQueueType::Normal,
                                          RecieveRewardAniType::showThenFly, {}, {}, options);
}

}  // namespace

// STYLE is congrats, chapter, at-once, unseen or auto.
DRIVER_COMMAND(Reward, "reward LIST [STYLE]") {
    const std::string style = arguments.size() > 1 ? arguments[1] : "";
    std::string_view list = arguments[0];
    RewardQueueItem batch{ReadRewards(list)};
    if (style == "congrats") {
        batch.type = RewardQueueType::Event;
    } else if (style == "chapter") {
        batch.type = RewardQueueType::ChapterClear;
    } else if (style == "at-once") {
        batch.aniType = RecieveRewardAniType::immediateFly;
    } else if (style == "unseen") {
        batch.aniType = RecieveRewardAniType::none;
    } else if (style == "auto") {
        batch.options = RewardCeremonyOptions::AutoPass();
    } else if (!style.empty()) {
        throw DriverError("there is no such style");
    }
    RewardQueueManager::instance->Enqueue(batch.rewards, batch.type, batch.aniType, {}, {}, batch.options);
    driver.Step();
}

// Taps through every ceremony until the queue is idle.
DRIVER_COMMAND(CollectRewards, "collect-rewards") {
    const auto isOver = [&] {
        return !RewardQueueManager::instance->IsProcessing() && driver.FindAll("UI_Panel_RecieveReward").empty();
    };
    RewardQueueManager::instance->CheckAndProcessAllRewards();
    for (int taps = 0; !isOver(); ++taps) {
        if (taps == 400) throw DriverError("the reward queue does not come to an end");
        if (driver.FindTappable("TouchToCollect")) driver.Tap("TouchToCollect");
        driver.WaitUntil(isOver, 0.25);
    }
}

DRIVER_COMMAND(AlbumDouble, "album-double") {
    CardAlbumDouble::Install();
}

// Opens the first of N card packs, each with a button for the next.
DRIVER_COMMAND(CardPacks, "card-packs N") {
    QueuePacks(static_cast<int>(NumberArgument(arguments[0])));
}
