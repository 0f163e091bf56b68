#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/scene/Screens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/events/cardalbum/album/CCardAlbumThemeDesign.h"
#include "game/events/cardalbum/ceremony/uie_CardAlbum_History.h"
#include "game/events/cardalbum/rules/CardAlbumDraw.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/cardalbum/screens/Panel_MiniAlbumPage_Card_View.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_CardPanel.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_Info.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_MiniAlbumPage.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_Shop.h"
#include "support/StageTest.h"
#include "support/TestSprites.h"

namespace {

/// Theme "T": mini album "1" of three cards and "2" of two, card bonuses drawn from "B".
constexpr std::string_view kTables = R"({
    "uie_cardAlbum": {"T": {"cardGrade": "", "gift_box": "B", "reward": [["diamond", 5]]}},
    "uie_cardAlbum_MiniAlbum": {"T_1": {"reward": [["gold", 100]]}, "T_2": {"reward": [["gold", 200], ["diamond", 2]]}},
    "uie_cardAlbum_Card": {"a": {"id": "T_1_01"}, "b": {"id": "T_1_02"}, "c": {"id": "T_1_03"},
                           "d": {"id": "T_2_01"}, "e": {"id": "T_2_02"}},
    "uie_cardAlbum_CardGrade": {"g1": {"code": "", "grade": "normal", "star": 1, "maxCard": 2, "rpoint": 3}},
    "uie_cardAlbum_StarRate": {},
    "uie_cardPack": {"capack1": {"starRate": [["star1", 2]]}},
    "uie_cardAlbum_Recycle": {"small": {"reward": [["box_small", 1]], "items": [["capack1", 1], ["gold", 50]],
                                        "recycle_star": 6}}
})";

class CardAlbumPages : public StageTest {
protected:
    void SetUp() override {
        tables = Json::Parse(kTables);
        CardAlbumRead::Source = [this](std::string_view table) { return tables[table]; };
        Start();
    }
    void TearDown() override {
        if (page) page->GetNode()->Destroy();
        CardAlbumRead::Source = nullptr;
    }

    /// Starts the album on what its last save wrote, as a new process would after a kill.
    void Start() {
        if (main) main->GetNode()->Destroy();
        cell = nvEncrypt(cell.IsNull() ? std::string() : cell.AsString());
        data = std::make_shared<nvEncryptDictionary>(cell);
        main = Node::Create("CardAlbumMain", Stage::Current().Root())->AddComponent<uie_CardAlbum_Main>();
        main->EventName = "CardAlbum";
        main->FallbackTheme = "T";
        main->HandleAction(nvUIEventAction::Init, data);
        main->Draw().Random = [](uint32_t) { return 0u; };
        main->Draw().DrawTable = [](const std::string&, int) { return std::string("gold"); };
        main->PayRewards = [this](const CardAlbumItems& items, const std::string& source, std::function<void()> done) {
            for (const nvItemPtr& item : items) paid.push_back(source + ":" + item->ToString());
            if (done) done();
        };
    }
    void Own(std::initializer_list<const char*> cards) {
        for (const char* card : cards) main->AddCard(card);
        main->SaveDB();
    }
    void OpenPage(const std::string& album) {
        const Ref<Node> node = Screens::InstantiateInactive("CardAlbumMiniAlbumPage", Stage::Current().Root());
        page = node->GetComponent<uie_CardAlbum_MiniAlbumPage>();
        page->Open(main.Get(), album);
        RunSeconds(0.1f);
    }
    std::vector<uie_CardAlbum_CardPanel*> Shown() const {
        std::vector<uie_CardAlbum_CardPanel*> shown;
        for (Node* grid : page->GetNode()->FindDeep("Pages")->Children())
            if (grid->ActiveSelf())
                for (const Ref<uie_CardAlbum_CardPanel>& panel :
                     grid->GetComponentsInChildren<uie_CardAlbum_CardPanel>())
                    shown.push_back(panel.Get());
        return shown;
    }
    std::string Text(const char* node) const {
        const Ref<Node> found = page->GetNode()->FindDeep(node);
        const Ref<Label> label = found ? found->GetComponentInChildren<Label>() : nullptr;
        return label ? std::string(label->Text()) : std::string();
    }

