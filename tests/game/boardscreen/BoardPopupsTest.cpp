#include "BoardScreenTest.h"
#include "engine/core/Strings.h"
#include "engine/ui/Label.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/foundation/containers/nvEncryptItemList.h"
#include "game/board/inventory/uiMergeInventory.h"
#include "game/board/popups/uiActionReward.h"
#include "game/board/popups/uiNewMakeItem.h"
#include "game/board/popups/uiPowerModeOnOff.h"
#include "game/board/popups/ui_CooltimeZero.h"
#include "game/board/popups/ui_SelectBox.h"

namespace {

class BoardPopups : public BoardScreenTest {
protected:
    BoardPopups() { driver.Run("clear-board"); }

    static uiMergeInventory& Inventory() { return *Board().MergeInventoryUI(); }
    static void Store(const std::string& ids) {
        for (const std::string& id : Strings::Split(ids, ',')) Player::inst()->xInven->Push(id, 0);
        Inventory().RefreshItem();
    }
    /// Fills every free cell but `left`.
    static void FillBoardBut(int left) {
        for (mgSlot* slot : Board().m_listSlot) {
            if (Board().GetVoidSlotNum() <= left) return;
            if (slot->IsVoid() && !slot->IsClose() && !slot->IsNoExtend()) slot->SetItem("coffee_01");
        }
    }
};

TEST_F(BoardPopups, StoredPiecesSortAskedOnesFirstThenByTheMode) {
    const auto order = [](const std::string& mode) {
        std::vector<CInvenSort> items{
            {.No = 0,
             .Name = "a",
             .Item = "a_05",
             .Level = 5,
             .SortNo = 2,
             .SortTab = 1,
             .SortMakeTab = 2,
             .MaxLevel = 1},
            {.No = 1, .Name = "b", .Item = "b_07", .Level = 7, .SortNo = 1, .SortTab = 1, .SortMakeTab = 1},
            {.No = 2,
             .Name = "c",
             .Item = "c_02",
             .Level = 2,
             .SortNo = 3,
             .SortTab = 0,
             .SortMakeTab = 3,
             .QuestItem = 1},
            {.No = 3, .Name = "d", .Item = "d_03", .Level = 3, .SortNo = 0, .SortTab = 2, .SortMakeTab = 0}};
        uiMergeInventory::SortItems(items, mode);
        std::string ids;
        for (const CInvenSort& item : items) ids += item.Name;
        return ids;
    };
    EXPECT_EQ(order("Level"), "cabd");
    EXPECT_EQ(order("Item"), "cbad");
    EXPECT_EQ(order("Make"), "cdba");
    EXPECT_EQ(order("Time"), "cdba");
    EXPECT_EQ(order(""), "cdba");
}

TEST_F(BoardPopups, StoragePricesRiseBySlotAndTheNewestPieceShowsFirst) {
    Store("bread_03,fruit_01");
    Player::inst()->AddDiamond(100);
    const int diamonds = Player::inst()->Diamond();
    driver.Run("tap InventoryButton\nwait 0.6");
    EXPECT_EQ(Inventory().SortList().front().Item, "fruit_01");
    const int slots = Player::inst()->xInven_max.AsInt();
    driver.Run("tap AddSlot\nwait 0.3\ntap AddSlot\nwait 0.3");
    EXPECT_EQ(Player::inst()->xInven_max.AsInt(), slots + 2);
    EXPECT_EQ(Player::inst()->Diamond(), diamonds - 10 - 15);
    EXPECT_EQ(uiMergeInventory::NextSlotPrice(), 20);
    EXPECT_EQ(static_cast<int>(Inventory().Slots().size()), slots + 2);
}

TEST_F(BoardPopups, SendingStoredPiecesStopsWhenTheBoardIsFull) {
    Store("bread_03,fruit_01,juice_01");
    FillBoardBut(2);
    driver.Run("tap InventoryButton\nwait 0.6\ntap MergeInventory/Slot\nwait 0.3");
    EXPECT_TRUE(Main::IsUIVisible("MergeInventory"));
    driver.Run("tap MergeInventory/Slot\nwait 0.3");
    EXPECT_FALSE(Main::IsUIVisible("MergeInventory"));
    EXPECT_EQ(Player::inst()->xInven->Count(), 1);
    driver.Run("wait 1");
    EXPECT_EQ(Board().GetVoidSlotNum(), 0);
    ExpectSoundCounts();
}

TEST_F(BoardPopups, ARewardScenePlaysOnlyByItsNameAndPaysOnce) {
    const auto host = Main::GetUI<uiActionReward>("ActionReward");
    int paid = 0;
    EXPECT_FALSE(host->Open("nothing", {}, [&] { ++paid; }));
    EXPECT_FALSE(host->isVisible());
    ASSERT_TRUE(host->Open("catfood", {}, [&] { ++paid; }));
    EXPECT_FALSE(host->Open("dogfood", {}, [&] { ++paid; }));
    EXPECT_FALSE(driver.FindAll("ActionReward/catfood").empty());
    EXPECT_TRUE(driver.FindAll("ActionReward/dogfood").empty());
    driver.Run("wait 6");
    EXPECT_FALSE(host->isVisible());
    EXPECT_EQ(paid, 1);
}

TEST_F(BoardPopups, AChoiceBoxMarksOnlyTheRowTouchedAndGivesItsPiece) {
    driver.Run("put 24 selectbox_01");
    mgItem& box = *Cell(24).GetItem();
    box.PushChestItem("bread_03");
    box.PushChestItem("bread_03");
    const auto popup = Main::GetUI<ui_SelectBox>("SelectBox");
    std::string picked;
    popup->Open(&box, [&](const nvEncrypt& choice) { picked = choice.AsString(); });
    const auto& choices = box.GetSelectBoxItems();
    popup->SelectItem(&choices.back());
    EXPECT_EQ(popup->Selected(), &choices.back());
    int marked = 0;
    for (const Ref<Node>& mark : driver.FindAll("SelectBox/mark")) marked += mark->ActiveInHierarchy();
    EXPECT_EQ(marked, 1);
    popup->OnClickSelectItem();
    EXPECT_EQ(picked, "bread_03");
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(BoardPopups, TheBoostPopupCountsDownOnlyAStartedBoost) {
    const auto popup = Main::GetUI<ui_CooltimeZero>("CooltimeZero");
    int closed = 0;
    popup->Open([&] { ++closed; }, true);
    EXPECT_TRUE(driver.FindTappable("CooltimeZero/go"));
    EXPECT_TRUE(driver.FindAll("CooltimeZero/timer").empty());
    driver.Run("back");
    EXPECT_EQ(closed, 1);
    popup->Open([&] { ++closed; }, false);
    EXPECT_TRUE(driver.FindTappable("CooltimeZero/accept"));
    driver.Run("tap CooltimeZero/accept");
    EXPECT_EQ(closed, 2);
}

TEST_F(BoardPopups, ThePowerBannerStaysLongerWhenSwitchedOn) {
    const auto banner = Board().GetComponentInChildren<uiPowerModeOnOff>(Inactive::Include);
    banner->ShowOn(true);
    driver.Run("wait 2.8");
    EXPECT_TRUE(banner->GetNode()->ActiveSelf());
    driver.Run("wait 0.3");
    EXPECT_FALSE(banner->GetNode()->ActiveSelf());
    banner->ShowOn(false);
    driver.Run("wait 1.2");
    EXPECT_FALSE(banner->GetNode()->ActiveSelf());
}

TEST_F(BoardPopups, ANewProducerShowsWhatItMakesAtItsLevel) {
    const auto popup = Main::GetUI<uiNewMakeItem>("NewMakeItem");
    popup->Open("basket_04");
    EXPECT_FALSE(popup->isVisible());

    popup->Open("basket_08");
    ASSERT_TRUE(popup->isVisible());
    std::vector<std::string> names;
    const std::vector<std::string> made = uiNewMakeItem::MadePieces("basket_08", names);
    EXPECT_EQ(made, (std::vector<std::string>{"bread_01", "bread_02", "bread_03", "bread_04", "fruit_01", "fruit_02",
                                              "fruit_03", "fruit_04"}));
    EXPECT_EQ(names.size(), 2u);
    const auto grid = driver.FindAll("NewMakeItem/made").front()->GetComponent<Grid>();
    EXPECT_EQ(grid->Spacing().x, -24);
    int shown = 0;
    for (const Node* cell : grid->GetNode()->Children()) shown += cell->ActiveSelf();
    EXPECT_EQ(shown, 8);
}

TEST_F(BoardPopups, ARenamedChestInStorageShowsUnderItsNewName) {
    Store("chestwintertime_03,bread_02");
    driver.Run("tap InventoryButton\nwait 0.6");
    EXPECT_EQ((*Player::inst()->xInven)[0]->xID.AsString(), "chestcoldweather_03");
}

}  // namespace
