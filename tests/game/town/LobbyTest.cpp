#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TownTest.h"
#include "engine/animation/Rig.h"
#include "engine/audio/Audio.h"
#include "engine/io/Paths.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListWindow.h"
#include "engine/ui/ScrollView.h"
#include "framework/foundation/files/nvStorage.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/cardalbum/album/uie_CardAlbumEvent.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/common/buttons/nvUIEventButton.h"
#include "game/events/common/nvUIEvent.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/town/Clips.h"
#include "game/town/Floors.h"
#include "game/town/backdrop/BackdropPanes.h"
#include "game/town/floors/CoveredMiddle.h"
#include "game/town/floors/Prefab_ShopThumbnail.h"
#include "game/town/floors/uiBLDGCache.h"
#include "game/town/guests/GuestAction.h"
#include "game/town/guests/guestMoveArea.h"

namespace {

/// Starts the card album, which a player meets from level 8, and closes its start notice.
void StartCardAlbum(Driver& driver) {
    driver.Run("level 8\nwait 1\nstart-event CardAlbum");
}

using Lobby = TownTest;

/// How many pixels differ by more than `by` in a channel.
int Differing(const Picture& a, const Picture& b, int by) {
    int count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const Color32 p = a.pixels[i], q = b.pixels[i];
        const auto far = [by](int x, int y) { return std::abs(x - y) > by; };
        if (far(p.r, q.r) || far(p.g, q.g) || far(p.b, q.b)) ++count;
    }
    return count;
}

// The backdrop drawn only round the rooms, and the rooms without the middles that their walls and floorings cover,
// look as the whole of each drawn under the tower, at its foot, in its middle and at its top, where the spare floor
// lets the sky through.
TEST_F(Lobby, WhatTheRoomsHideIsLeftOutUnseen) {
    Visit("set ShopLv_floor 21\nset ShopLv_step 1\nset ShopLv_exp 0\nstaff 20");
    driver.Run("wait 5");
    Node& tower = *Town().GetShopGroup();
    const float reach = tower.Size().y - Stage::Current().CanvasSize().y;
    BackdropPanes& backdrop = *driver.FindAll("Lobby/backdrop").front()->GetComponent<BackdropPanes>();
    for (const float along : {0.f, 0.4f, 1.f}) {
        tower.SetAnchoredPosition({0, -reach * along});
        driver.Run("wait 0.05");
        std::vector<Ref<Image>> hollow;
        for (const Ref<CoveredMiddle>& middle : tower.GetComponentsInChildren<CoveredMiddle>()) {
            const Ref<Image> room = middle->GetNode()->GetComponent<Image>();
            if (!room->FillsCenter() && room->GetNode()->CanvasBounds().Overlaps(backdrop.GetNode()->CanvasBounds()))
                hollow.push_back(room);
        }
        const Picture cut = Renderer::Screenshot().value();
        backdrop.SetEnabled(false);
        backdrop.Follow();
        for (const Ref<Image>& room : hollow) room->SetFillCenter(true);
        const Picture whole = Renderer::Screenshot().value();
        backdrop.SetEnabled(true);

        EXPECT_FALSE(hollow.empty()) << along;
        EXPECT_TRUE(BackdropPanes::RoomsInView(tower, backdrop.GetNode()->CanvasBounds())) << along;
        // Where the walls meet the flooring on a slant, a pixel that the edges of both share lets a little of the
        // room through.
        EXPECT_LT(Differing(cut, whole, 2), 200) << along;
        EXPECT_LT(Differing(cut, whole, 40), 1) << along;
    }
}

TEST_F(Lobby, TheCardAlbumsButtonStandsAmongTheEventsAndOpensTheAlbum) {
    StartCardAlbum(driver);
    Visit();
    driver.Run("wait 1");
    for (int i = 0; i < 4 && !driver.FindAll("Popup").empty(); ++i) driver.Run("back\nwait 1");
    ASSERT_EQ(Count("Events/CardAlbumButton"), 1) << "one album button, the placeholder gone";
    EXPECT_FALSE(Shows("Events/CardAlbumButton/count")) << "the album has no currency to count";
    driver.Run("tap CardAlbumButton\nwait 1");
    EXPECT_TRUE(Shows("CardAlbumEvent"));
}

// The album's cover on its button, and the packs that orders give, come from the interface's pages: the album's own,
// far larger, are read only once it opens.
TEST_F(Lobby, TheAlbumsPagesAreReadOnlyOnceItOpens) {
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    const TexturePtr album = Sprite::Find("card_back")->texture;
    for (const char* icon : {"Harbour", "Market", "capack1_01", "capack9_01"})
        EXPECT_NE(Sprite::Find(icon)->texture, album) << icon;
    StartCardAlbum(driver);
    Visit();
    driver.Run("wait 1");
    for (int i = 0; i < 4 && !driver.FindAll("Popup").empty(); ++i) driver.Run("back\nwait 1");
    // The album's start showed its art: from here on, only what the town draws reads pages.
    SpriteAtlas::Find("cardalbum")->Unload();
    const auto albumPagesRead = [&] {
        for (int frame = 0; frame < 3; ++frame) {
            driver.Step();
            Renderer::DrawOffscreen();
        }
        bool read = false;
        for (const Texture::SampledPage& page : Texture::TakeSampled())
            read = read || page.name.starts_with("cardalbum");
        return read;
    };
    ASSERT_TRUE(Shows("Events/CardAlbumButton"));
    EXPECT_FALSE(albumPagesRead());
    driver.Run("tap CardAlbumButton\nwait 1");
    ASSERT_TRUE(Shows("CardAlbumEvent"));
    EXPECT_TRUE(albumPagesRead());
}

// The town's album slot holds the album's own enter button: hidden until the album plays, then its cover, time and a
// mark that follows the album's count of new entries, as the side button's mark does; a tap opens the album.
TEST_F(Lobby, TheTownsAlbumSlotShowsTheEnterButtonWithItsNewMarkAndOpensTheAlbum) {
    Visit();
    driver.Run("wait 1");
    EXPECT_FALSE(Shows("AlbumSlot")) << "no album plays yet";
    StartCardAlbum(driver);
    Visit();
    driver.Run("wait 1");
    for (int i = 0; i < 4 && !driver.FindAll("Popup").empty(); ++i) driver.Run("back\nwait 1");
    ASSERT_EQ(Count("AlbumSlot/CardAlbumEnterButton"), 1) << "one enter button, made once";
    EXPECT_TRUE(Shows("AlbumSlot/CardAlbumEnterButton/time")) << "the time left";
    EXPECT_TRUE(Shows("AlbumSlot/CardAlbumEnterButton/cover")) << "the album's cover";
    // The button is made while its slot is still hidden, on the first visit that finds the album playing.
    const std::vector<Ref<Node>> times = driver.FindAll("AlbumSlot/timer");
    ASSERT_EQ(times.size(), 1u);
    const int64_t left = nvUIEventCenter::inst()->GetEvent("CardAlbum")->GetTimer() - nvDateTime::GetUnixTimestamp();
    const std::string shown = times.front()->GetComponent<Label>()->Text();
    EXPECT_TRUE(shown == nvHourTimer::FormatRemaining(left) || shown == nvHourTimer::FormatRemaining(left + 1))
        << shown << " for " << left << " s left";
    // It fades out and back with the left menu, as when the tower scrolls.
    Town().ShowMenu(false, true);
    driver.Run("wait 1");
    EXPECT_FALSE(Shows("AlbumSlot/CardAlbumEnterButton")) << "hidden with the left menu";
    EXPECT_FALSE(Shows("LeftMenu"));
    EXPECT_FALSE(Shows("Passes")) << "the passes beside it fade too";
    Town().ShowMenu(true, true);
    driver.Run("wait 2");
    EXPECT_TRUE(Shows("AlbumSlot/CardAlbumEnterButton")) << "back with the left menu";
    EXPECT_TRUE(Shows("Passes"));

    uie_CardAlbum_Main* main = uie_CardAlbum_Main::inst.Get();
    ASSERT_NE(main, nullptr);
    const auto seeAll = [&] {
        std::vector<std::string> owned;
        for (const std::string& card : main->GetLoadedCardIDs())
            if (main->IsCardOwned(card)) owned.push_back(card);
        main->ClaimCardBonuses(owned);
        for (const std::string& album : main->GetAllMiniAlbumIDs()) main->MarkMiniAlbumCardsSeen(album);
        if (main->RefreshNewButton) main->RefreshNewButton();
        Town().OnShow();
    };
    seeAll();
    ASSERT_EQ(main->GetNewBadgeCount(), 0);
    EXPECT_FALSE(Shows("AlbumSlot/CardAlbumEnterButton/new"));
    EXPECT_FALSE(Shows("Events/CardAlbumButton/new"));

    std::string missing;
    for (const std::string& card : main->GetLoadedCardIDs())
        if (missing.empty() && !main->IsCardOwned(card)) missing = card;
    ASSERT_TRUE(main->AddCard(missing)) << missing;
    if (main->RefreshNewButton) main->RefreshNewButton();
    Town().OnShow();
    ASSERT_GT(main->GetNewBadgeCount(), 0);
    EXPECT_TRUE(Shows("AlbumSlot/CardAlbumEnterButton/new")) << "the enter button's mark";
    EXPECT_TRUE(Shows("Events/CardAlbumButton/new")) << "the side button's mark";
    EXPECT_EQ(Count("AlbumSlot/CardAlbumEnterButton"), 1) << "checked again, not made again";

    driver.Run("dismiss-popups\nwait 1\ntap AlbumSlot/CardAlbumEnterButton\nwait 1");
    EXPECT_TRUE(Shows("CardAlbumEvent"));
}