    Json tables;
    nvEncrypt cell;
    std::shared_ptr<nvEncryptDictionary> data;
    Ref<uie_CardAlbum_Main> main;
    Ref<uie_CardAlbum_MiniAlbumPage> page;
    std::vector<std::string> paid;
};

TEST_F(CardAlbumPages, APageShowsItsCardsAndTurnsByButtonDotAndWrap) {
    Own({"T_1_02"});
    OpenPage("1");
    std::vector<uie_CardAlbum_CardPanel*> cards = Shown();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->CardID(), "T_1_01");
    EXPECT_FALSE(cards[0]->IsOwned());
    EXPECT_TRUE(cards[1]->IsOwned());
    EXPECT_EQ(page->CurrentPage(), 0);

    page->OnClick_NextPage();
    EXPECT_TRUE(page->IsAnimating());
    page->OnClick_NextPage();  // ignored while turning
    RunSeconds(0.5f);
    EXPECT_FALSE(page->IsAnimating());
    EXPECT_EQ(page->CurrentPage(), 1);
    EXPECT_EQ(page->MiniAlbumID(), "2");
    EXPECT_EQ(Shown().size(), 2u) << "the turned-in grid holds the second album";

    page->OnClick_NextPage();  // from the last back to the first
    RunSeconds(0.5f);
    EXPECT_EQ(page->MiniAlbumID(), "1");
    page->OnPageIndicatorClicked(0);  // the current page's dot does nothing
    EXPECT_FALSE(page->IsAnimating());
    page->OnPageIndicatorClicked(1);
    RunSeconds(0.5f);
    EXPECT_EQ(page->MiniAlbumID(), "2");
}

TEST_F(CardAlbumPages, ACardsNewMarkLeavesEveryOneOfItsStarsInSight) {
    Own({"T_1_01"});
    OpenPage("1");
    uie_CardAlbum_CardPanel& card = *Shown()[0];
    Node* mark = card.GetNode()->FindDeep("new").Get();
    Node* stars = card.GetNode()->FindDeep("stars").Get();
    ASSERT_TRUE(mark && stars);
    for (int count = 1; count <= 5; ++count) {
        card.Refresh("T_1_01", true, true, -1);
        card.SetCardStars(count, true);
        RunFrames(1);
        ASSERT_TRUE(mark->ActiveInHierarchy());
        for (Node* star : stars->Children())
            if (star->ActiveSelf())
                EXPECT_FALSE(star->CanvasBounds().Overlaps(mark->CanvasBounds())) << count << " stars";
    }
}

// An owned card's name sits below the art and keeps to the width of the frame's window that the art is drawn in, so
// that a long name in two lines neither hides the art nor runs onto the frame.
TEST_F(CardAlbumPages, AnOwnedCardsNameLiesBelowItsArtAndInsideItsFrame) {
    RegisterTestAtlas("album-faces-test", {"T_1_01"});
    Own({"T_1_01"});
    OpenPage("1");
    uie_CardAlbum_CardPanel& card = *Shown()[0];
    card.Refresh("T_1_01", true, false, -1);
    RunFrames(1);
    Node* art = card.GetNode()->FindDeep("art").Get();
    Node* name = card.GetNode()->FindDeep("name").Get();
    ASSERT_TRUE(art && name);
    ASSERT_TRUE(art->ActiveInHierarchy() && name->ActiveInHierarchy());
    const Rect face = art->CanvasBounds(), line = name->CanvasBounds();
    const float covered = std::min(face.Max().y, line.Max().y) - std::max(face.y, line.y);
    EXPECT_LE(covered, 0.5f) << "the name covers the art";
    EXPECT_GE(line.x, face.x - 0.5f);
    EXPECT_LE(line.Max().x, face.Max().x + 0.5f);
}

