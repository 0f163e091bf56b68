#include "BoardScreenTest.h"
#include "engine/core/Random.h"
#include "engine/ui/ScrollView.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/language/nvLangMng.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_Info.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/dance/DanceSave.h"
#include "game/orders/mgQuest.h"
#include "game/orders/prefabQuestBonus1.h"
#include "game/player/EventState.h"
#include "game/shell/Main/Main.h"

namespace {

/// Starts the card album, which a player meets from level 8, and closes its start notice.
void StartCardAlbum(Driver& driver) {
    driver.Run("level 8\nwait 1\nstart-event CardAlbum");
}

class BoardEvents : public BoardScreenTest {
protected:
    BoardEvents() { driver.Run("clear-board"); }

    static std::vector<mgQuest*> ActiveRowsLeftFirst() {
        std::vector<mgQuest*> rows;
        for (mgQuest* row : Board().m_mgQuest) {
            if (row->IsActive()) rows.push_back(row);
        }
        std::ranges::sort(rows, {}, [](const mgQuest* row) { return row->Position().x; });
        return rows;
    }
};

TEST_F(BoardEvents, SurpriseGiftsGoToTheOrdersFromLeftToRight) {
    const std::vector<mgQuest*> rows = ActiveRowsLeftFirst();
    ASSERT_GE(rows.size(), 1u);
    std::vector<CSupriseGiftItem> gifts(rows.size() + 1);
    for (size_t i = 0; i < gifts.size(); ++i) {
        gifts[i].xItem = nvEncrypt(fmt::format("bread_0{}", i + 1));
        gifts[i].xNum = nvEncrypt(1);
    }
    Board().StartSupriseGift(gifts, nvDateTime::GetUnixTimestampUtc(600));
    driver.Run("wait 2");
    for (size_t i = 0; i < rows.size(); ++i) {
        auto entries = rows[i]->QuestBonus1->Entries();
        // An order may also carry an event's drop, such as a card pack.
        std::erase_if(entries, [](const auto& entry) { return entry->ItemType == QuestBonus1ItemType::UIEventItem; });
        ASSERT_EQ(entries.size(), 1u) << i;
        EXPECT_EQ(entries[0]->xItem.AsString(), gifts[i].xItem.AsString());
        EXPECT_EQ(entries[0]->ItemType, QuestBonus1ItemType::SeasonItem);
    }
    EXPECT_TRUE(Board().isAllClearSupriseCapsule());
}

TEST_F(BoardEvents, AnEventsOrderDropsComeFromAStreamOfItsOwnThatRepeatsWithTheSeed) {
    StartCardAlbum(driver);
    const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
    ASSERT_TRUE(centre->IsPlayEvent("CardAlbum", true));
    // The order's strip shows and pays a pack only while the pack's event plays.
    EXPECT_TRUE(centre->IsPlayEventItem("capack1_01", true));
    // Its card, as a piece's, names it; a pack has no page of the item book to take a name from or to open.
    EXPECT_EQ(Main::GetItemName("capack3_01"), nvLangMng::GetText("ca_capack3_01"));
    EXPECT_EQ(Main::GetItemName("capack7_01"), "Card pack") << "a pack with no name of its own";
    nvUIEventCenter::inst()->OpenItemInfo("capack2_01");
    driver.Wait(1);
    EXPECT_FALSE(Main::IsUIVisible("Collection"));
    if (uie_CardAlbum_ProbabilityInfo::Current) uie_CardAlbum_ProbabilityInfo::Current->Close();
    centre->GetEvent("CardAlbum")->GetItemProbList = {nvItem::Make("order", 1, 0, "_cardalbum_order")};
    const auto draw = [&](int level) {
        std::string ids;
        for (int i = 0; i < 40; ++i) {
            for (const nvItemPtr& item : centre->GetExpectedItems(fmt::format("order_{}", level), {{"CardAlbum"}}))
                ids += item->xID.AsString() + " ";
        }
        return ids;
    };
    Random::Seed(5);
    const uint64_t untouched = Random::Next();
    Random::Seed(5);
    const std::string high = draw(9);
    EXPECT_EQ(Random::Next(), untouched) << "the packs' draw took a number from the shared sequence";
    EXPECT_TRUE(high.find("capack1_01") != std::string::npos && high.find("capack3_01") != std::string::npos) << high;
    EXPECT_EQ(draw(1).find("capack2"), std::string::npos) << "a low order brings only the first pack";

    Random::Seed(5);
    EXPECT_EQ(draw(9), high) << "the same seed draws the same packs";
}

// A pack's info, wherever it is tapped, is its album's odds, scrolled down to that pack; only while the album runs.
TEST_F(BoardEvents, APacksInfoOpensTheAlbumsOddsAtThatPack) {
    const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
    EXPECT_FALSE(centre->IsItemInfo("capack4_01")) << "no album runs yet";
    StartCardAlbum(driver);
    for (const char* id : {"capack4_01", "ocapack4_01", "CardAlbum/capack4_01"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(centre->IsItemInfo(id));
        centre->OpenItemInfo(id);
        driver.Wait(0.5f);
        const Ref<uie_CardAlbum_ProbabilityInfo> odds = uie_CardAlbum_ProbabilityInfo::Current;
        ASSERT_TRUE(odds && odds->isVisible());
        const Ref<ScrollView> scroll = odds->GetNode()->GetComponentInChildren<ScrollView>();
        ASSERT_TRUE(scroll);
        EXPECT_LT(scroll->NormalizedPosition().y, 0.9f) << "scrolled down from the top, to the packs";
        EXPECT_FALSE(Main::IsUIVisible("Collection"));
        odds->Close();
        driver.Wait(0.2f);
    }
}

TEST_F(BoardEvents, TheBoostStartHoldsTheScreenUntilEveryProducerIsBack) {
    Board().CooltimeZero_Effect();
    EXPECT_FALSE(Main::IsUIVisible("LockScreen"));

    driver.Run("put 10 basket_04,kettle_04,basket_05");
    Board().CooltimeZero_Effect();
    EXPECT_TRUE(Main::IsUIVisible("LockScreen"));
    driver.Run("wait 1.6");
    EXPECT_TRUE(Main::IsUIVisible("LockScreen"));
    driver.Run("wait 0.3");
    EXPECT_FALSE(Main::IsUIVisible("LockScreen"));
    for (const int no : {10, 11, 12}) EXPECT_NEAR(Cell(no).GetItem()->GetNode()->Scale().x, 1, 1e-4) << no;
}

TEST_F(BoardEvents, ALevelUpEventPlaysOnceStartedAndOnlyOnAnEventBoard) {
    nvEncrypt& state = Player::inst()->LvUpEvt_state;
    state.SetInt(EventState::Ready);
    Reopen(BoardType::Event, "elsewhere");
    EXPECT_EQ(state.AsInt(), EventState::Ready) << "its start screen starts it";
    EXPECT_FALSE(Board().IsLevelUpEvent());

    state.SetInt(EventState::Start);
    Reopen(BoardType::Event, "elsewhere");
    EXPECT_EQ(state.AsInt(), EventState::Play);
    EXPECT_TRUE(Board().IsLevelUpEvent());
    Reopen();
    EXPECT_FALSE(Board().IsLevelUpEvent());
}

TEST_F(BoardEvents, AMergeDuringDanceTimeSendsItsNotesToTheTile) {
    driver.Run("put 22 bread_05,bread_05,bread_05,bread_05\ndrag-cell 22 23\nwait 2");
    EXPECT_EQ(DanceSave::Notes(), 0) << "no dance time yet";
    driver.Run("level 12\nregulars 4\ncheck-dance\nwait 1\ntap CollectEvent2Start/Start\nwait 1\ndismiss-popups");
    ASSERT_TRUE(Board().IsDanceTime());
    const int before = DanceSave::Notes();
    driver.Run("drag-cell 24 25\nwait 0.1");
    EXPECT_EQ(DanceSave::Notes(), before) << "the notes count as they land";
    driver.Run("wait 2");
    EXPECT_EQ(DanceSave::Notes(), before + 3);
}

}  // namespace
