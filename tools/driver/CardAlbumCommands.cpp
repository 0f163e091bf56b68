#include <compare>

#include "driver/Driver.h"
#include "game/events/cardalbum/ceremony/uie_CardAlbum_CeremonyHost.h"
#include "game/events/cardalbum/opening/uie_CardAlbum_OpenCardPack.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/rewards/RewardQueueManager.h"

namespace {

uie_CardAlbum_Main& Album() {
    if (!uie_CardAlbum_Main::inst) throw DriverError("the card album has no live main");
    return *uie_CardAlbum_Main::inst;
}

}  // namespace

// The copies of the album's cards that the player holds, all together: "album-cards == 3".
DRIVER_COMMAND(AlbumCards, "album-cards OP N") {
    int copies = 0;
    for (const std::string& card : Album().GetLoadedCardIDs()) copies += Album().GetCardCount(card);
    const int wanted = static_cast<int>(NumberArgument(arguments[1]));
    if (!Holds(copies <=> wanted, arguments[0])) throw DriverError("the player holds " + std::to_string(copies));
}

// The cards of the pack on show, in their order, as card ids joined by ","; "album-shown Market_1_01,Market_2_04".
DRIVER_COMMAND(AlbumShown, "album-shown CARDS") {
    const auto& opening = uie_CardAlbum_OpenCardPack::inst;
    if (!opening) throw DriverError("the album has no pack opening");
    std::string shown;
    for (const std::string& card : opening->LastResult().CardIds) shown += (shown.empty() ? "" : ",") + card;
    if (shown != arguments[0]) throw DriverError("the pack shows " + shown);
}

// Plays a ceremony for a look at it: the whole album's, or with a mini album's id that one's, complete or not.
DRIVER_COMMAND(AlbumCeremony, "album-ceremony [MINI]") {
    const auto& host = uie_CardAlbum_CeremonyHost::inst;
    if (!host) throw DriverError("the album plays no ceremonies");
    if (arguments.empty())
        host->PlayAlbum(Album().GetTheme(), {});
    else
        host->PlayMiniAlbum(arguments[0], {}, true);
    driver.Step();
}

// After a restart: the reward ceremony shows the pack whose opening the last run had begun, and the album shows the
// cards of that opening again, from its record, rather than drawing or granting them anew.
DRIVER_COMMAND(AlbumReplayed, "album-replayed") {
    if (RewardQueueManager::instance) RewardQueueManager::instance->CheckAndProcessAllRewards();
    const auto shown = [] {
        const auto& opening = uie_CardAlbum_OpenCardPack::inst;
        return opening && !opening->LastResult().CardIds.empty();
    };
    if (!driver.WaitUntil(shown, 10)) throw DriverError("no pack shows its opening again");
    if (!uie_CardAlbum_OpenCardPack::inst->LastResult().Replayed)
        throw DriverError("the pack on show was drawn anew, not shown again");
}