TEST_F(Lobby, TheBackKeyClosesTheAlbumsHistoryAndPageAndLeavesTheAlbumOpen) {
    StartCardAlbum(driver);
    Visit();
    driver.Run("wait 1");
    for (int i = 0; i < 4 && !driver.FindAll("Popup").empty(); ++i) driver.Run("back\nwait 1");
    driver.Run("tap CardAlbumButton\nwait 1");
    for (int i = 0; i < 2 && Shows("CardAlbumTutorial"); ++i) driver.Run("back\nwait 1\ncollect-rewards\nwait 1");
    ASSERT_TRUE(Shows("CardAlbumEvent"));
    for (const char* button : {"CardAlbumEvent/History", "MiniAlbumPanels/MiniAlbum"}) {
        driver.Run(std::string("tap ") + button + "\nwait 1");
        for (int round = 0; round < 2; ++round) {
            const bool child = Shows("CardAlbumHistory") || Shows("CardAlbumMiniAlbumPage");
            EXPECT_TRUE(child) << button << ": opened, round " << round;
            driver.Run("back\nwait 1");
            EXPECT_FALSE(Shows("CardAlbumHistory") || Shows("CardAlbumMiniAlbumPage")) << button << ": closed";
            EXPECT_TRUE(Shows("CardAlbumEvent")) << button << ": the album stays";
            if (round == 0) driver.Run(std::string("tap ") + button + "\nwait 1");
        }
    }
}

// A floor's larger picture stands in for its upgrade popup, which would otherwise show beneath it with the same
// title; however the picture closes, the upgrade popup comes back as it was, and the back key then closes it.
TEST_F(Lobby, AFloorsPictureHidesItsUpgradePopupUntilItCloses) {
    Visit("level 1\nstaff 1");
    driver.Run("tap f1/Energy/take\nwait 1\ntap f1/Energy/wait\nwait-for ShopUpgrade");
    ASSERT_TRUE(Shows("ShopUpgrade"));
    for (const char* close : {"back", "tap ShopDetail/Ok"}) {
        SCOPED_TRACE(close);
        driver.Run("tap ShopUpgrade/Picture\nwait 1");
        ASSERT_TRUE(Shows("ShopDetail"));
        EXPECT_FALSE(Shows("ShopUpgrade")) << "not drawn beneath the picture";
        driver.Run(std::string(close) + "\nwait 1");
        EXPECT_FALSE(Shows("ShopDetail"));
        EXPECT_TRUE(Shows("ShopUpgrade")) << "back when the picture closes";
    }
    driver.Run("back\nwait 1");
    EXPECT_FALSE(Shows("ShopUpgrade")) << "the back key closes the upgrade popup, on top again";
    EXPECT_FALSE(Shows("Quit"));
}

// The developer's finish of a completed album opens the finish window above the album's screen and then closes that
// screen: the back key still belongs to the finish window, and closes it rather than asking to quit.
TEST_F(Lobby, TheBackKeyClosesTheFinishThatTheAlbumsDeveloperButtonOpens) {
    StartCardAlbum(driver);
    Visit();
    driver.Run("wait 1");
    for (int i = 0; i < 4 && !driver.FindAll("Popup").empty(); ++i) driver.Run("back\nwait 1");
    nvUIEventCenter::inst()->SetDeviceTestMode(true);
    driver.Run("tap CardAlbumButton\nwait 1");
    for (int i = 0; i < 2 && Shows("CardAlbumTutorial"); ++i) driver.Run("back\nwait 1\ncollect-rewards\nwait 1");
    ASSERT_TRUE(Shows("CardAlbumEvent"));
    driver.Run("tap CardAlbumEvent/TestCompleteAll\nwait 10");
    // The album's prize, then the cycle's gifts.
    driver.Run("collect-rewards\nwait 3\ncollect-rewards\nwait 3");
    ASSERT_TRUE(Shows("CardAlbumEvent"));
    driver.Run("tap CardAlbumEvent/TestFinish\nwait-for CardAlbumFinish\nwait 1\nback\nwait 1");
    EXPECT_FALSE(Shows("CardAlbumFinish")) << "the back key closes the finish";
    EXPECT_FALSE(Shows("Quit")) << "and does not ask to quit";
}

// A page hides the album beneath it, which is not drawn meanwhile, and closing the page shows the album again; neither
// is the album's own closing: what waits for that runs once, when the album itself closes.
TEST_F(Lobby, AMiniAlbumsPageHidesTheAlbumBeneathItWithoutClosingIt) {
    StartCardAlbum(driver);
    Visit();
    driver.Run("wait 1");
    for (int i = 0; i < 4 && !driver.FindAll("Popup").empty(); ++i) driver.Run("back\nwait 1");
    driver.Run("tap CardAlbumButton\nwait 1");
    for (int i = 0; i < 2 && Shows("CardAlbumTutorial"); ++i) driver.Run("back\nwait 1\ncollect-rewards\nwait 1");
    const Ref<uie_CardAlbumEvent> album = uie_CardAlbumEvent::inst;
    ASSERT_TRUE(album && album->isVisible());
    int closed = 0;
    album->Main()->m_actOnClose = [&closed] { ++closed; };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        driver.Run("tap MiniAlbumPanels/MiniAlbum\nwait 1");
        ASSERT_TRUE(Shows("CardAlbumMiniAlbumPage"));
        EXPECT_FALSE(album->GetNode()->ActiveInHierarchy()) << "not drawn beneath the page";
        EXPECT_FALSE(Shows("CardAlbumEvent"));
        driver.Run("back\nwait 1");
        EXPECT_FALSE(Shows("CardAlbumMiniAlbumPage"));
        EXPECT_TRUE(album->isVisible()) << "back when the page closes";
        EXPECT_EQ(closed, 0) << "the page's opening and closing are not the album's";
    }
    driver.Run("back\nwait 1");
    EXPECT_FALSE(album->isVisible()) << "the back key closes the album, now on top again";
    EXPECT_EQ(closed, 1);
    // Closed while beneath a page, as when the player leaves for the board: the page goes with it, the album's own
    // closing runs once, and the album does not come back.
    driver.Run("tap CardAlbumButton\nwait 1");
    for (int i = 0; i < 2 && Shows("CardAlbumTutorial"); ++i) driver.Run("back\nwait 1\ncollect-rewards\nwait 1");
    driver.Run("tap MiniAlbumPanels/MiniAlbum\nwait 1");
    ASSERT_TRUE(Shows("CardAlbumMiniAlbumPage"));
    album->Main()->m_actOnClose = [&closed] { ++closed; };
    album->OnGamePlay();
    driver.Run("wait 1");
    EXPECT_FALSE(Shows("CardAlbumMiniAlbumPage"));
    EXPECT_FALSE(album->isVisible());
    EXPECT_FALSE(album->IsHiddenBeneathPage());
    EXPECT_EQ(closed, 2);
}

TEST_F(Lobby, TheAlbumsFirstOpeningShowsTheTutorialWhoseCloseAloneGrantsTheStartBonus) {
    Visit("level 8\nwait 1");
    driver.Run("wait-for-notice CardAlbumStart 120\ntap CardAlbumStart/Start\nwait 2");
    ASSERT_TRUE(Shows("CardAlbumTutorial")) << "the notice's button opens the album, the unseen tutorial first";
    EXPECT_FALSE(Shows("UI_Panel_RecieveReward")) << "no start bonus before the tutorial closes";
    driver.Run("back\nwait 1");
    EXPECT_FALSE(Shows("CardAlbumTutorial"));
    EXPECT_TRUE(Shows("UI_Panel_RecieveReward")) << "closing the tutorial pays the start bonus";
    driver.Run("collect-rewards\ndismiss-events\ndismiss-popups");
    if (!Main::IsLobby()) driver.Run("tap Town\nwait 2\ndismiss-events\ndismiss-popups");
    driver.Run("tap CardAlbumButton\nwait 1");
    ASSERT_TRUE(Shows("CardAlbumTutorial")) << "closed early, the tutorial is still unseen";
    driver.Run("back\nwait 1");
    EXPECT_FALSE(Shows("UI_Panel_RecieveReward")) << "the start bonus is paid once";
}

TEST_F(Lobby, ClosingAPaidAlbumStartsItsNextCycle) {
    StartCardAlbum(driver);
    Visit();
    driver.Run("wait 1");
    for (int i = 0; i < 4 && !driver.FindAll("Popup").empty(); ++i) driver.Run("back\nwait 1");
    driver.Run("tap CardAlbumButton\nwait 1\nback\nwait 1\ncollect-rewards");
    const Ref<uie_CardAlbum_Main> album = uie_CardAlbum_Main::inst;
    ASSERT_TRUE(album && Shows("CardAlbumEvent"));
    const int cycle = album->HistoryCycle();
    album->SetFinish();
    album->SaveDB();
    driver.Run("back\nwait 1");
    EXPECT_FALSE(Shows("CardAlbumEvent"));
    EXPECT_EQ(album->HistoryCycle(), cycle + 1) << "the run repeats with a new cycle";
    EXPECT_FALSE(album->IsFinish());
}

TEST_F(Lobby, OnlyTheFloorsNearTheWindowShow) {
    Visit("level 27");
    EXPECT_TRUE(Shows("Tower/f1") && Shows("Quay"));
    EXPECT_FALSE(Shows("Tower/f10"));
    driver.Run("tap Lift\nwait 2");
    EXPECT_TRUE(Shows("Tower/f10"));
    EXPECT_FALSE(Shows("Tower/f1") || Shows("Quay") || Shows("Tower/f11"));
    driver.Run("tap Lift\nwait 2");
    EXPECT_EQ(Town().GetShopGroup()->AnchoredPosition().y, 0);
}

