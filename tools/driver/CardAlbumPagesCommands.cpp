#include "driver/Driver.h"
#include "engine/scene/Screens.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_Info.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_Jokers.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_MiniAlbumPage.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_Shop.h"
#include "game/events/common/nvUIEventCenter.h"

namespace {

uie_CardAlbum_Main& Album() {
    uie_CardAlbum_Main* main = uie_CardAlbum_Main::inst.Get();
    if (!main) throw DriverError("the card album has no live main");
    return *main;
}

}  // namespace

// Gives the player album cards: "album-own Harbour_1_01 1_02", the second of the running theme. A card given twice is
// a spare copy.
DRIVER_COMMAND(AlbumOwn, "album-own CARD...") {
    uie_CardAlbum_Main& album = Album();
    for (const std::string& given : arguments) {
        // "1_02" is that card of the running theme.
        const std::string card = album.GetCardData(given) ? given : album.ThemePrefix() + given;
        if (!album.GetCardData(card))
            throw DriverError("the album has no card " + given + " (theme " + album.GetTheme() + ", " +
                              std::to_string(album.GetLoadedCardIDs().size()) + " cards, first " +
                              album.GetLoadedCardIDs().front() + ")");
        album.AddCard(card);
    }
    album.SaveDB();
    driver.Step();
}

// Opens one of the album's own screens: "album-show page 2", "album-show odds 3", "album-show tutorial",
// "album-show shop", "album-show joker PACK", "album-show bonus-list".
DRIVER_COMMAND(AlbumShow, "album-show SCREEN [ARGUMENT]") {
    uie_CardAlbum_Main& album = Album();
    const std::string& screen = arguments[0];
    const std::string argument = arguments.size() > 1 ? arguments[1] : std::string();
    if (screen == "page") {
        Ref<uie_CardAlbum_MiniAlbumPage> page = uie_CardAlbum_MiniAlbumPage::inst;
        if (!page) {
            const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
            Node* canvas = centre ? centre->GetEventRewardCanvas() : album.GetNode();
            const Ref<Node> node = Screens::InstantiateInactive("CardAlbumMiniAlbumPage", canvas);
            page = node->GetComponent<uie_CardAlbum_MiniAlbumPage>();
        }
        page->Open(&album, argument.empty() ? "1" : argument);
    } else if (screen == "odds") {
        uie_CardAlbum_ProbabilityInfo::Show(&album, argument.empty() ? -1 : std::stoi(argument), {});
    } else if (screen == "tutorial") {
        uie_CardAlbum_Tutorial::Show(&album);
    } else if (screen == "shop") {
        uie_CardAlbum_RecycleStarShop::Show(&album);
    } else if (screen == "bonus-list") {
        uie_CardAlbum_BonusCardList::Show(&album);
    } else if (screen == "joker") {
        uie_CardAlbum_JokerConfirm::Show(&album, argument, false);
    } else if (screen == "joker-select") {
        uie_CardAlbum_JokerSelect::Show(&album, argument, {}, {});
    } else {
        throw DriverError("no album screen " + screen);
    }
    driver.Step();
}
