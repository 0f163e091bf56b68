#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "game/events/common/nvUIEventMain.h"
#include "support/StageTest.h"

namespace {

class CountingMain : public nvUIEventMain {
public:
    void UIEvent_Init() override { ++inits; }
    void UIEvent_Reset(bool bRepeat) override { ClearDB(); }
    void UIEvent_Action(nvUIEventAction action, const std::any& obj) override { actions.push_back(action); }

    int inits = 0;
    std::vector<nvUIEventAction> actions;
};

class EventMain : public StageTest {
protected:
    static std::shared_ptr<nvEncryptDictionary> NewData() {
        return std::make_shared<nvEncryptDictionary>(nvEncrypt(std::string()));
    }

    Ref<CountingMain> MakeMain() {
        const Ref<CountingMain> main = Make<CountingMain>();
        main->EventName = "Test";
        main->HandleAction(nvUIEventAction::Init, data);
        return main;
    }

    std::shared_ptr<nvEncryptDictionary> data = NewData();
};

TEST_F(EventMain, KeepsItsFirstDictionary) {
    const Ref<CountingMain> main = MakeMain();
    main->HandleAction(nvUIEventAction::Init, NewData());
    EXPECT_EQ(main->xEventData, data);
    EXPECT_EQ(main->inits, 1);
    EXPECT_TRUE(main->actions.empty()) << "Init is not forwarded";
}

TEST_F(EventMain, CountsWhatIsEarnedSpentAndBought) {
    const Ref<CountingMain> main = MakeMain();
    EXPECT_EQ(main->AddItem(0, false), 0);
    EXPECT_TRUE(data->IsExistItem(EventKey::RunGained));
    EXPECT_EQ(main->AddItem(7, false), 7);
    EXPECT_EQ(main->AddItem(-3, false), 4);
    EXPECT_EQ(main->BuyItem(-1, false), 3);
    EXPECT_EQ(main->BuyItem(5, false), 8);
    EXPECT_EQ(data->GetInt(EventKey::RunGained), 12);
    EXPECT_EQ(data->GetInt(EventKey::UsedItems), 4);
    EXPECT_EQ(data->GetInt(EventKey::RunUsed), 4);
    EXPECT_EQ(data->GetInt(EventKey::RunBought), 5);
    EXPECT_EQ(data->GetInt(EventKey::TotalBought), 5);
}

TEST_F(EventMain, UsesOnlyWhatItHolds) {
    const Ref<CountingMain> main = MakeMain();
    main->AddItem(4, false);
    EXPECT_FALSE(main->UseItem(5, false));
    EXPECT_EQ(main->GetItem(), 4);
    EXPECT_TRUE(main->UseItem(4, false));
    EXPECT_EQ(main->GetItem(), 0);
}

TEST_F(EventMain, ClearingKeepsTheStatistics) {
    const Ref<CountingMain> main = MakeMain();
    data->Update("Item", 5);
    data->Update("@Item", 9);
    data->Update("Tutorial", 1);
    main->HandleAction(nvUIEventAction::Reset, false);
    EXPECT_EQ(data->Count(), 1);
    EXPECT_EQ(data->GetInt("@Item"), 9);
    ASSERT_EQ(main->actions.size(), 1u);
    EXPECT_EQ(main->actions[0], nvUIEventAction::Reset);
}

TEST_F(EventMain, RepairsAMissingRepeatCount) {
    struct Case {
        std::optional<int> oldRepeat;
        int count;
    };
    for (const auto [oldRepeat, count] : {Case{{}, 1}, {0, 1}, {2, 0}}) {
        data = NewData();
        if (oldRepeat) data->Update("Repeat", *oldRepeat);
        const Ref<CountingMain> main = MakeMain();
        EXPECT_EQ(main->GetRepeatCount(), count);
        EXPECT_EQ(data->GetInt(EventKey::RepeatCount), count);
        EXPECT_EQ(main->IsRepeat(), count != 1);
    }
}

TEST_F(EventMain, FirstTutorialOnlyOnce) {
    const Ref<CountingMain> main = MakeMain();
    EXPECT_TRUE(main->IsFirstTutorial("Tip"));
    EXPECT_FALSE(main->IsFirstTutorial("Tip"));
}

TEST_F(EventMain, ASavedSetWritesBackOnlyWhenChanged) {
    data->Update("Cards", "a,b");
    nvUIEventHashSet cards(data, "Cards");
    EXPECT_TRUE(cards.Contains("b"));

    data->RemoveAll("@");
    data->Save();
    EXPECT_FALSE(data->IsExistItem("Cards")) << "an unchanged set writes nothing";
    EXPECT_EQ(cards.Count(), 2) << "until Set, the set keeps what it read";

    cards.Add("c");
    data->Save();
    EXPECT_EQ(data->GetString("Cards"), "a,b,c");
    data->RemoveAll("@");
    cards.Set();
    EXPECT_EQ(cards.Count(), 0);
}

TEST_F(EventMain, ASavedAlbumCountsById) {
    nvUIEventAlbum album(data, "Album");
    album.Add("x", 2);
    album.Add("y");
    data->Save();
    nvUIEventAlbum again(data, "Album");
    EXPECT_EQ(again.GetCount("x"), 2);
    EXPECT_EQ(again.TotalCount(), 3);
    EXPECT_EQ(again.CountByMinCount(2), 1);
}

}  // namespace
