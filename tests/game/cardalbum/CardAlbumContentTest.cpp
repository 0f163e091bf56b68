#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "driver/Driver.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"
#include "game/events/cardalbum/rules/CardAlbumDraw.h"
#include "game/events/cardalbum/rules/CardAlbumTables.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_CardPanel.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_Info.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_Shop.h"

namespace {

/// The shipped album, started as a player of level 8 meets it.
uie_CardAlbum_Main* StartAlbum(Driver& driver) {
    driver.Run("skip-intro\nlevel 8\nwait 1\nstart-event CardAlbum\nwait 1");
    return uie_CardAlbum_Main::inst.Get();
}

class CardAlbumTexts : public testing::TestWithParam<const char*> {};

// Each card of each theme has its own name, each pack a line that says what it holds, and each bonus card a name,
// in every language.
TEST_P(CardAlbumTexts, NameEveryCardPackAndBonusCard) {
    Driver driver({.launch = {.language = GetParam(), .firstScene = ""}});
    uie_CardAlbum_Main* main = StartAlbum(driver);
    ASSERT_NE(main, nullptr);
    const auto text = [](const std::string& key) { return nvLangMng::GetText(key, ""); };
    for (const std::string& theme : {std::string("Harbour"), std::string("Market")}) {
        std::set<std::string> names;
        int cards = 0;
        for (int album = 1; album <= 6; ++album)
            for (int n = 1; n <= 9; ++n, ++cards) {
                const std::string card = fmt::format("{}_{}_{:02d}", theme, album, n);
                const std::string name = text("ca_" + card);
                EXPECT_FALSE(name.empty()) << card;
                EXPECT_TRUE(names.insert(name).second) << card << " is named like another card: " << name;
            }
        EXPECT_EQ(cards, 54) << theme;
    }
    for (const char* pack :
         {"capack1_01", "capack2_01", "capack2_03", "capack3_01", "capack4_01", "capack5_01", "capack9_01"})
        EXPECT_FALSE(text(std::string("ca_help_") + pack).empty()) << pack;
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(text(fmt::format("ca_bonus_x{}", n)).empty()) << n;
}

INSTANTIATE_TEST_SUITE_P(CardAlbum, CardAlbumTexts,
                         testing::Values("English", "Arabic", "Chinese_s", "Chinese_t", "French", "German", "Hindi",
                                         "Indonesian", "Italian", "Japanese", "Korean", "Portuguese", "Russian",
                                         "Spanish", "Thai", "Turkish", "Vietnam"),
                         [](const auto& info) { return std::string(info.param); });

// The shipped album has bonus cards: a draw for a new card that finds none left gives a bonus card worth one to three
// cards, with its picture; each card held carries a one-time bonus; and the odds list the bonus cards of every star.
TEST(CardAlbumBonus, ShipsBonusCardsCardBonusesAndTheirOdds) {
    Driver driver({.launch = {.firstScene = ""}});
    uie_CardAlbum_Main* main = StartAlbum(driver);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->IsCardBonusEnabled());
    const std::string card = main->GetLoadedCardIDs().front();
    EXPECT_TRUE(main->DrawCardBonus(card)) << "a card bonus is always some gift";

    for (int star = 1; star <= 5; ++star) {
        SCOPED_TRACE(star);
        ASSERT_TRUE(main->Packs()->GetCardPack(fmt::format("bonuscard_0{}", star)));
        std::set<std::string> seen;
        for (int draw = 0; draw < 60; ++draw) {
            std::string sprite;
            ASSERT_TRUE(main->Draw().TryDrawBonusCard(star, sprite));
            seen.insert(sprite);
            EXPECT_TRUE(main->GetSprite(sprite, true)) << sprite << " has a picture";
        }
        EXPECT_TRUE(seen.contains("bonus_x1"));
        for (const std::string& sprite : seen)
            EXPECT_TRUE(sprite == "bonus_x1" || sprite == "bonus_x2" || sprite == "bonus_x3") << sprite;
    }

    const Ref<uie_CardAlbum_ProbabilityInfo> odds = uie_CardAlbum_ProbabilityInfo::Show(main, -1, "");
    ASSERT_TRUE(odds);
    driver.Run("wait 0.2");
    std::vector<std::string> pictures;
    for (const auto& row : odds->GetNode()->GetComponentsInChildren<uie_CardAlbum_Tutorial_prefabBonusRow>()) {
        if (!row->ActiveInHierarchy()) continue;
        const Ref<Node> node = row->GetNode()->FindDeep("bonusicon");
        const Ref<Image> icon = node ? node->GetComponent<Image>() : nullptr;
        pictures.push_back(icon && icon->GetSprite() ? icon->GetSprite()->name : "");
    }
    EXPECT_EQ(pictures, (std::vector<std::string>{"bonus_x1", "bonus_x2", "bonus_x3"}))
        << "one row for each worth of bonus card, with that card's own picture";
    odds->Close();