// The face is round and drawn as large as the frame's window lets it: the spare-copy badge and the bonus box sit in
// the corners that it leaves free, and each hides little of it.
TEST_F(CardAlbumPages, ACardsBadgeAndBonusBoxHideLittleOfItsFace) {
    RegisterTestAtlas("album-faces-test", {"T_1_01"});
    Own({"T_1_01", "T_1_01", "T_1_01"});
    OpenPage("1");
    uie_CardAlbum_CardPanel& card = *Shown()[0];
    card.Refresh("T_1_01", true, false, -1);
    card.SetBonusBoxVisible(true);
    RunFrames(1);
    Node* art = card.GetNode()->FindDeep("art").Get();
    ASSERT_TRUE(art && art->ActiveInHierarchy());
    const Rect window = art->CanvasBounds();
    const float side = std::min(window.width, window.height);
    EXPECT_GE(side, card.GetNode()->CanvasBounds().height * 0.52f) << "the face keeps most of the card's height";
    const Vec2 centre{window.x + window.width / 2, window.y + window.height / 2};
    for (const char* mark : {"badge", "bonus"}) {
        Node* node = card.GetNode()->FindDeep(mark).Get();
        ASSERT_TRUE(node && node->ActiveInHierarchy()) << mark;
        const Rect over = node->CanvasBounds();
        int inFace = 0, hidden = 0;
        for (float y = -1; y <= 1; y += 0.02f)
            for (float x = -1; x <= 1; x += 0.02f) {
                if (x * x + y * y > 1) continue;
                ++inFace;
                const Vec2 point{centre.x + x * side / 2, centre.y + y * side / 2};
                if (over.Contains(point)) ++hidden;
            }
        EXPECT_LE(hidden, inFace * 2 / 100) << mark << " hides " << hidden << " of " << inFace;
    }
}

TEST_F(CardAlbumPages, ClaimAllPaysEveryBonusAsItIsClaimedSoThatAKillInTheAnimationLosesNone) {
    Own({"T_1_01", "T_1_03"});
    OpenPage("1");
    page->OnClick_ClaimAllBonus();
    // Paid with the claim, before any box has opened.
    EXPECT_EQ(paid, (std::vector<std::string>{"cardbonus:gold", "cardbonus:gold"}));
    EXPECT_TRUE(page->IsClaimAllPlaying());

    // Killed here: the next process finds both claimed and paid, and pays nothing again.
    page->GetNode()->Destroy();
    page = nullptr;
    Start();
    EXPECT_FALSE(main->HasCardBonus("T_1_01"));
    EXPECT_FALSE(main->HasCardBonus("T_1_03"));
    OpenPage("1");
    page->OnClick_ClaimAllBonus();
    EXPECT_EQ(paid.size(), 2u);
}

TEST_F(CardAlbumPages, TheCardViewPaysItsBonusAtOnceAndRefusesToCloseWhileItPlays) {
    Own({"T_1_02"});
    OpenPage("1");
    uie_CardAlbum_CardPanel* source = Shown()[1];
    source->OnClick();
    RunSeconds(0.1f);
    const Ref<Panel_MiniAlbumPage_Card_View> view =
        page->GetNode()->GetComponentInChildren<Panel_MiniAlbumPage_Card_View>(Inactive::Include);
    ASSERT_TRUE(view->IsOpen());
    page->OnClick_NextPage();
    EXPECT_FALSE(page->IsAnimating()) << "pages do not turn under the card view";

    RunSeconds(0.35f);  // the card has arrived; its bonus box opens
    EXPECT_EQ(paid, std::vector<std::string>{"cardbonus:gold"});
    EXPECT_TRUE(view->IsBonusPlaying());
    view->OnBackKeyClicked();
    EXPECT_TRUE(view->IsOpen()) << "the back key waits for the bonus";
    RunSeconds(2);
    EXPECT_FALSE(view->IsBonusPlaying());
    view->OnBackKeyClicked();
    RunSeconds(0.5f);
    EXPECT_FALSE(view->IsOpen());
    EXPECT_EQ(paid.size(), 1u);
}

