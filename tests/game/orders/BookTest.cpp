#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>

#include "driver/Driver.h"
#include "engine/render/Graphic.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/orders/book/BookTab.h"
#include "game/orders/book/uiAllCollection.h"
#include "game/orders/book/uiAllCollection2.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/items/BookTables.h"
#include "support/GlyphPage.h"

namespace {

const CBookTab::Metrics kFourColumns{.columns = 4, .cell = {140, 150}, .spacing = 10, .contentWidth = 600};

std::vector<int> ArrowsOf(const CBookTab& tab) {
    std::vector<int> levels;
    for (const CBookItem2& item : tab.m_listBookItem)
        if (item.IsArrow) levels.push_back(item.Level);
    return levels;
}

TEST(BookLayout, AChainTakesATitleLineThenItsLevelsWithArrowsInsideEachLine) {
    CBookTab tab;
    tab.AddChain("bread", 6, true, kFourColumns);
    ASSERT_EQ(tab.m_listBookItem.size(), 12u);
    EXPECT_EQ(tab.m_listBookItem[0].Type, CBookItem2::Kind::Title);
    EXPECT_EQ(tab.m_listBookItem[0].Size.y, 75);
    EXPECT_EQ(tab.m_listBookItem[3].Type, CBookItem2::Kind::Filler);
    EXPECT_EQ(tab.m_listBookItem[4].Item, "bread_01");
    EXPECT_EQ(tab.m_listBookItem[9].Item, "bread_06");
    EXPECT_EQ(tab.m_listBookItem[10].Type, CBookItem2::Kind::Filler);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(tab.m_listBookItem[i].Index, i);
    EXPECT_EQ(ArrowsOf(tab), (std::vector<int>{1, 2, 3, 5}));

    // A second chain follows on; one without levels has its title alone.
    tab.AddChain("empty", 0, true, kFourColumns);
    tab.AddChain("fruit", 4, true, kFourColumns);
    EXPECT_EQ(tab.m_listBookItem.size(), 12u + 4 + 8);
    EXPECT_EQ(tab.m_listBookItem[16].Type, CBookItem2::Kind::Title);
    EXPECT_EQ(tab.m_listBookItem[20].Item, "fruit_01");
}

TEST(BookLayout, ShortChainsStandInTheMiddleAndPeopleHaveNoNumbersNorArrows) {
    CBookTab tab;
    tab.AddChain("pizza", 2, true, kFourColumns);
    EXPECT_FLOAT_EQ(tab.m_listBookItem[4].PosX, 600 / 2.f - 150);
    EXPECT_FLOAT_EQ(tab.m_listBookItem[5].PosX, 600 / 2.f);
    EXPECT_TRUE(tab.m_listBookItem[4].IsLevel);

    CBookTab people;
    people.AddChain("guest", 5, false, kFourColumns);
    EXPECT_TRUE(ArrowsOf(people).empty());
    EXPECT_FALSE(people.m_listBookItem[4].IsLevel);
    // A person's cell has the height that the page gives it, where a chain of one level is shorter by its number.
    EXPECT_EQ(people.m_listBookItem[4].Size.y, 150);
    EXPECT_FLOAT_EQ(people.m_listBookItem[4].PosX, 0);
    CBookTab single;
    single.AddChain("cake", 1, true, kFourColumns);
    EXPECT_FALSE(single.m_listBookItem[4].IsLevel);
    EXPECT_EQ(single.m_listBookItem[4].Size.y, 135);

    CBookTab zodiac;
    zodiac.AddChain("zodiac", 6, true, kFourColumns);
    EXPECT_TRUE(ArrowsOf(zodiac).empty());
}

}  // namespace