// A tablet's town uses its width: the tower grows, as far as a fifth, and keeps nearly the share of the width that it
// has on a phone, where it is as it was; the lift brings the current floor wholly into view on every shape. The far
// layer of the harbour keeps the share of the tower's pace on the screen that it has on a phone as tall.
TEST(LobbyShapes, TheTowerGrowsWithATabletsWidthAndTheLiftShowsTheWholeFloor) {
    struct Case {
        Vec2 screen;
        float scale;
    };
    // The far layer's move over the tower's, on the screen, as the lift climbs; by the height of the canvas.
    std::map<float, std::vector<float>> paces;
    const auto layer = [](Driver& driver) { return driver.FindAll("screen/far").at(0)->CanvasPosition().y; };
    const auto tower = [](Driver& driver) { return driver.FindAll("view/Tower").at(0)->CanvasPosition().y; };
    for (const Case& shape : {Case{{720, 1280}, 1}, Case{{1080, 2400}, 1}, Case{{1536, 2048}, 1.2f}}) {
        SCOPED_TRACE(Format("{0}x{1}", shape.screen.x, shape.screen.y));
        // A save of its own, so that each shape starts as a new player.
        const TemporaryFolder save;
        DriverOptions options;
        options.launch.dataFolder = save.Path();
        options.launch.screenSize = shape.screen;
        Driver driver(options);
        driver.Run("skip-intro\nlevel 27\ntown\nwait 2\ndismiss-events\ndismiss-popups");
        // The canvas has its origin in the middle.
        const Vec2 half = Stage::Current().CanvasSize() / 2;
        const Rect street = driver.FindAll("Tower/f1").at(0)->CanvasBounds();
        EXPECT_NEAR(street.width, 600 * shape.scale, 1);
        EXPECT_GE(street.x, -half.x);
        EXPECT_LE(street.Max().x, half.x);
        const float towerBefore = tower(driver), layerBefore = layer(driver);
        driver.Run("tap Lift\nwait 2");
        const Rect current = driver.FindAll("Tower/f10").at(0)->CanvasBounds();
        EXPECT_GE(current.y, -half.y);
        EXPECT_LE(current.Max().y, half.y);
        const float climbed = tower(driver) - towerBefore;
        ASSERT_LT(climbed, -100) << "the lift moves the tower down";
        paces[half.y].push_back((layer(driver) - layerBefore) / climbed);
    }
    // A phone's canvas and a tablet's are as tall.
    const std::vector<float>& sameHeight = paces[640];
    ASSERT_EQ(sameHeight.size(), 2u);
    EXPECT_GT(sameHeight[0], 0);
    EXPECT_NEAR(sameHeight[1], sameHeight[0], sameHeight[0] * 0.02f) << "on a tablet as on a phone";
}