TEST_F(CardAlbumPages, TheTutorialIsGoneAndHasPaidItsBonusOnceHoweverItCloses) {
    struct Case {
        const char* Name;
        bool ThroughLastPage;
        bool Seen;
    };
    for (const Case c :
         {Case{"closed on its first page", false, false}, Case{"left through its last page", true, true}}) {
        int bonuses = 0;
        Ref<Node> node = Screens::InstantiateInactive("CardAlbumTutorial", stage.Root());
        const Ref<uie_CardAlbum_Tutorial> tutorial = node->GetComponent<uie_CardAlbum_Tutorial>();
        tutorial->GrantStartBonus = [&] { ++bonuses; };
        tutorial->Open(main.Get());
        if (c.ThroughLastPage) {
            while (tutorial->CurrentPage() < tutorial->PageCount() - 1) {
                tutorial->OnClick_NextPage();
                RunSeconds(0.5f);
            }
            tutorial->OnClick_NextPage();
        } else {
            tutorial->OnBackKeyClicked();
        }
        RunFrames(2);
        EXPECT_EQ(node.Get(), nullptr) << c.Name << ": nothing is left behind";
        EXPECT_EQ(bonuses, 1) << c.Name;
        EXPECT_EQ(main->IsTutorial(), c.Seen) << c.Name;
    }
}

TEST_F(CardAlbumPages, ATutorialSwipeIsMeasuredInTheUnitsThatThePagesMoveIn) {
    // A screen twice the design size: 100 pixels of finger are 50 units of page.
    stage.SetScreenSize({1440, 2560});
    Ref<Node> node = Screens::InstantiateInactive("CardAlbumTutorial", stage.Root());
    const Ref<uie_CardAlbum_Tutorial> tutorial = node->GetComponent<uie_CardAlbum_Tutorial>();
    tutorial->Open(main.Get());
    RunFrames(2);
    Node* first = node->FindDeep("Cards").Get();
    const float start = first->AnchoredPosition().x;
    PointerEvent event;
    event.position = {900, 1280};
    tutorial->OnBeginDrag(event);
    event.position = {800, 1280};
    tutorial->OnDrag(event);
    EXPECT_NEAR(first->AnchoredPosition().x, start - 50, 0.5f);
    // Slow and short of half a page, in units: it snaps back.
    RunSeconds(1);
    event.position = {900 - 0.4f * tutorial->PageWidth() * 2, 1280};
    tutorial->OnEndDrag(event);
    RunSeconds(0.5f);
    EXPECT_EQ(tutorial->CurrentPage(), 0);
    tutorial->Close();
}