    // The player's bonus cards show the same pictures.
    main->AddBonusCard("bonus_x2", 3, 1);
    const Ref<uie_CardAlbum_BonusCardList> list = uie_CardAlbum_BonusCardList::Show(main);
    ASSERT_TRUE(list);
    driver.Run("wait 0.2");
    int panels = 0;
    for (const auto& panel : list->GetNode()->GetComponentsInChildren<uie_CardAlbum_CardPanel>()) {
        if (!panel->ActiveInHierarchy()) continue;
        ++panels;
        std::set<std::string> drawn;
        for (const auto& image : panel->GetNode()->GetComponentsInChildren<Image>())
            if (image->ActiveInHierarchy() && image->Enabled() && image->GetSprite())
                drawn.insert(image->GetSprite()->name);
        EXPECT_TRUE(drawn.contains("bonus_x2")) << "the bonus card's face";
    }
    EXPECT_EQ(panels, 1);
    list->OnClickClose();
}

// A page on a tablet uses the width: its rewards stand beside its name and its turning beside the claim button, and its
// cards grow into the height saved. A phone's page stays as it was, all of it stacked.
TEST(CardAlbumPage, OnATabletThePageSetsItsPartsSideBySideAndItsCardsGrow) {
    float phoneCard = 0;
    for (const auto& [screen, beside] : {std::pair{Vec2{720, 1280}, false}, {Vec2{1536, 2048}, true}}) {
        Driver driver({.launch = {.screenSize = screen}});
        StartAlbum(driver);
        driver.Run("dismiss-popups\nalbum-show page 1\nwait 1");
        const std::vector<Ref<Node>> cards = driver.FindAll("CardPanels/AlbumCard");
        const std::vector<Ref<Node>> names = driver.FindAll("CardAlbumMiniAlbumPage/Header/Heading/Column");
        const std::vector<Ref<Node>> rewards = driver.FindAll("CardAlbumMiniAlbumPage/Header/Rewards");
        const std::vector<Ref<Node>> turning = driver.FindAll("CardAlbumMiniAlbumPage/Foot/Row");
        ASSERT_FALSE(cards.empty()) << screen.x;
        ASSERT_EQ(names.size(), 1u);
        ASSERT_EQ(rewards.size(), 1u);
        ASSERT_EQ(turning.size(), 1u);
        const Rect name = names[0]->CanvasBounds(), reward = rewards[0]->CanvasBounds();
        EXPECT_EQ(reward.x > name.Max().x, beside) << screen.x;
        EXPECT_EQ(reward.Max().y < name.y, !beside) << screen.x;
        const Rect turn = turning[0]->CanvasBounds(), page = cards[0]->Parent()->CanvasBounds();
        EXPECT_LT(turn.Max().y, page.y) << "below the cards";
        const float card = cards[0]->CanvasBounds().width;
        if (beside) {
            EXPECT_GT(card, phoneCard * 1.2f) << "larger cards on a tablet";
        } else {
            phoneCard = card;
        }
    }
}