/// Draws frames, as the machine's time passes, until the pages read ahead are on the device.
void DrawUntilPagesAreRead() {
    for (int frame = 0; frame < 5000 && Texture::FilesWaiting() > 0; ++frame) {
        Renderer::DrawOffscreen();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

/// The floors whose atlas pages are read now.
std::set<std::string> FloorsWithPages() {
    std::set<std::string> floors;
    for (const Texture::SampledPage& page : Texture::TakeSampled())
        if (page.name.starts_with("floor")) floors.insert(page.name.substr(0, page.name.find('-')));
    return floors;
}

/// The floors of the tower whose strips have guests walking now.
std::size_t FloorsWithGuests(const Node& tower) {
    std::size_t floors = 0;
    for (const Ref<guestMoveArea>& strip : tower.GetComponentsInChildren<guestMoveArea>(Inactive::Include)) {
        const auto guests = strip->GetNode()->GetComponentsInChildren<GuestAction>(Inactive::Include);
        // The strip's own guest is hidden, a pattern for those who walk.
        floors += std::ranges::any_of(guests, [](const auto& guest) { return guest->GetNode()->ActiveSelf(); });
    }
    return floors;
}

/// The most floors that held their pages, and their guests, at once while the tower scrolled.
struct MostHeld {
    std::size_t pages = 0, guests = 0;
};

/// Scrolls a tower of that many finished floors from the street to its top and back, each frame drawn, and tells the
/// most floors whose pages were read, and that had guests, at once; the floors at the foot show again at the end.
MostHeld MostFloorsWithPages(Driver& driver, int floors) {
    driver.Run(Format("set ShopLv_floor {0}\nset ShopLv_step 1\nset ShopLv_exp 0\nstaff {1}\ntown\nwait 2", floors + 1,
                      floors));
    Node& tower = *Main::LobbyUI()->GetShopGroup();
    const float reach = tower.Size().y - Stage::Current().CanvasSize().y;
    MostHeld most;
    for (float way = 0; way <= 2 * reach; way += 40) {
        tower.SetAnchoredPosition({0, std::abs(way - reach) - reach});
        driver.Step();
        if (!Renderer::DrawOffscreen()) return {};
        most.pages = std::max(most.pages, FloorsWithPages().size());
        most.guests = std::max(most.guests, FloorsWithGuests(tower));
    }
    EXPECT_TRUE(FloorsWithPages().contains("floor01"));
    const Ref<guestMoveArea> street =
        tower.Find(Floors::Id(1))->GetComponentInChildren<guestMoveArea>(Inactive::Include);
    EXPECT_GT(street->GetNode()->GetComponentsInChildren<GuestAction>().size(), 1u) << "the first floor's guests again";
    return most;
}

// The ferry on the advert's side button and on the banner under the town comes from the interface's pages: drawn from
// the opening's, it held that page of full-screen pictures all through the town for one icon.
TEST_F(Lobby, TheFerryOfItsSideButtonAndOfTheBannerReadsNothingOfTheOpeningsPages) {
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    Visit();
    driver.Run("wait 1");
    const Ref<Node> button = Town().GetNode()->Find("SafeArea/TopMenu/RightMenu/rightScroll/RightColumn/AdCross");
    ASSERT_TRUE(button);
    button->SetActive(true);
    const Ref<Node> banner = Screens::Instantiate("AdvertBanner", Town().GetNode());
    ASSERT_TRUE(banner);
    SpriteAtlas::Find("opening")->Unload();
    for (int frame = 0; frame < 3; ++frame) {
        driver.Step();
        ASSERT_TRUE(Renderer::DrawOffscreen());
    }
    ASSERT_TRUE(button->ActiveInHierarchy());
    for (const Node* shown : {button.Get(), banner.Get()}) {
        for (const Ref<Image>& image : shown->GetComponentsInChildren<Image>(Inactive::Skip)) {
            const std::string& name = image->GetSprite() ? image->GetSprite()->name : std::string();
            EXPECT_FALSE(name.starts_with("opening")) << image->GetNode()->Path();
        }
    }
    for (const Texture::SampledPage& page : Texture::TakeSampled()) EXPECT_FALSE(page.name.starts_with("opening"));
    banner->DestroyNow();
}

// Every side button of the town, the events' among them, draws its icon from the interface's pages, which the town
// draws anyway: an icon on the events', the offers' or the opening's pages held all of that page through the town.
TEST_F(Lobby, EverySideButtonDrawsItsIconFromTheInterfacesPages) {
    Visit();
    std::set<const Texture*> interface;
    for (const char* atlas :
         {"ui", "board", "orders", "townui", "figures", "shell", "shops", "profiles", "rewards", "albumicons"})
        for (const auto& [name, sprite] : SpriteAtlas::Find(atlas)->Sprites()) interface.insert(sprite->texture.get());
    Node& column = *Town().GetNode()->Find("SafeArea/TopMenu/LeftMenu/leftScroll/LeftColumn");
    for (const char* event : {"CatShop", "CoffeeTalk", "PuzzleQuest", "RoadRace", "TownBingo", "TreasureHunt"})
        ASSERT_TRUE(Screens::Instantiate(std::string(event) + "Button", &column)) << event;
    int icons = 0;
    for (const Ref<Image>& image :
         Town().GetNode()->Find("SafeArea/TopMenu")->GetComponentsInChildren<Image>(Inactive::Include)) {
        const Node& node = *image->GetNode();
        if (node.Name() != "icon" || !node.Parent() || node.Parent()->Name() != "face" || !image->GetSprite()) continue;
        ++icons;
        EXPECT_TRUE(interface.contains(image->GetSprite()->texture.get()))
            << image->GetSprite()->name << " at " << node.Path();
    }
    EXPECT_GT(icons, 20);
}

// The pages that only the board draws go once the town has been drawn for a moment without them; the pieces' stay
// for the item book, which the town opens at a tap. The way back to the board asks for them again as the screen
// fades out, so that its first frame does not read them.
TEST_F(Lobby, TheBoardsOwnPagesGoInTheTownAndComeBackAsTheBoardIsAskedFor) {
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    driver.AfterStep = [] { Renderer::DrawOffscreen(); };
    ASSERT_TRUE(Screens::InstantiateText(R"(<Image sprite="offer_piggy" size="60"/>)", Main::MergeUI()->GetNode()));
    // A picture of the next floor, whose pages the tower counts among those that it has read ahead.
    const SpriteAtlasPtr floor = SpriteAtlas::Find(Floors::AtlasName(4));
    const Ref<Node> shop = Screens::InstantiateText(R"(<Image size="60"/>)", Main::MergeUI()->GetNode());
    shop->GetComponent<Image>()->SetSprite(floor->Sprites().begin()->second);
    driver.Run("wait 0.5");
    const SpriteAtlasPtr offers = SpriteAtlas::Find("offers"), pieces = SpriteAtlas::Find("pieces");
    ASSERT_GT(offers->DeviceBytes(), 0) << "the board drew from the offers' pages";
    ASSERT_GT(pieces->DeviceBytes(), 0);
    ASSERT_GT(floor->DeviceBytes(), 0);
    Visit();
    driver.Run("wait 1");
    EXPECT_EQ(offers->DeviceBytes(), 0);
    EXPECT_GT(pieces->DeviceBytes(), 0);
    EXPECT_GT(floor->DeviceBytes(), 0) << "the floor's pages, which the town draws as it scrolls, stay";

    Town().OnClickMerge();
    bool readAhead = false;
    // Up in a frame before the one that opens the board, which also draws it.
    for (int frame = 0; frame < 600; ++frame) {
        driver.Step();
        if (Main::IsUIVisible("Merge")) break;
        readAhead = readAhead || offers->DeviceBytes() > 0;
    }
    ASSERT_TRUE(Main::IsUIVisible("Merge"));
    EXPECT_TRUE(readAhead);
    driver.AfterStep = nullptr;
}

// The board's hidden parts have pictures on some floors' pages (the ends of the board), which it lets go as it closes:
// the floors out of view keep the pages that the tower read for them, which it counts as held and reads no more.
TEST_F(Lobby, FloorsOutOfViewKeepTheirPagesWhileTheBoardComesAndGoes) {
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    driver.AfterStep = [] { Renderer::DrawOffscreen(); };
    driver.Run("level 27\nwait 2\ndismiss-events\ndismiss-popups");
    const auto toTheTown = [&] {
        Main::MergeUI()->OnClickLobby();
        driver.Run("wait 4\ndismiss-events\ndismiss-popups");
        ASSERT_TRUE(Main::IsLobby());
    };
    toTheTown();
    Node& tower = *Town().GetShopGroup();
    std::vector<int> held;
    for (int number = 1; number <= 10; ++number) {
        if (!tower.Find(Floors::Id(number))->ActiveSelf() &&
            SpriteAtlas::Find(Floors::AtlasName(number))->DeviceBytes())
            held.push_back(number);
    }
    ASSERT_GE(held.size(), 5u) << "the standing tower read the floors above the window";
    Town().OnClickMerge();
    driver.Run("wait 4\ndismiss-popups");
    ASSERT_TRUE(Main::IsUIVisible("Merge"));
    toTheTown();
    for (const int number : held) {
        EXPECT_FALSE(tower.Find(Floors::Id(number))->ActiveSelf()) << number;
        EXPECT_GT(SpriteAtlas::Find(Floors::AtlasName(number))->DeviceBytes(), 0) << "floor " << number;
    }
    driver.AfterStep = nullptr;
}

// A tall tower holds the pages and the guests of no more floors than a tower of ten floors and its spare one, which
// gives none up.
TEST_F(Lobby, FloorsFarFromTheWindowGiveTheirPagesUp) {
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    const MostHeld tall = MostFloorsWithPages(driver, 20);
    EXPECT_EQ(tall.pages, 11u);
    EXPECT_LE(tall.guests, 12u) << "eleven floors and the quay";
}

// The pages of a far floor that another screen read, one that shows the floor's pictures, count among
// those that the tower keeps: scrolled down from its top, it holds no more than a ten-floor tower does.
TEST_F(Lobby, PagesOfAFarFloorThatAnotherScreenReadCountAmongThoseKept) {
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    driver.Run("set ShopLv_floor 21\nset ShopLv_step 1\nset ShopLv_exp 0\nstaff 20\ntown\nwait 2");
    Node& tower = *Main::LobbyUI()->GetShopGroup();
    const float top = Stage::Current().CanvasSize().y - tower.Size().y;
    // Down from the top a little, so that the floors at the foot, which showed first, give their pages up.
    for (float way = 0; way <= 400; way += 40) {
        tower.SetAnchoredPosition({0, top + 400 - way});
        driver.Step();
        ASSERT_TRUE(Renderer::DrawOffscreen());
    }
    ASSERT_FALSE(FloorsWithPages().contains("floor08"));
    for (const auto& [name, sprite] : SpriteAtlas::Find(Floors::AtlasName(8))->Sprites()) sprite->texture->Prepare();
    ASSERT_TRUE(FloorsWithPages().contains("floor08"));
    std::size_t most = 0;
    for (float way = 40; way <= 2000; way += 40) {
        tower.SetAnchoredPosition({0, top + way});
        driver.Step();
        ASSERT_TRUE(Renderer::DrawOffscreen());
        most = std::max(most, FloorsWithPages().size());
    }
    EXPECT_EQ(most, 11u);
}

TEST_F(Lobby, AFloorAboutToScrollIntoViewHasItsPagesReadBeforeItShows) {
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    driver.Run("set ShopLv_floor 21\nset ShopLv_step 1\nset ShopLv_exp 0\nstaff 20\ntown\nwait 2");
    Node& tower = *Main::LobbyUI()->GetShopGroup();
    const Ref<Node> coming = tower.Find(Floors::Id(12));
    ASSERT_TRUE(coming);
    // Up the tower until the floor is near the window, but not yet shown.
    for (float way = 0; !coming->ActiveSelf() && way < tower.Size().y; way += 20) {
        tower.SetAnchoredPosition({0, -way});
        driver.Step();
        ASSERT_TRUE(Renderer::DrawOffscreen());
        DrawUntilPagesAreRead();
        if (FloorsWithPages().contains("floor12")) break;
    }
    EXPECT_FALSE(coming->ActiveSelf()) << "read while still out of view";
    EXPECT_TRUE(FloorsWithPages().contains("floor12"));
}

// Asking for a floor's pages costs about what a floor's coming into view does: the floor ahead is not asked for in the
// frame in which the floor below it comes into view, where both fall due together as the scroll crosses a floor, but
// in the next, still ahead of it, and one floor's a frame.
TEST_F(Lobby, AFloorsPagesAreNotAskedForInTheFrameInWhichTheFloorBelowComesIntoView) {
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    driver.Run("set ShopLv_floor 11\nset ShopLv_step 1\nset ShopLv_exp 0\nstaff 10\ntown\nwait 2");
    Node& tower = *Main::LobbyUI()->GetShopGroup();
    const float reach = tower.Size().y - Stage::Current().CanvasSize().y;
    const auto shown = [&] {
        std::set<std::string> floors;
        for (Node* floor : tower.Children())
            if (floor->Name().starts_with('f') && floor->ActiveSelf()) floors.insert(floor->Name());
        return floors;
    };
    int cameIntoView = 0, asked = 0;
    for (float way = 0; way <= reach; way += 20) {
        const std::set<std::string> before = shown();
        const int waiting = Texture::FilesWaiting();
        tower.SetAnchoredPosition({0, -way});
        driver.Step();
        const std::set<std::string> after = shown();
        const bool came = std::ranges::any_of(after, [&](const std::string& floor) { return !before.contains(floor); });
        cameIntoView += came;
        // Between frames, nothing else takes files off the list of those waiting.
        asked += Texture::FilesWaiting() > waiting;
        if (came) EXPECT_EQ(Texture::FilesWaiting(), waiting) << "at " << way;
        EXPECT_LE(Texture::FilesWaiting(), waiting + 1) << "at " << way;
        ASSERT_TRUE(Renderer::DrawOffscreen());
    }
    EXPECT_GE(cameIntoView, 5);
    EXPECT_GE(asked, 5);
}

// Scrolled up from the street, each floor's pages are read once, ahead of it: also those of the spare floor at the top,
// whose buy card shows a picture of its page small, which a page read without its smaller copies would be read again
// for as that floor first shows.
TEST_F(Lobby, EachFloorsPagesAreReadOnceOnTheWayUp) {
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    driver.Run("set ShopLv_floor 11\nset ShopLv_step 1\nset ShopLv_exp 0\nstaff 10\ntown\nwait 2");
    Node& tower = *Main::LobbyUI()->GetShopGroup();
    const float reach = tower.Size().y - Stage::Current().CanvasSize().y;
    std::size_t held = 0;
    std::uint64_t read = 0;
    for (float way = -20; way <= reach; way += 20) {
        // The street as the town opens, drawn, with what is read ahead of the scroll in place.
        if (way >= 0) tower.SetAnchoredPosition({0, -way});
        driver.Step();
        ASSERT_TRUE(Renderer::DrawOffscreen());
        DrawUntilPagesAreRead();
        if (way < 0) held = FloorsWithPages().size(), read = Texture::FilesRead();
    }
    ASSERT_TRUE(FloorsWithPages().contains("floor11"));
    EXPECT_EQ(Texture::FilesRead() - read, FloorsWithPages().size() - held);
}

TEST_F(Lobby, ATowerOfTenFloorsKeepsAllItsPages) {
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    const MostHeld ten = MostFloorsWithPages(driver, 10);
    EXPECT_EQ(ten.pages, 11u);
    EXPECT_EQ(ten.guests, 11u) << "ten floors and the quay";
}

// While the tower stands, with its frames drawn, the floors nearest to the window have their pages read, one floor at a
// time, as many as it keeps without giving any up: a ten-floor tower then scrolls to its top and back reading none in
// the scroll's frames.
TEST_F(Lobby, AStandingTowerReadsTheFloorsNearTheWindowAheadOfTheScroll) {
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    driver.Run("set ShopLv_floor 11\nset ShopLv_step 1\nset ShopLv_exp 0\nstaff 10\ntown\nwait 0.1");
    Node& tower = *Main::LobbyUI()->GetShopGroup();
    ASSERT_TRUE(Renderer::DrawOffscreen());
    DrawUntilPagesAreRead();
    const std::size_t atOpening = FloorsWithPages().size();
    std::size_t most = 0;
    for (int frame = 0; frame < 3000 && (most < 11 || Texture::FilesWaiting() > 0); ++frame) {
        const int waiting = Texture::FilesWaiting();
        driver.Step();
        if (waiting > 0) EXPECT_LE(Texture::FilesWaiting(), waiting) << "none asked while another is on its way";
        ASSERT_TRUE(Renderer::DrawOffscreen());
        most = std::max(most, FloorsWithPages().size());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_LT(atOpening, 11u);
    EXPECT_EQ(most, 11u);
    // A floor that has not shown yet has its pictures' meshes built too.
    const Ref<Node> far = tower.Find(Floors::Id(8));
    ASSERT_TRUE(far);
    ASSERT_FALSE(far->ActiveSelf());
    const std::uint64_t built = Graphic::MeshesBuilt();
    for (const Ref<Image>& image : far->GetComponentsInChildren<Image>(Inactive::Include)) image->GetMesh();
    EXPECT_EQ(Graphic::MeshesBuilt(), built);
    const std::uint64_t read = Texture::FilesRead();
    const float reach = tower.Size().y - Stage::Current().CanvasSize().y;
    for (float way = 0; way <= 2 * reach; way += 20) {
        tower.SetAnchoredPosition({0, std::abs(way - reach) - reach});
        driver.Step();
        ASSERT_TRUE(Renderer::DrawOffscreen());
    }
    EXPECT_EQ(Texture::FilesRead(), read) << "no page read while the tower scrolls";
}

// The player's level in the top bar is drawn from art at its own size, the level-up window's from larger: the tower
// scrolls under the bar, and a medal or ring read from its page's smaller copies shares no call with the town's sheet
// drawn under it, so that the ring, the number and the badge over it went after all of the tower, four calls more.
TEST_F(Lobby, TheTopBarsLevelIsDrawnNearItsOwnSize) {
    driver.Run("town\nwait 1\ndismiss-popups");
    for (const char* part : {"medal", "ring"}) {
        const std::vector<Ref<Node>> nodes = driver.FindAll(std::string("TopBar/level/Level/Open/") + part);
        ASSERT_EQ(nodes.size(), 1u) << part;
        const Ref<Image> image = nodes[0]->GetComponent<Image>();
        ASSERT_TRUE(image && image->GetSprite() && image->GetSprite()->texture) << part;
        const Sprite& sprite = *image->GetSprite();
        const Vec2 span = sprite.uvTopRight - sprite.uvBottomLeft;
        const Vec2 texels{span.x * static_cast<float>(sprite.texture->TexelWidth()),
                          span.y * static_cast<float>(sprite.texture->TexelHeight())};
        const Rect drawn = nodes[0]->CanvasBounds();
        const Vec2 pixels = Vec2{drawn.width, drawn.height} * Stage::Current().PixelsPerUnit();
        // Well under the two texels a pixel beyond which its page would be read from its smaller copies.
        EXPECT_LE(texels.x, pixels.x * 1.5f) << part;
        EXPECT_LE(texels.y, pixels.y * 1.5f) << part;
    }
}

// A tall tower that stood at its top holds the pages of the floors up there. Back at the street, as the town opens
// there again after another screen, it stands with most of those still held: the floors far up give theirs up, one at a
// time, to those nearest to the window, so that the scroll up from the street reads none in its frames, as it reads
// none on a tower of ten floors.
TEST_F(Lobby, AStandingTowerTradesTheFarFloorsPagesForTheNearOnes) {
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    driver.Run("set ShopLv_floor 21\nset ShopLv_step 1\nset ShopLv_exp 0\nstaff 20\ntown\nwait 0.1");
    Node& tower = *Main::LobbyUI()->GetShopGroup();
    const float top = tower.Size().y - Stage::Current().CanvasSize().y;
    const auto stand = [&](int frames) {
        for (int frame = 0; frame < frames || Texture::FilesWaiting() > 0; ++frame) {
            driver.Step();
            ASSERT_TRUE(Renderer::DrawOffscreen());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ASSERT_LT(frame, 5000);
        }
    };
    tower.SetAnchoredPosition({0, -top});
    stand(600);
    ASSERT_TRUE(FloorsWithPages().contains("floor20"));
    tower.SetAnchoredPosition({0, 0});
    stand(600);
    const std::set<std::string> held = FloorsWithPages();
    EXPECT_EQ(held.size(), 11u);
    EXPECT_FALSE(held.contains("floor20")) << "the top's pages went to the floors near the street";
    const Ref<Node> ninth = tower.Find(Floors::Id(9));
    ASSERT_TRUE(ninth);
    const std::uint64_t read = Texture::FilesRead();
    for (float way = 20; !ninth->ActiveSelf() && way <= top; way += 20) {
        tower.SetAnchoredPosition({0, -way});
        driver.Step();
        ASSERT_TRUE(Renderer::DrawOffscreen());
    }
    EXPECT_TRUE(ninth->ActiveSelf());
    EXPECT_EQ(Texture::FilesRead(), read) << "no page read on the way up to the ninth floor";
}

// While the tower stands, also the floors whose pages were read as the town opened, which the reading ahead passes by,
// have the meshes of what they show built, one floor a frame: none is left for the frame of the scroll in which such a
// floor first comes into view, where the scroll is heaviest.
TEST_F(Lobby, AStandingTowerBuildsTheMeshesOfTheFloorsOutOfView) {
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    driver.Run("set ShopLv_floor 11\nset ShopLv_step 1\nset ShopLv_exp 0\nstaff 10\ntown");
    Node& tower = *Main::LobbyUI()->GetShopGroup();
    // What shows once a floor does, its people aside, whose meshes follow their animation.
    const auto shownGraphics = [](Node& floor) {
        std::vector<Graphic*> shown;
        const auto collect = [&](const auto& self, Node& node) -> void {
            for (Component* component : node.Components()) {
                auto* graphic = dynamic_cast<Graphic*>(component);
                if (graphic && graphic->Enabled() && (dynamic_cast<Image*>(graphic) || dynamic_cast<Label*>(graphic)))
                    shown.push_back(graphic);
            }
            for (Node* child : node.Children())
                if (child->ActiveSelf()) self(self, *child);
        };
        collect(collect, floor);
        return shown;
    };
    const auto unbuilt = [&] {
        std::vector<std::string> floors;
        for (int number = 1; number <= 11; ++number) {
            const Ref<Node> floor = tower.Find(Floors::Id(number));
            if (!floor || floor->ActiveSelf()) continue;
            const std::uint64_t built = Graphic::MeshesBuilt();
            for (Graphic* graphic : shownGraphics(*floor)) graphic->GetMesh();
            if (Graphic::MeshesBuilt() != built) floors.push_back(floor->Name());
        }
        return floors;
    };
    // As the town opens, the floors near the street come into view and those next to them have their pages read.
    ASSERT_TRUE(Renderer::DrawOffscreen());
    DrawUntilPagesAreRead();
    // Asking builds what is not built yet, so it is asked once, after the tower has stood for three seconds.
    for (int frame = 0; frame < 180 || Texture::FilesWaiting() > 0; ++frame) {
        driver.Step();
        ASSERT_TRUE(Renderer::DrawOffscreen());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_LT(frame, 3000);
    }
    EXPECT_EQ(unbuilt(), std::vector<std::string>{});
    // Up to the top, each frame drawn: a frame in which a floor comes into view builds no more meshes than the one
    // before it, its people aside.
    const float reach = tower.Size().y - Stage::Current().CanvasSize().y;
    std::uint64_t before = 0;
    for (float way = 0; way <= reach; way += 20) {
        std::set<std::string> shown;
        for (Node* floor : tower.Children())
            if (floor->ActiveSelf()) shown.insert(floor->Name());
        tower.SetAnchoredPosition({0, -way});
        const std::uint64_t built = Graphic::MeshesBuilt();
        driver.Step();
        ASSERT_TRUE(Renderer::DrawOffscreen());
        const std::uint64_t now = Graphic::MeshesBuilt() - built;
        const bool came = std::ranges::any_of(tower.Children(), [&](Node* floor) {
            return floor->Name().starts_with('f') && floor->ActiveSelf() && !shown.contains(floor->Name());
        });
        if (came && way > 0) EXPECT_LE(now, before + 10) << "at " << way;
        before = now;
    }
}

// A large screen reads the floors' pages at their full size, and keeps those of fewer floors: never fewer than those
// that show, nor those about to, and a floor just passed keeps its pages while the scroll turns back a little.
TEST(LobbyLargeScreen, KeepsThePagesOfFewerFloorsButOfAllThatShowAndOfOneJustPassed) {
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    const TemporaryFolder save;
    DriverOptions options;
    options.launch.dataFolder = save.Path();
    options.launch.screenSize = {1080, 2400};
    Driver driver(options);
    driver.Run("skip-intro");
    const MostHeld tall = MostFloorsWithPages(driver, 20);
    EXPECT_LT(tall.pages, 11u);
    EXPECT_GE(tall.pages, 6u) << "the floors that show and the next ones each way";

    // Up the tower, each frame drawn; every floor that shows has its pages, read before it came.
    Node& tower = *Main::LobbyUI()->GetShopGroup();
    const auto shownHavePages = [&] {
        const std::set<std::string> held = FloorsWithPages();
        for (int floor = 1; floor <= 21; ++floor) {
            const Ref<Node> node = tower.Find(Floors::Id(floor));
            if (node && node->ActiveSelf() && !held.contains(Floors::AtlasName(floor))) return false;
        }
        return true;
    };
    for (float way = 0; way <= 3000; way += 40) {
        tower.SetAnchoredPosition({0, -way});
        driver.Step();
        ASSERT_TRUE(Renderer::DrawOffscreen());
        DrawUntilPagesAreRead();
        ASSERT_TRUE(shownHavePages()) << way;
    }
    // Then back down by less than half a floor, across the point where the floors are culled, and up again: the floor
    // passed below is not read again.
    const std::uint64_t read = Texture::FilesRead();
    for (const float way : {2900.f, 2820.f, 2900.f, 3000.f}) {
        tower.SetAnchoredPosition({0, -way});
        driver.Step();
        ASSERT_TRUE(Renderer::DrawOffscreen());
        DrawUntilPagesAreRead();
    }
    EXPECT_EQ(Texture::FilesRead(), read);
}

// The free room that a scroll leaves in the heaps goes back to the system once, when the tower has stood still for
// two seconds: never while it moves, nor again while it stands, and once more after the next scroll.
TEST_F(Lobby, TheRoomThatAScrollLeavesGoesBackOnceTheTowerHasStoodStill) {
    driver.Run("set ShopLv_floor 21\nset ShopLv_step 1\nset ShopLv_exp 0\nstaff 20\ntown\nwait 4");
    Node& tower = *Main::LobbyUI()->GetShopGroup();
    const auto scroll = [&](float from, float to) {
        const int before = Texture::TimesRoomGivenBack();
        for (float way = from; std::abs(way - to) > 1; way += to > from ? 20 : -20) {
            tower.SetAnchoredPosition({0, -way});
            driver.Step();
        }
        EXPECT_EQ(Texture::TimesRoomGivenBack(), before) << "not while the tower moves";
    };
    scroll(0, 1600);
    const int scrolled = Texture::TimesRoomGivenBack();
    driver.Run("wait 1.5");
    EXPECT_EQ(Texture::TimesRoomGivenBack(), scrolled) << "not before the tower has stood still for two seconds";
    driver.Run("wait 1");
    EXPECT_EQ(Texture::TimesRoomGivenBack(), scrolled + 1);
    driver.Run("wait 5");
    EXPECT_EQ(Texture::TimesRoomGivenBack(), scrolled + 1) << "once only while it stands";
    scroll(1600, 800);
    driver.Run("wait 3");
    EXPECT_EQ(Texture::TimesRoomGivenBack(), scrolled + 2);
}

/// The most that a frame of a scroll through a tower of that many finished and staffed floors fills, in screens, and
/// its most draw calls, from its top to the street and back.
struct ScrollFill {
    float filled = 0;
    int drawCalls = 0;
};

ScrollFill MostOfAScroll(int floors) {
    Driver driver;
    driver.Run(Format("skip-intro\nset ShopLv_floor {0}\nset ShopLv_step 1\nset ShopLv_exp 0\nstaff {1}\ntown",
                      floors + 1, floors));
    // The higher player's event notice, which comes as the town opens or while the tower scrolls, is not the tower's
    // cost; nor do its people rest under its dim meanwhile, as they would under a window.
    const auto hideNotice = [&] {
        for (const Ref<Node>& notice : driver.FindAll("CollectEventStart")) notice->SetActive(false);
    };
    for (int frame = 0; frame < 600; ++frame) {
        driver.Step();
        hideNotice();
    }
    Node& tower = *Main::LobbyUI()->GetShopGroup();
    const float reach = tower.Size().y - Stage::Current().CanvasSize().y;
    ScrollFill most;
    for (float way = 0; way <= 2 * reach; way += 40) {
        tower.SetAnchoredPosition({0, std::abs(way - reach) - reach});
        driver.Step();
        hideNotice();
        const Renderer::Stats stats = Renderer::Prepare();
        most.filled = std::max(most.filled, stats.filled);
        most.drawCalls = std::max(most.drawCalls, stats.drawCalls);
    }
    return most;
}

// The rooms hide the backdrop and the walls and flooring their middles, so that the heaviest frame of the town fills
// some 3 screens; the floors and guests of a taller tower that are out of view cost a frame nothing, and its quay has
// no more guests than that of ten floors.
TEST(LobbyScroll, ATallTowerScrollsAsLightlyAsOneOfTenFloors) {
    const ScrollFill ten = MostOfAScroll(10), twenty = MostOfAScroll(20);
    EXPECT_LT(ten.filled, 3.2f);
    // The guests walk, speak and show their rewards by chance: some 0.1 screen from one run to the next.
    EXPECT_LT(twenty.filled, ten.filled + 0.12f);
    EXPECT_LE(twenty.drawCalls, ten.drawCalls);
}

TEST_F(Lobby, BuildModeRisesToTheCurrentFloorAndHoldsOffersBackUntilTheTownCloses) {
    driver.Run("level 27");
    Town().SetMode(LobbyMode::Build);
    Visit();
    driver.Run("wait 1.5");
    EXPECT_TRUE(Shows("Tower/f10/Buy"));
    EXPECT_TRUE(Town().IsOpenActiveUI());
    driver.Run("wait-for RightMenu 3");
    Town().Close();
    EXPECT_EQ(Town().GetMode(), LobbyMode::None);
    EXPECT_FALSE(Town().IsOpenActiveUI());
}

TEST_F(Lobby, MovingToTheFirstManagerArrivesAtOnce) {
    Visit("level 27");
    const float rest = Town().GetShopGroup()->AnchoredPosition().y;
    bool arrived = false;
    Town().MoveToManager("f1", [&] { arrived = true; });
    EXPECT_TRUE(arrived);
    arrived = false;
    Town().MoveToManager("f9", [&] { arrived = true; });
    EXPECT_FALSE(arrived);
    driver.Run("wait 1.5");
    EXPECT_TRUE(arrived);
    EXPECT_LT(Town().GetShopGroup()->AnchoredPosition().y, rest);
}

TEST_F(Lobby, SideMenusLeaveWhileTheTowerScrolls) {
    Visit("level 27");
    driver.Run("drag 360 400 360 900\nwait 0.3");
    EXPECT_FALSE(Shows("RightMenu"));
    driver.Run("wait-for RightMenu 5");
}

TEST_F(Lobby, TheBottomMenuShowsNoBannerOnceTheTownHasGone) {
    Visit();
    Town().ShowBottomMenu(false, 0);
    driver.Run("wait 0.5\nwait-gone AdvertBanner 2");
    Town().ShowBottomMenu(true, 0.5f);
    Town().Close();
    driver.Run("open Merge");
    driver.Run("wait 1.5\nwait-gone AdvertBanner 1");
}

TEST_F(Lobby, TheBannerLiesOverTheTownAndUnderWhatOpensOnIt) {
    Visit("level 16");
    driver.Run("wait-for AdvertBanner 2\ntap Lobby/Play\nwait 3\ndismiss-popups");
    driver.Run("town\nwait-for AdvertBanner 3\ntap Options\nwait 1");
    const std::vector<Ref<Node>> banners = driver.FindAll("AdvertBanner"), options = driver.FindAll("Option");
    ASSERT_EQ(banners.size(), 1u);
    ASSERT_EQ(options.size(), 1u);
    const Node* place = banners.front()->Parent();
    ASSERT_TRUE(place && place->Parent() == Main::ScreenParent()) << "among the screens";
    EXPECT_LT(Town().GetNode()->SiblingIndex(), place->SiblingIndex()) << "over the town, shown again";
    EXPECT_LT(place->SiblingIndex(), options.front()->SiblingIndex()) << "under the popup and its dim";
}

TEST_F(Lobby, APopupOnTheBoardShowsNoBannerOverTheBoardsFoot) {
    // The board keeps no strip for the banner: a shop opened on it shows none, the same shop in the town does.
    Visit("level 16");
    driver.Run("wait-for AdvertBanner 2\ntap Lobby/Play\nwait 3\ndismiss-popups");
    driver.Run("wait-gone AdvertBanner 1\nopen EnergyShop\nwait-for EnergyShop 2\nwait 1\nwait-gone AdvertBanner 0.5");
    driver.Run("back\nwait-gone EnergyShop 2\ntown\nwait-for AdvertBanner 3\nopen EnergyShop\nwait-for EnergyShop 2");
    driver.Run("back\nwait-gone EnergyShop 2\nwait 0.5\nwait-for AdvertBanner 1");
}

TEST_F(Lobby, TheBackKeyFirstBringsHiddenMenusBack) {
    Visit();
    driver.Run("tap Eye\nwait 1");
    EXPECT_FALSE(driver.FindTappable("Lobby/Play") || driver.FindTappable("f1/Buy"));
    driver.Run("back\nwait 1\nexpect screen == Lobby");
    EXPECT_TRUE(driver.FindTappable("Lobby/Play") && driver.FindTappable("f1/Buy"));
    driver.Run("back\nexpect screen == Quit");
}

TEST_F(Lobby, OddSettingsFallBack) {
    Visit("config lobbyWeather snow\nconfig lobbyMusic ../music/dance");
    EXPECT_TRUE(Shows("snow"));
    EXPECT_FALSE(Shows("rain") || Shows("Lobby/night"));
    EXPECT_EQ(Stage::System<Audio>().Music(), "lobby");
}

TEST(PackagedClips, AreTheOnlyNamesThatPlay) {
    EXPECT_EQ(Clips::Packaged("dance"), "dance");
    EXPECT_EQ(Clips::Packaged("dance.mp3"), "dance");
    for (const char* name : {"", "none", "../music/dance", "music/dance", "/dance", "dance/", "..", "dance.mp3.exe"})
        EXPECT_EQ(Clips::Packaged(name), std::nullopt) << name;
}

TEST_F(Lobby, PassRewardsTellFreePaidAndAdvertSteps) {
    for (const char* pass : {"checkin", "level"}) {
        EXPECT_EQ(uiLobby::IsPassRewards(pass, 0, true), 0);
        EXPECT_EQ(uiLobby::IsPassRewards(pass, 1, false), 1);
        Me().PassReward_Set(pass, 1);
    }
    EXPECT_EQ(uiLobby::IsPassRewards("checkin", 1, false), 2);
    EXPECT_EQ(uiLobby::IsPassRewards("level", 1, false), 0);
    EXPECT_EQ(uiLobby::IsPassRewards("level", 1, true), 1);
}

TEST_F(Lobby, AThumbnailOfTheCurrentFloorShowsWhatIsBought) {
    Visit("set M_Gold 20");
    Buy();
    const auto thumbnail = Node::Create("Thumb")->AddComponent<Prefab_ShopThumbnail>();
    for (const auto& [floor, decorations] : {std::pair{"f1", 13}, {"f2", 15}}) {
        thumbnail->LoadShop(floor);
        EXPECT_EQ(Count("Thumb/picture"), decorations);
        EXPECT_FALSE(Shows("Thumb/Buy") || Shows("Thumb/figure"));
    }
}

TEST_F(Lobby, FinishedFloorsBecomePicturesAndStaleOnesAreMadeAgain) {
    nvStorage::SaveFile("bldg/bldg.cache", R"({"bldg": "3", "f1": [0, 0, 1, 1, 1, 1], "f9": [0, 0, 1, 1, 1, 1]})");
    nvStorage::SaveBinary("bldg/f1.png", Picture(1, 1).EncodePng());
    Visit("level 1\nconfig bldg_cache true\nconfig bldg_code 4");
    const Json index = Json::Parse(*nvStorage::LoadFile("bldg/bldg.cache"));
    EXPECT_EQ(index.Keys(), (std::vector<std::string>{"bldg", "f1"}));
    EXPECT_EQ(Picture::Decode(*nvStorage::LoadBinary("bldg/f1.png"))->width, index["f1"][2].AsInt());
    EXPECT_TRUE(Shows("f1/ThumbShop"));
    EXPECT_FALSE(Shows("f1/room") || Shows("f1/oven@1"));
    EXPECT_FALSE(uiBLDGCache::findCaptureArea(*Node::Create("bare")));
}

// A crowd of regulars with twenty floors: their reward marks, each lying over the one before it, cost the calls of the
// same marks held apart.
TEST_F(Lobby, RewardMarksThatOverlapOnTheQuayShareTheirCalls) {
    Visit("set ShopLv_floor 21\nset ShopLv_step 1\nset ShopLv_exp 0\nstaff 20\nwait 3");
    std::vector<Ref<Node>> marks;
    for (const Ref<Node>& guest : driver.FindAll("Quay").front()->ChildrenSnapshot()) {
        const Ref<Node> mark = guest->Find("Reward");
        if (!mark || !guest->ActiveInHierarchy() || marks.size() == 5) continue;
        mark->SetActive(true);
        mark->SetScale(1);
        marks.push_back(mark);
    }
    ASSERT_EQ(marks.size(), 5u);
    const float y = marks.front()->CanvasPosition().y;
    const auto callsAt = [&](float step) {
        for (std::size_t i = 0; i < marks.size(); ++i) marks[i]->SetCanvasPosition({-240 + step * i, y});
        return Renderer::Prepare().drawCalls;
    };
    const int apart = callsAt(120);
    EXPECT_EQ(callsAt(30), apart);
}

// The album tile's time left, days and hours of a run that has just begun, keeps to about the tile's width at its own
// type size, on a phone and on a tablet and in the languages of the longest words for days.
struct TileShape {
    const char* language;
    Vec2 size;
};

void PrintTo(const TileShape& c, std::ostream* out) {
    *out << c.language << " " << c.size.x << "x" << c.size.y;
}

class AlbumTile : public testing::TestWithParam<TileShape> {};

TEST_P(AlbumTile, ItsTimeLeftKeepsToTheTileAtItsTypeSize) {
    Driver driver({.launch = {.language = GetParam().language, .screenSize = GetParam().size}});
    driver.Run("skip-intro");
    StartCardAlbum(driver);
    driver.Run("town\nwait 1");
    for (int i = 0; i < 4 && !driver.FindAll("Popup").empty(); ++i) driver.Run("back\nwait 1");
    driver.Run("wait 1");
    const std::vector<Ref<Node>> tiles = driver.FindAll("AlbumSlot/CardAlbumEnterButton/tile");
    const std::vector<Ref<Node>> times = driver.FindAll("AlbumSlot/timer");
    ASSERT_EQ(tiles.size(), 1u);
    ASSERT_EQ(times.size(), 1u);
    const Ref<Label> label = times.front()->GetComponent<Label>();
    ASSERT_TRUE(label);
    const int64_t left = nvUIEventCenter::inst()->GetEvent("CardAlbum")->GetTimer() - nvDateTime::GetUnixTimestamp();
    ASSERT_GT(left, 86400) << "a run of days";
    EXPECT_GE(label->DrawnSize(), 20 - 0.01f) << label->Text();
    const Rect tile = tiles.front()->CanvasBounds(), chip = times.front()->Parent()->CanvasBounds();
    EXPECT_LE(chip.width, tile.width + 20) << label->Text();
    EXPECT_GE(chip.x, tile.x - 10) << label->Text();
    EXPECT_LE(chip.Max().x, tile.Max().x + 10) << label->Text();
}

// The number on a regular's present, of a crowd on the quay of a tall tower, is read at the type size of every screen
// shape, also over the smallest guest, whose mark is drawn at the guest's scale.
class QuayPresents : public testing::TestWithParam<Vec2> {};

TEST_P(QuayPresents, TheirNumbersAreDrawnLargeEnoughOverTheSmallestGuest) {
    constexpr float kSmallestGuest = 0.65f;
    Driver driver({.launch = {.screenSize = GetParam()}});
    driver.Run("skip-intro\nset ShopLv_floor 13\nset ShopLv_step 1\nset ShopLv_exp 0\nstaff 12");
    for (int guest = 1; guest <= 12; ++guest) Player::inst()->AddRCItem(guest, nvEncryptItem::Make("gold", 25));
    driver.Run("town\nwait 8");
    int seen = 0;
    for (const Ref<Node>& count : driver.FindAll("Quay/Reward/count")) {
        const Ref<Label> label = count->GetComponent<Label>();
        Node* mark = count->Parent();
        while (mark && mark->Name() != "Reward") mark = mark->Parent();
        const float scale = mark ? mark->Scale().y : 0;
        if (!label || !count->ActiveInHierarchy() || scale <= 0) continue;
        ++seen;
        EXPECT_EQ(label->Text(), "25");
        EXPECT_GE(label->DrawnSize() * kSmallestGuest / scale, 20 - 0.01f) << count->Path();
    }
    EXPECT_GE(seen, 3);
}

// A regular's present mark stands over its guest, with the number at its right, and both within the screen, also over
// a guest who has just come in at the quay's end: every frame of a minute of a quay of twelve regulars with presents,
// with a visit to the board on the way.
class QuayMarks : public testing::TestWithParam<Vec2> {};

TEST_P(QuayMarks, StandOverTheirGuestsWithinTheScreen) {
    Driver driver({.launch = {.screenSize = GetParam()}});
    driver.Run("skip-intro\nset ShopLv_floor 13\nset ShopLv_step 1\nset ShopLv_exp 0\nstaff 12");
    for (int guest = 1; guest <= 12; ++guest) Player::inst()->AddRCItem(guest, nvEncryptItem::Make("gold", 25));
    driver.Run("town\nwait 1");
    const Rect screen = Main::LobbyUI()->GetNode()->CanvasBounds();
    std::vector<std::string> faults;
    int seen = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        if (frame == 30 * 60) driver.Run("tap Lobby/Play\nwait-for Merge 20\nwait 2\ndismiss-popups\ntown");
        driver.Step();
        for (const Ref<Node>& mark : driver.FindAll("Quay/Reward")) {
            const Ref<Node> figure = mark->Parent()->FindDeep("figure"), count = mark->FindDeep("count");
            ASSERT_TRUE(figure && count) << mark->Path();
            ++seen;
            const Ref<Rig> guest = figure->GetComponent<Rig>();
            if (!guest->ActiveInHierarchy() || guest->Alpha() < 1)
                faults.push_back(Format("{0}: {1} over a guest at {2}", frame, mark->Path(), guest->Alpha()));
            const Rect face = mark->CanvasBounds(), number = count->CanvasBounds();
            const float left = face.x,
                        right = count->ActiveInHierarchy() ? std::max(face.Max().x, number.Max().x) : face.Max().x;
            if (left < screen.x - 0.01f || right > screen.Max().x + 0.01f)
                faults.push_back(Format("{0}: {1} reaches {2} to {3}", frame, mark->Path(), left, right));
        }
    }
    EXPECT_GE(seen, 60 * 60);
    EXPECT_EQ(faults.size(), 0u) << (faults.empty() ? "" : faults.front());
}

// The left column with every event of a weekend running (the cat shop opens on Fridays, the others all week) and every
// pass and check-in of the column besides: it keeps above the passes' corner, ends through the middle of a button so
// that more shows, and each button can be scrolled into reach and tapped. A short column neither scrolls nor takes a
// drag from the tower.
// What both town columns keep to once they hold more buttons than there is room for: the window stays under the top
// bar, ends through the middle of one button so that more shows, brings each button into reach, and dragged to its
// end shows the last whole, its caption and all, with its top where it was.
void ExpectAColumnThatScrolls(Driver& driver, const Ref<Node>& window, const std::string& column,
                              const std::vector<std::string>& buttons) {
    const auto one = [&](const std::string& pattern) {
        const std::vector<Ref<Node>> found = driver.FindAll(pattern);
        if (found.empty()) throw std::runtime_error("no " + pattern);
        return found.front();
    };
    const Rect shown = window->CanvasBounds();
    EXPECT_LE(shown.Max().y, one("Lobby/TopBar")->CanvasBounds().y + 1) << "under the top bar";
    int cut = 0;
    for (const std::string& name : buttons) {
        const Rect face = one(column + "/" + name)->CanvasBounds();
        if (face.y + face.height / 4 < shown.y && shown.y < face.Max().y - face.height / 4) ++cut;
    }
    EXPECT_EQ(cut, 1) << "the window ends through a button";
    for (const std::string& name : buttons) {
        driver.Run("scroll-to " + column + "/" + name);
        EXPECT_TRUE(driver.FindTappable(column + "/" + name)) << name;
    }
    driver.Drag(shown.Center(), shown.Center() + Vec2{0, shown.height});
    driver.Run("wait 1");
    const Rect last = one(column + "/" + buttons.back())->CanvasBounds();
    EXPECT_GE(last.y - 16, window->CanvasBounds().y) << buttons.back();
    EXPECT_NEAR(window->CanvasBounds().y, shown.y, 0.5f);
}

class EventColumn : public testing::TestWithParam<Vec2> {};

TEST_P(EventColumn, KeepsAboveThePassesAndScrollsEachButtonIntoReach) {
    Driver driver({.launch = {.screenSize = GetParam()}, .now = "2027-01-08T10:00:00"});
    driver.Run("skip-intro\nquiet-intros\nconfig visitInterruptions 0\nlevel 30\ntown\nwait 2\ndismiss-popups");
    const auto one = [&](const std::string& pattern) {
        const std::vector<Ref<Node>> found = driver.FindAll(pattern);
        if (found.empty()) throw std::runtime_error("no " + pattern);
        return found.front();
    };
    // The town shows the buttons of the events that have started as it opens again.
    const auto revisit = [&] {
        driver.Run("dismiss-events\ndismiss-popups\ntap Play\nwait 2\ndismiss-events\ndismiss-popups");
        driver.Run("tap Town\nwait 3\ndismiss-events\ndismiss-popups\nwait 1");
    };
    const Ref<Node> window = one("Lobby/LeftMenu"), column = one("LeftMenu/LeftColumn");
    const Ref<ListWindow> fit = window->GetComponent<ListWindow>();
    const Ref<ScrollView> scroll = window->GetComponentInChildren<ScrollView>();
    ASSERT_TRUE(fit && scroll);
    driver.Run("start-event CoffeeTalk");
    revisit();
    EXPECT_FALSE(fit->Scrolls());
    EXPECT_NEAR(window->Size().y, column->Size().y, 0.5f) << "as long as its buttons";
    // A drag that starts beside the button goes to the tower, from the street up.
    const Rect first = one("LeftColumn/CoffeeTalkButton")->CanvasBounds();
    const float street = Main::LobbyUI()->GetShopGroup()->AnchoredPosition().y;
    driver.Drag({window->CanvasBounds().x + 4, first.Center().y},
                {window->CanvasBounds().x + 4, first.Center().y - 300});
    driver.Run("wait 0.5");
    EXPECT_GT(std::abs(Main::LobbyUI()->GetShopGroup()->AnchoredPosition().y - street), 50) << "the tower moved";
    driver.Run("wait 2");

    for (const char* event : {"CatShop", "PuzzleQuest", "RoadRace", "TreasureHunt", "TownBingo", "CardAlbum"})
        driver.Run(Format("start-event {0}", event));
    revisit();
    std::vector<std::string> buttons;
    for (Node* button : one("LeftColumn/Events")->Children())
        if (button->ActiveSelf()) buttons.push_back(button->Name());
    ASSERT_EQ(buttons.size(), 7u) << "every event's button";
    for (Node* button : column->Children())
        if (button->Name() != "Events") {
            button->SetActive(true);
            buttons.push_back(button->Name());
        }
    driver.Run("wait 1");
    EXPECT_TRUE(fit->Scrolls());
    EXPECT_TRUE(scroll->IsVertical());

    const Rect shown = window->CanvasBounds();
    for (const char* below : {"PassCorner/Passes", "ViewMenu", "BottomMenu/tools"})
        EXPECT_GT(shown.y, one(below)->CanvasBounds().Max().y) << below;
    ExpectAColumnThatScrolls(driver, window, "LeftColumn", buttons);
}

// The right column with every offer and button that it holds shown at once: it keeps above Play, ends through the
// middle of a button so that more shows, and each button can be scrolled into reach and tapped.
class OfferColumn : public testing::TestWithParam<Vec2> {};

TEST_P(OfferColumn, KeepsAbovePlayAndScrollsEachOfferIntoReach) {
    Driver driver({.launch = {.screenSize = GetParam()}, .now = "2027-01-08T10:00:00"});
    driver.Run("skip-intro\nquiet-intros\nconfig visitInterruptions 0\nlevel 30\ntown\nwait 2\ndismiss-popups");
    const auto one = [&](const std::string& pattern) {
        const std::vector<Ref<Node>> found = driver.FindAll(pattern);
        if (found.empty()) throw std::runtime_error("no " + pattern);
        return found.front();
    };
    const Ref<Node> window = one("Lobby/RightMenu"), column = one("RightMenu/RightColumn");
    const Ref<ListWindow> fit = window->GetComponent<ListWindow>();
    const Ref<ScrollView> scroll = window->GetComponentInChildren<ScrollView>();
    ASSERT_TRUE(fit && scroll);
    EXPECT_FALSE(fit->Scrolls());
    EXPECT_NEAR(window->Size().y, column->Size().y, 0.5f) << "as long as its buttons";

    // Those that their own checks put away again, such as the chat without its service, cannot show.
    for (Node* button : column->Children()) button->SetActive(true);
    driver.Run("wait 1");
    std::vector<std::string> buttons;
    for (Node* button : column->Children())
        if (button->ActiveSelf()) buttons.push_back(button->Name());
    EXPECT_GE(buttons.size(), 16u);
    EXPECT_TRUE(fit->Scrolls());
    EXPECT_TRUE(scroll->IsVertical());
    EXPECT_GT(window->CanvasBounds().y, one("BottomMenu/Play")->CanvasBounds().Max().y);
    ExpectAColumnThatScrolls(driver, window, "RightColumn", buttons);
}

INSTANTIATE_TEST_SUITE_P(Lobby, OfferColumn, testing::Values(Vec2{720, 1280}, Vec2{1080, 2400}, Vec2{1536, 2048}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

// Read from the right, the town's two columns change sides, each the mirror of its place and of its buttons' places
// in English, and each keeps clear of what lies under it there: the events, on the right, of Play, and the offers, on
// the left, of the passes' corner, the lift and the eye; the ranking stays beside the options. Both still end through
// a button and bring each button into reach.
class ColumnsChangeSides : public testing::TestWithParam<Vec2> {};

TEST_P(ColumnsChangeSides, InALanguageReadFromTheRight) {
    const std::vector<std::string> placed = {
        "Lobby/LeftMenu",   "Lobby/RightMenu",     "Lobby/Ranking",     "LeftColumn/CoffeeTalkButton",
        "LeftColumn/Brand", "RightColumn/Options", "RightColumn/Crates"};
    std::map<std::string, std::map<std::string, Rect>> seen;
    for (const char* language : {"English", "Arabic"}) {
        SCOPED_TRACE(language);
        Driver driver({.launch = {.language = language, .screenSize = GetParam()}, .now = "2027-01-08T10:00:00"});
        driver.Run("skip-intro\nquiet-intros\nconfig visitInterruptions 0\nlevel 30\ntown\nwait 2\ndismiss-popups");
        for (const char* event :
             {"CoffeeTalk", "CatShop", "PuzzleQuest", "RoadRace", "TreasureHunt", "TownBingo", "CardAlbum"})
            driver.Run(Format("start-event {0}", event));
        driver.Run("dismiss-events\ndismiss-popups\ntap Play\nwait 2\ndismiss-events\ndismiss-popups");
        driver.Run("tap Town\nwait 3\ndismiss-events\ndismiss-popups\nwait 1");
        const auto one = [&](const std::string& pattern) {
            const std::vector<Ref<Node>> found = driver.FindAll(pattern);
            if (found.empty()) throw std::runtime_error("no " + pattern);
            return found.front();
        };
        one("Lobby/Ranking")->SetActive(true);
        std::map<std::string, std::vector<std::string>> buttons;
        for (const char* column : {"LeftColumn", "RightColumn"}) {
            for (Node* button : one(std::string("Lobby/") + column)->Children()) button->SetActive(true);
            driver.Run("wait 1");
            for (Node* button : one(std::string("Lobby/") + column)->Children())
                if (button->ActiveSelf() && button->Name() != "Events") buttons[column].push_back(button->Name());
        }
        for (Node* button : one("LeftColumn/Events")->Children())
            if (button->ActiveSelf()) buttons["LeftColumn"].insert(buttons["LeftColumn"].begin(), button->Name());
        driver.Run("wait 1");
        const Rect town = one("Lobby/TopMenu")->CanvasBounds();
        for (const std::string& name : placed) {
            Rect box = one(name)->CanvasBounds();
            // Measured from the side that it stands at when read from the left.
            if (std::string_view(language) == "Arabic") box.x = town.x + town.Max().x - box.Max().x;
            seen[language][name] = box;
        }
        if (std::string_view(language) != "Arabic") continue;
        const Rect events = one("Lobby/LeftMenu")->CanvasBounds(), offers = one("Lobby/RightMenu")->CanvasBounds();
        EXPECT_GT(events.Center().x, offers.Center().x) << "the events on the right";
        EXPECT_GT(events.y, one("BottomMenu/Play")->CanvasBounds().Max().y);
        for (const char* below : {"PassCorner/Passes", "ViewMenu", "BottomMenu/tools"})
            EXPECT_GT(offers.y, one(below)->CanvasBounds().Max().y) << below;
        ExpectAColumnThatScrolls(driver, one("Lobby/LeftMenu"), "LeftColumn", buttons["LeftColumn"]);
        ExpectAColumnThatScrolls(driver, one("Lobby/RightMenu"), "RightColumn", buttons["RightColumn"]);
    }
    for (const std::string& name : placed) {
        const Rect english = seen["English"][name], arabic = seen["Arabic"][name];
        EXPECT_NEAR(arabic.x, english.x, 0.5f) << name;
        EXPECT_NEAR(arabic.width, english.width, 0.5f) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Lobby, ColumnsChangeSides,
                         testing::Values(Vec2{720, 1280}, Vec2{1080, 2400}, Vec2{1536, 2048}), [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

// Currency earned for an event whose button is scrolled out of its list's window, in the town's left column and in the
// board's list of events: the list brings that button into view before the currency lands on it.
TEST(EventCurrency, LandsOnItsButtonScrolledIntoView) {
    Driver driver({.launch = {.screenSize = {720, 1280}}, .now = "2027-01-08T10:00:00"});
    driver.Run("skip-intro\nquiet-intros\nconfig visitInterruptions 0\nlevel 30\ntown\nwait 2\ndismiss-popups");
    for (const char* event :
         {"CoffeeTalk", "CatShop", "PuzzleQuest", "RoadRace", "TreasureHunt", "TownBingo", "CardAlbum"})
        driver.Run(Format("start-event {0}", event));
    driver.Run("dismiss-events\ndismiss-popups\ntap Play\nwait 2\ndismiss-events\ndismiss-popups");
    const auto center = nvUIEventCenter::inst();
    ASSERT_TRUE(center && center->GetEvent("CoffeeTalk"));
    const std::string item = center->GetEvent("CoffeeTalk")->GetItem();
    const auto lands = [&](const std::string& list, const std::string& button) {
        SCOPED_TRACE(list);
        const std::vector<Ref<Node>> found = driver.FindAll(list), faces = driver.FindAll(button);
        ASSERT_FALSE(found.empty() || faces.empty());
        const Ref<ScrollView> scroll = found.front()->GetComponentInChildren<ScrollView>();
        ASSERT_TRUE(scroll && scroll->IsVertical()) << "the list scrolls";
        scroll->SetVerticalNormalizedPosition(0);
        driver.Run("wait 0.5");
        const Rect window = scroll->GetNode()->CanvasBounds();
        const Node& face = *faces.front();
        EXPECT_GT(face.CanvasBounds().y, window.Max().y - face.CanvasBounds().height / 2) << "scrolled out of view";
        const int before = face.GetComponentInParent<nvUIEventButton>()->ShownCount();
        center->EarnEventItem(item, 3, window.Center() - Vec2{200, 200});
        driver.Run("wait 0.3");
        const Rect now = face.CanvasBounds();
        EXPECT_GE(now.y, window.y - 0.5f);
        EXPECT_LE(now.Max().y, window.Max().y + 0.5f) << "whole in the window";
        driver.Run("wait 2");
        EXPECT_EQ(face.GetComponentInParent<nvUIEventButton>()->ShownCount(), before + 3);
        EXPECT_GE(face.CanvasBounds().y, window.y - 0.5f) << "where it landed";
    };
    lands("Merge/SubEventScroll", "SubEventList/CoffeeTalkButton");
    driver.Run("tap Town\nwait 3\ndismiss-events\ndismiss-popups\nwait 1");
    for (Node* button : driver.FindAll("LeftMenu/LeftColumn").front()->Children()) button->SetActive(true);
    driver.Run("wait 1");
    lands("Lobby/LeftMenu", "LeftColumn/CoffeeTalkButton");
}

INSTANTIATE_TEST_SUITE_P(Lobby, EventColumn, testing::Values(Vec2{720, 1280}, Vec2{1080, 2400}, Vec2{1536, 2048}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

INSTANTIATE_TEST_SUITE_P(Lobby, QuayMarks, testing::Values(Vec2{720, 1280}, Vec2{1080, 2400}, Vec2{1536, 2048}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

INSTANTIATE_TEST_SUITE_P(Lobby, QuayPresents, testing::Values(Vec2{720, 1280}, Vec2{1080, 2400}, Vec2{1536, 2048}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

INSTANTIATE_TEST_SUITE_P(Lobby, AlbumTile,
                         testing::Values(TileShape{"English", {720, 1280}}, TileShape{"German", {720, 1280}},
                                         TileShape{"Russian", {720, 1280}}, TileShape{"Russian", {1536, 2048}}),
                         [](const auto& info) {
                             return std::string(info.param.language) + "_" +
                                    std::to_string(static_cast<int>(info.param.size.x));
                         });

}  // namespace