TEST_F(CardAlbumPages, ReadFromTheRightPagesTurnLeftwardsAndTheirArrowsPointTheWayTheyGo) {
    LayoutGroup::SetRightToLeft(true);
    struct LeftToRightAgain {
        ~LeftToRightAgain() { LayoutGroup::SetRightToLeft(false); }
    } again;
    Own({"T_1_02"});
    OpenPage("1");
    Node* screen = page->GetNode();
    const auto x = [](Node* node) { return node->Position().x; };
    Node* previous = screen->FindDeep("prev").Get();
    Node* next = screen->FindDeep("next").Get();
    Node* number = screen->FindDeep("pageno").Get();
    ASSERT_TRUE(previous && next && number);
    EXPECT_LT(x(next), x(number)) << "the next page lies to the left";
    EXPECT_LT(next->Scale().x, 0) << "the next arrow points left";
    Node* dots = screen->FindDeep("Dots").Get();
    EXPECT_GT(dots->Child(0)->AnchoredPosition().x, dots->Child(1)->AnchoredPosition().x)
        << "the first dot on the right";

    Node* grid = screen->FindDeep("CardPanels").Get();
    const float rest = grid->AnchoredPosition().x;
    page->OnClick_NextPage();
    RunSeconds(0.05f);
    EXPECT_GT(grid->AnchoredPosition().x, rest) << "the page in hand leaves to the right";
    RunSeconds(0.5f);
    EXPECT_EQ(page->MiniAlbumID(), "2");
    EXPECT_GT(x(previous), x(number)) << "the previous page lies to the right";
    EXPECT_LT(previous->Scale().x, 0) << "the previous arrow points right";

    // Swipes run the same way: to the left goes back.
    PointerEvent event;
    event.position = {200, 640};
    page->OnBeginDrag(event);
    event.position = {600, 640};
    page->OnDrag(event);
    page->OnEndDrag(event);
    RunSeconds(0.5f);
    EXPECT_EQ(page->MiniAlbumID(), "2") << "the last page does not turn on";
    event.position = {600, 640};
    page->OnBeginDrag(event);
    event.position = {200, 640};
    page->OnDrag(event);
    page->OnEndDrag(event);
    RunSeconds(0.5f);
    EXPECT_EQ(page->MiniAlbumID(), "1") << "a swipe to the left turns back";

    const Ref<Node> node = Screens::InstantiateInactive("CardAlbumTutorial", stage.Root());
    const Ref<uie_CardAlbum_Tutorial> tutorial = node->GetComponent<uie_CardAlbum_Tutorial>();
    tutorial->Open(main.Get());
    RunFrames(2);
    Node* cards = node->FindDeep("Cards").Get();
    Node* packs = node->FindDeep("Packs").Get();
    EXPECT_LT(packs->AnchoredPosition().x, cards->AnchoredPosition().x)
        << "the tutorial's second page waits on the left";
    event.position = {200, 640};
    tutorial->OnBeginDrag(event);
    event.position = {600, 640};
    tutorial->OnDrag(event);
    tutorial->OnEndDrag(event);
    RunSeconds(0.5f);
    EXPECT_EQ(tutorial->CurrentPage(), 1);
    EXPECT_NEAR(packs->AnchoredPosition().x, 0, 0.5f);
    tutorial->Close();

    // The joker's exchange points from the joker to the card, whichever side each stands on.
    const Ref<Node> exchange = Screens::InstantiateInactive("CardAlbumJokerExchange", stage.Root());
    exchange->SetActive(true);
    RunFrames(2);
    Node* joker = exchange->FindDeep("joker").Get();
    Node* card = exchange->FindDeep("card").Get();
    ASSERT_TRUE(joker && card);
    Node* arrow = joker->Parent()->Child(1).Get();
    EXPECT_GT(x(joker), x(card)) << "the joker stands on the right";
    EXPECT_LT(arrow->Scale().x, 0) << "the arrow points left, to the card";
    exchange->Destroy();
}

TEST_F(CardAlbumPages, TheHistoryShowsARowForTheRunningCycleInsideItsList) {
    Own({"T_1_01", "T_1_02"});
    const Ref<Node> node = Screens::InstantiateInactive("CardAlbumHistory", stage.Root());
    node->GetComponent<uie_CardAlbum_History>()->Open(main.Get());
    RunSeconds(0.5f);
    std::vector<Node*> rows;
    for (const Ref<uie_CardAlbum_History_AlbumSlide>& row :
         node->GetComponentsInChildren<uie_CardAlbum_History_AlbumSlide>())
        if (row->GetNode()->ActiveInHierarchy()) rows.push_back(row->GetNode());
    ASSERT_EQ(rows.size(), 1u);
    const Rect row = rows[0]->CanvasBounds();
    const Rect list = node->FindDeep("list")->CanvasBounds();
    EXPECT_GT(list.height, row.height) << "the list has room for more than one row";
    EXPECT_TRUE(list.Contains({row.x + row.width / 2, row.y + row.height / 2})) << "the row shows within the list";

    // A stored row without a card total reads 0 % with an empty gauge and no tick, whatever it says it owned.
    uie_CardAlbum_History_AlbumSlide& slide = *rows[0]->GetComponent<uie_CardAlbum_History_AlbumSlide>();
    slide.Refresh(CardAlbumHistory{.theme = "T", .ownedCardCount = 3, .totalCardCount = 0}, main.Get());
    EXPECT_EQ(slide.nvg_Progress->Gauge(), 0);
    EXPECT_EQ(std::string(slide.nvg_Progress_Text->Text()), uie_CardAlbum_History_AlbumSlide::PercentText(0, 0));
    EXPECT_FALSE(slide.go_CompleteIcon->ActiveSelf());
    node->Destroy();
}