namespace {

TEST(ChainScreen, ShowsEveryLevelFourToALineWithArrowsOnlyBetweenNeighbours) {
    Driver driver;
    driver.Run("skip-intro\nclear-board\nput 30 bread_01\ntap-cell 30\ntap ItemInfo\nwait-for Collection\nwait 1");
    EXPECT_EQ(driver.FindAll("Collection/levels/num").size(), 10u);
    // Ten levels in lines of four: none after the 4th, the 8th and the last.
    EXPECT_EQ(driver.FindAll("Collection/levels/arrow").size(), 7u);

    // With no producer of it on the board, where it comes from shows that producer rather than a blank.
    ASSERT_EQ(driver.FindAll("Collection/noMaker").size(), 1u);
    EXPECT_TRUE(driver.FindAll("Collection/sources/source/none").empty());
    const std::vector<Ref<Node>> icons = driver.FindAll("Collection/sources/source/sourceIcon");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_TRUE(icons[0]->GetComponent<Image>()->GetSprite()->name.starts_with("basket_"));
}

TEST(OlderBook, ShowsItsChainsAsTheNewerBookDoes) {
    Driver driver;
    driver.Run("skip-intro\nclear-board\nput 30 bread_01\nopen Book\nwait 1.5");
    const std::vector<Ref<Node>> chains = driver.FindAll("Book/item/list/part");
    ASSERT_FALSE(chains.empty());
    // The bakery chain of ten levels, four to a line: arrows after the 1st to 3rd, 5th to 7th and 9th only.
    int arrows = 0;
    for (const Ref<Node>& arrow : driver.FindAll("Book/item/list/part/arrow")) {
        for (const Node* above = arrow; above; above = above->Parent()) arrows += above == chains.front().Get();
    }
    EXPECT_EQ(arrows, 7);

    // Many levels are drawn at once under a flung list: each picture, given its piece's sprite only once the page is
    // filled, is drawn over the shape round what the piece shows, not over its whole square.
    int trimmed = 0;
    for (const Ref<Node>& pic : driver.FindAll("Book/item/list/part/pic")) {
        const Ref<Image> image = pic->GetComponent<Image>();
        if (!pic->ActiveInHierarchy() || image->GetSprite()->hull.size() != 8) continue;
        EXPECT_GT(image->GetMesh().VertexCount(), 4) << image->GetSprite()->name;
        ++trimmed;
    }
    EXPECT_GT(trimmed, 0);
}

TEST(OlderBook, BuildsTheChainsInSightAloneAndScrollsToTheFirstRewardThatWaits) {
    Driver driver;
    // A reward waits on the woodwork chain, far down the page.
    driver.Run("skip-intro\nclear-board\nput 30 tool_01,tool_01\ndrag-cell 30 31\nwait 1\nopen Book\nwait 1.5");
    const Ref<uiCollectionTab> tab = Main::AllCollectionUI()->GetNode()->GetComponentInChildren<uiCollectionTab>();
    ASSERT_TRUE(tab);
    const Ref<Node> page = tab->GetNode();
    const Ref<ScrollView> scroll = page->GetComponentInChildren<ScrollView>();
    const std::vector<std::string>& chains = tab->Chains();
    ASSERT_GT(chains.size(), 10u);
    const auto built = [&] { return page->GetComponentsInChildren<mgCollectionPart>(Inactive::Include).size(); };
    // Each block in sight is where the list says that it begins, and as tall as the list has room for it.
    const auto placed = [&] {
        int shown = 0;
        for (const Ref<mgCollectionPart>& part : page->GetComponentsInChildren<mgCollectionPart>()) {
            const int index = static_cast<int>(std::ranges::find(chains, part->Chain()) - chains.begin());
            ASSERT_LT(index, std::ssize(chains));
            EXPECT_FLOAT_EQ(part->GetNode()->Size().y, part->CellData()->cellSize.y) << part->Chain();
            EXPECT_FLOAT_EQ(-part->GetNode()->AnchoredPosition().y, tab->PartTop(index)) << part->Chain();
            ++shown;
        }
        EXPECT_GT(shown, 0);
    };
    EXPECT_LT(built(), 7u);
    placed();

    // The page stands with the reward's mark in its middle, the block of its chain built for it.
    const std::vector<Ref<Node>> marks = driver.FindAll("Book/item/list/part/reward");
    ASSERT_EQ(marks.size(), 1u);
    const Ref<Node> view = scroll->Viewport();
    const float middle = view->WorldToLocal(marks.front()->Position()).y - view->LocalRect().Center().y;
    EXPECT_NEAR(middle, 0, 1);
    EXPECT_EQ(marks.front()->GetComponentInParent<mgCollectionPart>()->Chain(), "tool");

    // Scrolled to the end, the blocks that left give their nodes to those that came: the last chain shows, and no
    // more blocks are built than sight needs.
    scroll->SetVerticalNormalizedPosition(0);
    driver.Run("wait 0.5");
    placed();
    const auto parts = page->GetComponentsInChildren<mgCollectionPart>();
    EXPECT_TRUE(std::ranges::any_of(parts, [&](const Ref<mgCollectionPart>& part) {
        return part->Chain() == chains.back() && part->LevelCell(1)->ActiveSelf();
    }));
    EXPECT_LT(built(), 7u);
}

TEST(OlderBook, CountsThePiecesOnTheBoardEachTimeItOpens) {
    Driver driver;
    driver.Run("skip-intro\nclear-board\nput 30 bread_01\nwait 1");
    Ref<Node> page;
    for (const Ref<uiCollectionTab>& tab :
         Main::AllCollectionUI()->GetNode()->GetComponentsInChildren<uiCollectionTab>(Inactive::Include))
        if (tab->GetNode()->Name() == "item") page = tab->GetNode();
    ASSERT_TRUE(page);
    driver.Run("open Book\nwait 1.5");
    const auto breadsOnTheBoard = [&] {
        const Ref<mgCollectionPart> bread = page->GetComponentInChildren<mgCollectionPart>();
        EXPECT_EQ(bread->Chain(), "bread");
        const Ref<Node> count = bread->LevelCell(1)->FindDeep("count");
        return count->ActiveSelf() ? count->GetComponentInChildren<Label>()->Text() : "none";
    };
    EXPECT_EQ(breadsOnTheBoard(), "1");
    // Nothing new is found, but the board has changed when the book opens again.
    driver.Run("back\nwait 1\nput 31 bread_01\nopen Book\nwait 1.5");
    EXPECT_EQ(breadsOnTheBoard(), "2");
    driver.Run("back\nwait 1\nclear-board\nopen Book\nwait 1.5");
    EXPECT_EQ(breadsOnTheBoard(), "none");
}

TEST(OlderBook, ASlotsSolidFaceLooksAsTheMiddleOfItsSpriteWould) {
    // The face hides the panel under each slot; it must show what the slot's stretched middle showed, to the pixel.
    Driver driver;
    driver.Run("skip-intro\nclear-board\nopen Book\nwait 1.5");
    const Ref<Node> level = driver.FindAll("Book/item/list/part/level").back();
    Ref<Image> rim, face;
    for (const Ref<Image>& image : level->GetComponentsInChildren<Image>()) {
        if (!rim && !image->FillsCenter()) rim = image;
        if (rim && !face && image.Get() != rim.Get() && image->GetNode()->Parent() == rim->GetNode()->Parent())
            face = image;
    }
    ASSERT_TRUE(rim && face);
    const Rect area = level->LocalRect();
    const auto capture = [&] { return Renderer::Capture(*level, area, 146, 150).value(); };
    const Picture solid = capture();
    face->GetNode()->SetActive(false);
    rim->SetFillCenter(true);
    const Picture stretched = capture();
    ASSERT_EQ(solid.pixels.size(), stretched.pixels.size());
    int differ = 0;
    for (std::size_t i = 0; i < solid.pixels.size(); ++i) {
        const Color32 a = solid.pixels[i], b = stretched.pixels[i];
        differ +=
            std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1 || std::abs(a.a - b.a) > 1;
    }
    EXPECT_EQ(differ, 0);
}

TEST(WholeBook, HoldsCellsOnlyForTheLinesInSightAndPaysADiscoveryOnce) {
    Driver driver;
    driver.Run(
        "skip-intro\nclear-board\nput 30 bread_01,bread_01\ndrag-cell 30 31\ntown\nwait 1\ntap Book\nwait-for "
        "Book2\nwait 1");
    const Ref<uiAllCollection2> book = Main::AllCollection2UI();
    size_t records = 0;
    while (book->GetBookItem(static_cast<int>(records))) ++records;
    const size_t cells = book->GetNode()->GetComponentsInChildren<mgBookItem2>(Inactive::Include).size();
    EXPECT_GT(records, 150u);
    EXPECT_LT(cells, 40u);

    const int diamonds = Player::inst()->Diamond();
    driver.Run("tap Book2/reward\nwait 2");
    EXPECT_EQ(Player::inst()->Diamond(), diamonds + Main::Num1());
    EXPECT_TRUE(Player::inst()->IsMergeFlag("reward", "bread", 2));
    // The same level on its chain's page has nothing more to give.
    driver.Run("open Book\nwait 1");
    EXPECT_TRUE(driver.FindAll("Book/reward").empty() || !driver.FindTappable("Book/reward"));
    EXPECT_EQ(Player::inst()->Diamond(), diamonds + Main::Num1());
}

// A reward shown on the board's book, once taken in the town's, leaves the board's book the next time it opens.
TEST(OlderBook, ARewardTakenInTheWholeBookLeavesItsPage) {
    Driver driver;
    driver.Run("skip-intro\nclear-board\nput 30 bread_01,bread_01\ndrag-cell 30 31\nwait 1\nopen Book\nwait 1.5");
    ASSERT_TRUE(driver.FindTappable("Book/reward"));
    driver.Run("back\nwait 1\ntown\nwait 1\ntap Book\nwait-for Book2\nwait 1\ntap Book2/reward\nwait 2\nback\nwait 1");
    ASSERT_TRUE(Player::inst()->IsMergeFlag("reward", "bread", 2));
    driver.Run("open Book\nwait 1.5");
    EXPECT_FALSE(driver.FindTappable("Book/reward"));
}

// While the board stands, either book, hidden, is brought up to date with what was found since, laid out, and has the
// meshes of what it shows built, a slice a frame: its first opening then builds hardly more of them than a later one.
struct BookOpening {
    const char* name;
    const char* before;
    const char* open;
};

// Each tab's gauge counts the finds of its chains, and the book's gauge those of all, in either book.
TEST(WholeBook, ItsGaugesCountTheFindsOfEachTabAndOfAll) {
    Driver driver;
    driver.Run("skip-intro\nwait 1");
    Player& player = *Player::inst();
    std::map<std::string, std::string> chainOfTab;
    for (const auto& [chain, book] : *GameDataManager::inst()->BookManager)
        if (book.IsBook) chainOfTab.try_emplace(book.Category, chain);
    ASSERT_GE(chainOfTab.size(), 2u);
    int levels = 1;
    for (const auto& [tab, chain] : chainOfTab)
        for (int level = 1; level <= levels; ++level) player.CheckMergeFindFlag(chain, level);
    for (const char* name : {"Book", "Book2"}) {
        driver.Run(std::string("open ") + name + "\nwait 1.5");
        const Ref<Node> book = Main::GetUI(name)->GetNode();
        const Ref<ToggleGroup> tabs = book->GetComponentInChildren<ToggleGroup>(Inactive::Include);
        ASSERT_TRUE(tabs) << name;
        int gauges = 0;
        for (const Node* tab : tabs->GetNode()->Children()) {
            const Ref<nvGauge> gauge = tab->GetComponentInChildren<nvGauge>(Inactive::Include);
            if (!gauge) continue;
            EXPECT_EQ(gauge->Gauge(), static_cast<float>(player.GetBookFindItemNum(tab->Name())))
                << name << " " << tab->Name();
            ++gauges;
        }
        EXPECT_GT(gauges, 1) << name;
        const Ref<Node> total = book->FindDeep("total");
        ASSERT_TRUE(total) << name;
        EXPECT_EQ(total->GetComponentInChildren<nvGauge>(Inactive::Include)->Gauge(),
                  static_cast<float>(player.GetBookFindItemNum()))
            << name;
        driver.Run("back\nwait 1");
        ++levels;
        for (const auto& [tab, chain] : chainOfTab) player.CheckMergeFindFlag(chain, levels);
    }
}

// Opened on the board that the player starts on, the book marks the tabs where a reward waits without building the
// town's screen, and as the town marks them once it is built.
TEST(WholeBook, MarksTheTabsWhereARewardWaitsAsTheTownDoesWithoutBuildingIt) {
    Driver driver;
    driver.Run("skip-intro\nwait 1");
    ASSERT_FALSE(Main::IsUIBuilt("Lobby"));
    Player& player = *Player::inst();
    std::map<std::string, std::string> chainOfTab;
    for (const auto& [chain, book] : *GameDataManager::inst()->BookManager)
        if (book.IsBook) chainOfTab.try_emplace(book.Category, chain);
    ASSERT_GE(chainOfTab.size(), 2u);
    const auto& [waiting, made] = *chainOfTab.begin();
    const auto& [taken, rewarded] = *std::next(chainOfTab.begin());
    player.CheckMergeFlag("make", made, 2);
    player.CheckMergeFlag("make", rewarded, 1);
    player.CheckMergeRewardFlag(rewarded, 1);
    const auto marks = [&] {
        std::map<std::string, bool> shown;
        const Ref<Node> book = Main::GetUI("Book")->GetNode();
        for (const Node* tab : book->GetComponentInChildren<ToggleGroup>(Inactive::Include)->GetNode()->Children())
            if (const Ref<Node> mark = tab->FindDeep("new")) shown[tab->Name()] = mark->ActiveSelf();
        return shown;
    };
    driver.Run("open Book\nwait 1.5");
    EXPECT_FALSE(Main::IsUIBuilt("Lobby"));
    const std::map<std::string, bool> before = marks();
    EXPECT_TRUE(before.at(waiting));
    EXPECT_FALSE(before.at(taken));
    driver.Run("back\nwait 1\ntown\nwait 2\nopen Book\nwait 1.5");
    ASSERT_TRUE(Main::IsUIBuilt("Lobby"));
    EXPECT_EQ(marks(), before);
}

// The counts of finds are kept between writes of the flags: each write, a find or a chain forgotten, shows in them at
// once, as a count of the flags themselves says.
TEST(WholeBook, TheCountsOfFindsFollowEveryWriteOfTheFlags) {
    Driver driver;
    driver.Run("skip-intro\nwait 1");
    Player& player = *Player::inst();
    const auto counted = [&](const std::string& tab) {
        int found = 0;
        for (const auto& [chain, book] : *GameDataManager::inst()->BookManager) {
            if (!book.IsBook || (!tab.empty() && book.Category != tab)) continue;
            for (int level = 1; level <= book.xMaxLv.AsInt(); ++level)
                found += player.IsMergeFlag("find", chain, level);
        }
        return found;
    };
    const CBook* bread = GameDataManager::inst()->BookManager->GetBook("bread");
    ASSERT_TRUE(bread);
    const std::string& tab = bread->Category;
    const auto expectCounted = [&](const char* after) {
        EXPECT_EQ(player.GetBookFindItemNum(), counted({})) << after;
        EXPECT_EQ(player.GetBookFindItemNum(tab), counted(tab)) << after;
        const auto byTab = player.GetBookFindItemNumsByTab();
        EXPECT_EQ(byTab.contains(tab) ? byTab.at(tab) : 0, counted(tab)) << after;
    };
    expectCounted("at the start");
    player.CheckMergeFindFlag("bread", 3);
    player.CheckMergeFindFlag("bread", 4);
    expectCounted("after finds");
    const int found = player.GetBookFindItemNum(tab);
    player.CheckMergeFindFlag("bread", 4);
    expectCounted("after a find known already");
    player.Book_ClearFlag("bread_01");
    expectCounted("after the chain was forgotten");
    EXPECT_LE(player.GetBookFindItemNum(tab), found - 2);
}

// A piece made while the town's book is closed, after it has been made ready, waits with its reward in the book's
// cell as the book opens again, without the page being laid out anew.
TEST(WholeBook, APieceMadeWhileItIsClosedShowsItsRewardAtTheNextOpening) {
    Driver driver;
    driver.Run("skip-intro\nclear-board\ntown\nwait 1\ntap Book\nwait-for Book2\nwait 1\nback\nwait 3");
    const Ref<uiAllCollection2> book = Main::AllCollection2UI();
    const auto waits = [&] {
        for (const Ref<mgBookItem2>& cell : book->GetNode()->GetComponentsInChildren<mgBookItem2>()) {
            const int* index = cell->CellData() ? std::any_cast<int>(&cell->CellData()->data) : nullptr;
            const CBookItem2* item = index ? book->GetBookItem(*index) : nullptr;
            if (item && item->Item == "bread_02") return cell->IsRewardable();
        }
        return false;
    };
    driver.Run("tap Book\nwait-for Book2\nwait 1");
    ASSERT_FALSE(waits());
    driver.Run("back\nwait 3");
    Player::inst()->CheckMergeFlag("find", "bread", 2);
    Player::inst()->CheckMergeFlag("make", "bread", 2);
    driver.Run("tap Book\nwait-for Book2");
    EXPECT_TRUE(waits());
    driver.Run("wait 1\ntap Book2/reward\nwait 2");
    EXPECT_TRUE(Player::inst()->IsMergeFlag("reward", "bread", 2));
    EXPECT_FALSE(waits());
}

class WholeBookAhead : public testing::TestWithParam<BookOpening> {};

TEST_P(WholeBookAhead, TheFirstOpeningBuildsAboutAsFewMeshesAsALaterOne) {
    Driver driver;
    driver.AfterStep = [] { Renderer::Prepare(); };
    driver.Run(std::string("skip-intro\nclear-board\nwait 1\nput 30 bread_01,bread_01\ndrag-cell 30 31\n") +
               GetParam().before + "\nwait 10");
    const auto opening = [&] {
        const std::uint64_t built = Graphic::MeshesBuilt();
        driver.Run(std::string(GetParam().open) + "\nwait 1");
        const std::uint64_t opened = Graphic::MeshesBuilt() - built;
        driver.Run("back\nwait 3");
        return opened;
    };
    const std::uint64_t first = opening(), later = opening();
    EXPECT_LE(first, later + 30) << "later " << later;
}

INSTANTIATE_TEST_SUITE_P(Books, WholeBookAhead,
                         testing::Values(BookOpening{"Board", "", "tap Merge/Book"},
                                         BookOpening{"Town", "town", "tap Book"}),
                         [](const testing::TestParamInfo<BookOpening>& info) { return info.param.name; });

// Both books are built while the game loads, and the glyphs that they show are drawn ahead, a slice a frame: the
// titles of chains found since, too. Opening either, and flinging its page, draws none, and each chain still shows
// its own title, in a script whose letters join too.
class WholeBookTexts : public testing::TestWithParam<const char*> {};

TEST_P(WholeBookTexts, OpeningEitherBookDrawsNoGlyphThatItsTextsWant) {
    Driver driver({.launch = {.language = GetParam()}});
    // The woodwork chain, found after that, far down the page, where the page opens at its reward.
    const TexturePtr glyphs =
        GlyphPageAfter(driver, "skip-intro\nclear-board\nwait 15\nput 30 tool_01,tool_01\ndrag-cell 30 31\nwait 1");
    ASSERT_TRUE(glyphs);
    const std::uint64_t written = glyphs->Writes();

    driver.Run("tap Merge/Book\nwait-for Book\nwait 1.5");
    int shown = 0;
    for (const Ref<mgCollectionPart>& part :
         Main::AllCollectionUI()->GetNode()->GetComponentsInChildren<mgCollectionPart>()) {
        EXPECT_EQ(part->Title()->Text(), BookCell::TitleOf(part->Chain()));
        shown += part->Chain() == "tool";
    }
    EXPECT_EQ(shown, 1);
    driver.Run("drag 360 1000 360 200\nwait 1\nback\nwait 1\ntown\nwait 1");
    driver.Run("tap Book\nwait-for Book2\nwait 1\ndrag 360 1000 360 200\nwait 1");
    EXPECT_EQ(glyphs->Writes(), written);
}

INSTANTIATE_TEST_SUITE_P(Languages, WholeBookTexts, testing::Values("English", "Arabic"));

// The people page holds the manager and the regular of each of the twenty floors; the regular of the fifteenth
// counts in the book and pays its discovery as those of the first ten do.
TEST(WholeBook, ThePeoplePageHoldsEveryFloorsManagerAndRegularAndPaysForTheFifteenth) {
    Driver driver;
    driver.Run("skip-intro\nclear-board\ntown\nwait 1");
    Player& player = *Player::inst();
    const int found = player.GetBookFindItemNum();
    player.CheckMergeFlag("find", "guest", 15);
    player.CheckMergeFlag("make", "guest", 15);
    EXPECT_EQ(player.GetBookFindItemNum(), found + 1);
    EXPECT_EQ(player.GetBookFindItemNum("guest"), 1);

    driver.Run("tap Book\nwait-for Book2\nwait 1\ntap Book2/tabs/guest\nwait 1.5");
    const Ref<uiAllCollection2> book = Main::AllCollection2UI();
    std::map<std::string, std::vector<std::string>> people;
    for (int index = 0; const CBookItem2* item = book->GetBookItem(index); ++index)
        if (item->Type == CBookItem2::Kind::Level) people[item->Name].push_back(item->Item);
    ASSERT_EQ(people["manager"].size(), 20u);
    ASSERT_EQ(people["guest"].size(), 20u);
    EXPECT_EQ(people["manager"].front(), "manager_01");
    EXPECT_EQ(people["guest"][14], "guest_15");
    EXPECT_EQ(people["guest"].back(), "guest_20");

    // The page stands at the only reward that waits, the fifteenth regular's.
    const int diamonds = player.Diamond();
    driver.Run("tap Book2/reward\nwait 2");
    EXPECT_EQ(player.Diamond(), diamonds + Main::Num1());
    EXPECT_TRUE(player.IsMergeFlag("reward", "guest", 15));
    EXPECT_TRUE(driver.FindAll("Book2/reward").empty() || !driver.FindTappable("Book2/reward"));
}

// The whole book's cells go from row to row and from tab to tab: from the people page, whose cells are taller, to the
// titles and levels of the items, through each tab to its end and back. Each cell in sight shows its own place: a
// title its chain, a level its piece at the height of its line, a person's name only on a person found.
TEST(WholeBook, CellsScrolledFarAndBackAndAcrossTabsShowTheirOwnPlaces) {
    Driver driver;
    driver.Run("skip-intro\nclear-board\ntown\nwait 1");
    Player::inst()->CheckMergeFlag("find", "guest", 3);
    driver.Run("tap Book\nwait-for Book2\nwait 1");
    const Ref<uiAllCollection2> book = Main::AllCollection2UI();
    const Ref<ScrollView> scroll = book->GetNode()->GetComponentInChildren<ScrollView>();
    int checked = 0, titles = 0, people = 0;
    const auto check = [&](const std::string& where) {
        for (const Ref<mgBookItem2>& cell : book->GetNode()->GetComponentsInChildren<mgBookItem2>()) {
            const CBookItem2* item = book->GetBookItem(std::any_cast<int>(cell->CellData()->data));
            ASSERT_TRUE(item) << where;
            Node& node = *cell->GetNode();
            const bool title = item->Type == CBookItem2::Kind::Title, level = item->Type == CBookItem2::Kind::Level;
            EXPECT_EQ(node.Find("heading")->ActiveSelf(), title) << where << " " << item->Index;
            EXPECT_EQ(node.Find("level")->ActiveSelf(), level) << where << " " << item->Index;
            if (title) {
                EXPECT_EQ(cell->Title()->Text(), BookCell::TitleOf(item->Name)) << where << " " << item->Index;
                ++titles;
            }
            if (level) {
                EXPECT_EQ(node.Size().y, item->Size.y) << where << " " << item->Index;
                const bool person = item->Name == "guest" || item->Name == "manager";
                EXPECT_EQ(node.FindDeep("person")->ActiveSelf(), person && item->Known.found)
                    << where << " " << item->Item;
                people += person;
            }
            ++checked;
        }
    };
    // Step by step, as a finger drags it, to a share of the way from its end (0) to its top (1).
    float at = 1;
    const auto sweep = [&](float to) {
        for (const float step = to < at ? -0.02f : 0.02f; std::abs(to - at) > 0.01f; at += step) {
            scroll->SetVerticalNormalizedPosition(at);
            driver.Step();
        }
        at = to;
        scroll->SetVerticalNormalizedPosition(at);
        driver.Step();
    };
    for (const char* tab : {"guest", "item", "guest", "make"}) {
        driver.Run(std::string("tap Book2/tabs/") + tab + "\nwait 1");
        at = 1;
        for (const float to : {0.f, 0.5f, 1.f}) {
            sweep(to);
            check(std::string(tab) + " at " + std::to_string(to));
        }
    }
    EXPECT_GT(titles, 10);
    EXPECT_GT(people, 10);
    EXPECT_GT(checked, 200);
}

}  // namespace