// A page leaves no bare bands above and below its cards on any shape: on a tall phone, where the width holds the cards
// back, the header takes the room and shows the mini album's picture large; elsewhere the cards take it, and the
// picture stays out. The cards keep their shape, and the arrow that the first page hides keeps its place.
TEST(CardAlbumPage, ThePageUsesTheHeightOfEachShapeWithoutStretchingItsCards) {
    for (const auto& [screen, picture] :
         {std::pair{Vec2{720, 1280}, false}, {Vec2{1080, 2400}, true}, {Vec2{1536, 2048}, false}}) {
        SCOPED_TRACE(screen.y);
        Driver driver({.launch = {.screenSize = screen}});
        StartAlbum(driver);
        driver.Run("dismiss-popups\nalbum-show page 1\nwait 1");
        const std::vector<Ref<Node>> cards = driver.FindAll("CardPanels/AlbumCard");
        const std::vector<Ref<Node>> headers = driver.FindAll("CardAlbumMiniAlbumPage/Header");
        const std::vector<Ref<Node>> turning = driver.FindAll("CardAlbumMiniAlbumPage/Foot/Row");
        ASSERT_EQ(cards.size(), 9u);
        ASSERT_EQ(headers.size(), 1u);
        ASSERT_EQ(turning.size(), 1u);
        EXPECT_EQ(driver.FindAll("Header/Picture/picture").size(), picture ? 1u : 0u);

        const Rect first = cards.front()->CanvasBounds(), last = cards.back()->CanvasBounds();
        const Rect header = headers[0]->CanvasBounds(), turn = turning[0]->CanvasBounds();
        EXPECT_NEAR(first.width / first.height, 175.0f / 200.0f, 0.01f) << "a card keeps its shape";
        // Y is up: the header above the cards, the turning below them, neither far off. Those gaps are a card's
        // crown of stars, the column's spacing and the claim's room on the foot's row.
        EXPECT_LT(header.y - first.Max().y, first.height * 0.2f) << "under the header";
        EXPECT_LT(last.y - turn.Max().y, first.height * 0.35f) << "over the turning";
        EXPECT_GT(last.y, turn.Max().y);

        // On the first page the previous arrow is hidden, and the page number stands where it will on the next.
        const std::vector<Ref<Node>> numbers = driver.FindAll("Foot/pageno");
        ASSERT_EQ(numbers.size(), 1u);
        const float firstPage = numbers[0]->CanvasBounds().Center().x;
        driver.Run("tap Foot/next\nwait 1");
        EXPECT_NEAR(driver.FindAll("Foot/pageno")[0]->CanvasBounds().Center().x, firstPage, 0.5f);
    }
}

}  // namespace

// The card shown large grows on a tablet as the page's cards do, so that it stands as far above them as on a phone.
TEST(CardAlbumPage, TheCardShownLargeGrowsOnATabletAsThePagesCardsDo) {
    float phoneRatio = 0;
    for (const Vec2 screen : {Vec2{720, 1280}, Vec2{1536, 2048}}) {
        Driver driver({.launch = {.screenSize = screen}});
        StartAlbum(driver);
        driver.Run("dismiss-popups\nalbum-own 1_01\nalbum-show page 1\nwait 1");
        const std::vector<Ref<Node>> cards = driver.FindAll("CardPanels/AlbumCard");
        ASSERT_FALSE(cards.empty()) << screen.x;
        const float card = cards[0]->CanvasBounds().width;
        driver.Run("tap CardPanels/AlbumCard\nwait 2");
        const std::vector<Ref<Node>> large = driver.FindAll("CardAlbumMiniAlbumPage/view/card");
        ASSERT_EQ(large.size(), 1u) << screen.x;
        const float ratio = large[0]->CanvasBounds().width / card;
        if (phoneRatio == 0) {
            phoneRatio = ratio;
        } else {
            EXPECT_NEAR(ratio, phoneRatio, phoneRatio * 0.1f) << "the large card keeps its lead on a tablet";
        }
    }
}

// A card's name keeps to its bar, or without one, on a card not yet held, inside the frame's border, at a readable
// size: also a long single word ("Спасательный круг").
TEST(CardAlbumPage, ALongNameKeepsInsideTheFrameAtAReadableSize) {
    Driver driver({.launch = {.language = "Russian"}});
    uie_CardAlbum_Main* main = StartAlbum(driver);
    ASSERT_NE(main, nullptr);
    driver.Run("dismiss-popups");
    for (const char* card : {"Harbour_1_08", "Harbour_1_07"}) main->GetCards()->Remove(card, main->GetCardCount(card));
    main->AddCard("Harbour_1_07");
    driver.Run("album-show page 1\nwait 1");
    const std::vector<Ref<Node>> cards = driver.FindAll("CardPanels/AlbumCard");
    ASSERT_EQ(cards.size(), 9u);
    int unowned = 0;
    for (const Ref<Node>& card : cards) {
        const auto panel = card->GetComponent<uie_CardAlbum_CardPanel>();
        ASSERT_TRUE(panel);
        Label* name = nullptr;
        for (Label* label : card->GetComponentsInChildren<Label>())
            if (label->GetNode()->Name() == "name") name = label;
        ASSERT_NE(name, nullptr);
        SCOPED_TRACE(name->Text());
        unowned += panel->IsOwned() ? 0 : 1;
        float widest = 0;
        for (const TextLayout::Line& line : name->GetLayout().Lines()) widest = std::max(widest, line.width);
        const float shown = widest / name->GetNode()->Size().x * name->GetNode()->CanvasBounds().width;
        // The bar spans 88 % of the card's width; the frame's border takes 7.5 % on each side.
        EXPECT_LE(shown, card->CanvasBounds().width * (panel->IsOwned() ? 0.88f : 0.85f));
        EXPECT_GE(name->DrawnSize(), 20.0f);
    }
    EXPECT_GT(unowned, 0);
}