TEST_F(CardAlbumPages, TheStarShopTurnsPacksIntoTheirOpenFormOnlyWhileTheCycleGoesOn) {
    const std::vector<nvItemPtr> contents = {nvItem::Make("capack1_01", 2), nvItem::Make("gold", 50)};
    const std::vector<nvItemPtr> open = uie_CardAlbum_RecycleStarShop::ToRewardItemList(contents, true);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0]->ToString(), "ocapack1_01");
    EXPECT_EQ(open[0]->xNum.AsInt(), 2);
    EXPECT_EQ(open[1]->ToString(), "gold");
    EXPECT_EQ(uie_CardAlbum_RecycleStarShop::ToRewardItemList(contents, false)[0]->ToString(), "capack1_01");
}

TEST_F(CardAlbumPages, ABoxIsBoughtOnceWithTheSpareCardsItCostsAndIsPaidWithThem) {
    // Three spare copies of star 1, worth 3 stars each: 9 stars, enough for one box of 6.
    Own({"T_1_01", "T_1_01", "T_1_01", "T_1_01"});
    ASSERT_EQ(main->RecyclePoint(), 9);
    const Ref<uie_CardAlbum_RecycleStarShop> shop = uie_CardAlbum_RecycleStarShop::Show(main.Get());
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->Slots().size(), 1u);
    uie_CardAlbum_Shop& box = *shop->Slots()[0];
    EXPECT_TRUE(box.IsBuyable());

    shop->BuyBox(box);
    EXPECT_TRUE(shop->IsBusy()) << "the trade waits for its confirmation";
    shop->BuyBox(box);  // a second press while it waits does nothing
    const Ref<uie_CardAlbum_ExchangeConfirm> confirm =
        stage.Root()->GetComponentInChildren<uie_CardAlbum_ExchangeConfirm>();
    ASSERT_TRUE(confirm);
    confirm->OnClickExchange();
    confirm->OnClickExchange();
    EXPECT_EQ(paid, (std::vector<std::string>{"recycleshop:ocapack1", "recycleshop:gold"}));
    EXPECT_EQ(main->RecyclePoint(), 3);
    RunFrames(1);
    EXPECT_FALSE(shop.Get()) << "with no box left to pay for, the shop closes";

    // What was reclaimed and paid is saved together: a new process holds one copy and pays nothing again.
    Start();
    EXPECT_EQ(main->RecyclePoint(), 3);
    EXPECT_EQ(paid.size(), 2u);
}

