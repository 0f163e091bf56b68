#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/scene/Screens.h"
#include "engine/ui/Label.h"
#include "game/events/common/buttons/nvUIEventButton.h"
#include "game/events/common/finish/uie_Profile.h"
#include "game/events/common/info/uie_ItemInfo.h"
#include "game/events/common/nvUIEventCenter.h"

namespace {

class EventWidgets : public testing::Test {
protected:
    Ref<Node> Page() { return Screens::Instantiate("EventWidgets", nullptr); }

    Driver driver{{.launch = {.firstScene = ""}}};
};

TEST_F(EventWidgets, AProfileWithNoMoodHidesItUntilTheNextHasOne) {
    const Ref<Node> page = Page();
    const Ref<uie_Profile> card = page->GetComponentInChildren<uie_Profile>();
    Node* mood = card->GetNode()->FindDeep("mood");
    Node* backs = card->GetNode()->FindDeep("backs");

    card->Set("Mia|12|||blue|002|pink| ");
    EXPECT_FALSE(mood->ActiveSelf());
    EXPECT_TRUE(backs->Find("blue")->ActiveSelf());
    EXPECT_FALSE(backs->Find("brown")->ActiveSelf());

    card->Set("Leo|3|||brown|001|yellow|heart");
    EXPECT_TRUE(mood->ActiveSelf());
    EXPECT_TRUE(backs->Find("brown")->ActiveSelf());

    card->Set("too|few|fields");
    EXPECT_TRUE(backs->Find("brown")->ActiveSelf());
}

TEST_F(EventWidgets, AButtonCountsWhatItIsToldAndShrinksAwayAtTheEnd) {
    const Ref<Node> page = Page();
    const Ref<nvUIEventButton> button = page->GetComponentInChildren<nvUIEventButton>(Inactive::Include);
    const Ref<Label> count = button->ItemText;

    button->HandleAction(nvUIEventAction::State, nvUIEventState::Play);
    EXPECT_TRUE(button->IsVisible());
    button->HandleAction(nvUIEventAction::Info, nvUIEventInfo{.Progress = 2, .MaxProgress = 5, .Item = 5});
    EXPECT_EQ(count->Text(), "5");
    button->AddFakeNum(3);
    EXPECT_EQ(count->Text(), "8");
    button->HandleAction(nvUIEventAction::Item, 6);
    EXPECT_EQ(count->Text(), "6");

    button->HandleAction(nvUIEventAction::State, nvUIEventState::End);
    driver.Wait(0.5);
    EXPECT_TRUE(button->IsVisible()) << "it shrinks before it hides";
    driver.Wait(0.4);
    EXPECT_FALSE(button->IsVisible());
}

}  // namespace

namespace {

TEST(EventOdds, AreWrittenWithTwoDecimalsOrFourBelowAHundredth) {
    struct Case {
        int weight, total;
        const char* text;
    };
    for (const auto [weight, total, text] :
         {Case{1, 4, "25%"}, {3, 4, "75%"}, {1, 3, "33.33%"}, {1, 100000, "0.001%"}, {0, 0, "0%"}}) {
        EXPECT_EQ(uie_ItemInfo::RateText(weight, total), text) << weight << "/" << total;
    }
}

TEST(EventOdds, ABoxListsWhatItAlwaysGivesThenTheChancesOfTheLevelThatItDraws) {
    Driver driver;
    driver.Run("skip-intro");
    nvUIEventCenter::inst()->OpenItemInfo("CatShop/box_catbig");
    driver.Run("wait 1");
    const std::vector<Ref<Node>> odds = driver.FindAll("InfoWindow/odds");
    ASSERT_EQ(odds.size(), 1u);
    const std::string text = odds[0]->GetComponent<Label>()->Text();
    EXPECT_NE(text.find("40%"), std::string::npos) << text;
    EXPECT_NE(text.find("10%"), std::string::npos) << text << ": the chest is drawn at the box's level";
    EXPECT_NE(text.find("+ Bonus"), std::string::npos) << text;
    driver.Run("expect-text InfoWindow/name \"treasure box\"\nback\nwait 1");
    EXPECT_TRUE(driver.FindAll("InfoWindow/odds").empty()) << "the back key closes it";

    // The little box draws at level 1, where its chest never comes: the odds leave the chest out.
    nvUIEventCenter::inst()->OpenItemInfo("CatShop/box_catsmall");
    driver.Run("wait 1");
    const std::string small = driver.FindAll("InfoWindow/odds").at(0)->GetComponent<Label>()->Text();
    for (const char* odd : {"50%", "35%", "15%"}) EXPECT_NE(small.find(odd), std::string::npos) << small;
    EXPECT_EQ(small.find("Chest"), std::string::npos) << small;
}

}  // namespace
