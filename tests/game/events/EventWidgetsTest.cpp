#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/scene/Screens.h"
#include "engine/ui/Label.h"
#include "game/events/common/buttons/nvUIEventButton.h"
#include "game/events/common/finish/uie_Profile.h"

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