TEST_F(CardAlbumPages, APacksInfoTakesAnyFormOfItsIdAndHidesItsRowForAPackTheAlbumLacks) {
    // A shop box that holds a pack explains it.
    const Ref<uie_CardAlbum_RecycleStarShop> shop = uie_CardAlbum_RecycleStarShop::Show(main.Get());
    ASSERT_TRUE(shop);
    uie_CardAlbum_Shop& box = *shop->Slots()[0];
    EXPECT_EQ(box.PackId(), "capack1");
    box.OnClickPackInfo();
    Ref<uie_CardAlbum_CardPackInfo> info = uie_CardAlbum_CardPackInfo::Current;
    ASSERT_TRUE(info);
    EXPECT_EQ(info->PackId(), "capack1");
    info->OnBackKeyClicked();
    RunFrames(1);
    EXPECT_FALSE(info.Get()) << "the popup is gone once closed";
    EXPECT_FALSE(uie_CardAlbum_CardPackInfo::Current.Get());

    const struct {
        const char* data;
        const char* shown;  // empty: the row is hidden
    } cases[] = {{"capack1", "capack1"}, {"ocapack1", "capack1"}, {"capack7", ""}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        info = uie_CardAlbum_CardPackInfo::Show(main.Get(), c.data);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->PackId(), c.shown);
        EXPECT_EQ(info->GetNode()->FindDeep("Pack")->ActiveSelf(), *c.shown != 0);
        info->Close();
        info->Close();  // a second close does nothing
        RunFrames(1);
        EXPECT_FALSE(info.Get());
    }
}

// The odds screen opens on the star or pack that it was asked for, and its section buttons take it to their
// sections: the rows end up inside the scroll view's window.
TEST_F(CardAlbumPages, TheOddsScreenScrollsToTheStarPackOrSectionAskedFor) {
    Json packs = Json::Parse("{}");
    for (int n = 1; n <= 12; ++n)
        packs.Set(fmt::format("capack{}", n), Json::Parse(R"({"starRate": [["star1", 2], ["star1", 1]]})"));
    tables.Set("uie_cardPack", packs);
    Start();
    main->GetNode()->SetSize(Stage::Current().CanvasSize());
    const auto inView = [](const ScrollView& scroll, const Node& row) {
        const Rect window = scroll.Viewport()->CanvasBounds();
        const Rect shown = row.CanvasBounds();
        return shown.y >= window.y - 1 && shown.y + shown.height <= window.y + window.height + 1;
    };
    const auto packRow = [](uie_CardAlbum_ProbabilityInfo& odds, size_t n) -> Node* {
        std::vector<Node*> rows;
        for (const auto& row : odds.GetNode()->GetComponentsInChildren<uie_CardAlbum_Tutorial_prefabCardPack>())
            if (row->ActiveInHierarchy()) rows.push_back(row->GetNode());
        return n < rows.size() ? rows[n] : nullptr;
    };

    Ref<uie_CardAlbum_ProbabilityInfo> odds = uie_CardAlbum_ProbabilityInfo::Show(main.Get(), -1, "capack12");
    ASSERT_TRUE(odds);
    RunFrames(1);
    Ref<ScrollView> scroll = odds->GetNode()->GetComponentInChildren<ScrollView>();
    ASSERT_TRUE(scroll);
    Node* last = packRow(*odds, 11);
    ASSERT_TRUE(last);
    EXPECT_LT(scroll->NormalizedPosition().y, 0.5f) << "the last pack lies far down";
    EXPECT_TRUE(inView(*scroll, *last));

    // The section button of the packs goes back up to the first of them.
    odds->OnClick_GoCardPack();
    RunSeconds(0.5f);
    EXPECT_TRUE(inView(*scroll, *packRow(*odds, 0)));
    EXPECT_FALSE(inView(*scroll, *last));
    odds->Close();
    RunFrames(1);
}

// The tutorial's page of packs shows each tutorial pack with a card back for every card that it gives.
TEST_F(CardAlbumPages, TheTutorialShowsTheCardsOfEachOfItsPacks) {
    tables.Set("uie_cardPack",
               Json::Parse(R"({"capack1": {"starRate": [["star1", 2], ["star1", 1]], "isTutorial": true}})"));
    Start();
    const Ref<uie_CardAlbum_Tutorial> tutorial = uie_CardAlbum_Tutorial::Show(main.Get(), [] {});
    ASSERT_TRUE(tutorial);
    RunFrames(1);
    const auto rows = tutorial->GetNode()->GetComponentsInChildren<uie_CardAlbum_Tutorial_page2_prefabCardPack>();
    ASSERT_EQ(rows.size(), 1u);
    const Ref<Node> cards = rows[0]->GetNode()->FindDeep("PackCards");
    ASSERT_TRUE(cards);
    int shown = 0;
    for (Node* card : cards->Children()) shown += card->ActiveSelf();
    EXPECT_TRUE(cards->ActiveInHierarchy());
    EXPECT_EQ(shown, 3);
    tutorial->Close();
    RunFrames(1);
}

// A mini album's header shows the mini album's own picture, named after the theme and the mini album.
TEST_F(CardAlbumPages, TheHeaderShowsTheMiniAlbumsOwnPicture) {
    RegisterTestAtlas("album-minis-test", {"T_1", "T_2"});
    OpenPage("2");
    // The header's large picture, which a tall phone shows, is the same.
    for (const char* name : {"albumicon", "picture"}) {
        const Ref<Node> node = page->GetNode()->FindDeep("Header")->FindDeep(name);
        ASSERT_TRUE(node) << name;
        const Ref<Image> image = node->GetComponent<Image>();
        ASSERT_TRUE(image && image->GetSprite()) << name;
        EXPECT_EQ(image->GetSprite()->name, "T_2") << name;
    }
}

TEST_F(CardAlbumPages, APageTakesItsThemesColoursAsTheAlbumDoes) {
    std::string themed(kTables);
    themed.replace(themed.find(R"("gift_box")"), 0, R"("bcol": "7a3e58", )");
    tables = Json::Parse(themed);
    Start();
    OpenPage("1");
    const Ref<CCardAlbumThemeDesign> design = page->GetNode()->GetComponent<CCardAlbumThemeDesign>();
    ASSERT_TRUE(design && !design->_background.empty() && design->_background[0]);
    const Color background = design->_background[0]->GetColor();
    EXPECT_NEAR(background.r, 0x7a / 255.0f, 0.01f);
    EXPECT_NEAR(background.g, 0x3e / 255.0f, 0.01f);
    EXPECT_NEAR(background.b, 0x58 / 255.0f, 0.01f);
}

// The packs' pictures are the game's, as rewards show them: every row that tells of a pack shows that pack's own.
TEST_F(CardAlbumPages, EveryRowThatTellsOfAPackShowsItsOwnPicture) {
    RegisterTestAtlas("album-packs-test", {"capack1"});
    tables.Set("uie_cardPack", Json::Parse(R"({"capack1": {"starRate": [["star1", 2]], "isTutorial": true}})"));
    Start();
    const auto showsPack = [](Node* screen) {
        for (const auto& image : screen->GetComponentsInChildren<Image>())
            if (image->ActiveInHierarchy() && image->GetSprite() && image->GetSprite()->name == "capack1") return true;
        return false;
    };
    const Ref<uie_CardAlbum_ProbabilityInfo> odds = uie_CardAlbum_ProbabilityInfo::Show(main.Get(), -1, {});
    const Ref<uie_CardAlbum_CardPackInfo> info = uie_CardAlbum_CardPackInfo::Show(main.Get(), "capack1");
    const Ref<uie_CardAlbum_Tutorial> tutorial = uie_CardAlbum_Tutorial::Show(main.Get(), [] {});
    ASSERT_TRUE(odds && info && tutorial);
    RunFrames(1);
    EXPECT_TRUE(showsPack(odds->GetNode())) << "the odds";
    EXPECT_TRUE(showsPack(info->GetNode())) << "the pack's info";
    bool inTutorial = false;
    for (const auto& row : tutorial->GetNode()->GetComponentsInChildren<uie_CardAlbum_Tutorial_page2_prefabCardPack>())
        inTutorial = inTutorial || showsPack(row->GetNode());
    EXPECT_TRUE(inTutorial) << "the tutorial's page of packs";
    odds->Close();
    info->Close();
    tutorial->Close();
    RunFrames(1);
}

}  // namespace
