#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/animation/Rig.h"
#include "engine/scene/Screens.h"
#include "engine/ui/Image.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/town/StoryTables.h"
#include "game/town/story/dialogueAutoResize.h"

namespace {

using Names = std::vector<std::string>;

class Stories : public testing::Test {
protected:
    void StartNewGame() { driver.Run("wait-for StoryDialogue 60"); }

    template <class T>
    Ref<T> Shown(std::string_view node) {
        return driver.FindAll(node).at(0)->GetComponent<T>();
    }

    Driver driver;
};

TEST_F(Stories, TheThreeIntrosPlayInTurnAndThenTheBoardOpens) {
    StartNewGame();
    EXPECT_TRUE(driver.FindAll("StoryDialogue/skip").empty());
    driver.Run("read-story\nwait-for Merge");
    EXPECT_EQ(Player::DB2->GetInt("Tut_Start"), 3);
    for (const char* story : {"start1", "start2", "start3"}) EXPECT_TRUE(Main::IsCloseStory(story)) << story;
}

TEST_F(Stories, ASkippedIntroDoesNotBeginAgain) {
    StartNewGame();
    driver.Run("tap next\nwait 1\ntap next\nwait 1\ntap next\nwait 2\ntap next\nwait-for Story/start2");
    driver.Run("tap StoryDialogue/skip\nwait-for Merge\nwait 3");
    EXPECT_FALSE(Main::IsUIVisible("StoryDialogue"));
    EXPECT_EQ(Player::DB2->GetInt("Tut_Start"), -1);
    EXPECT_FALSE(Main::IsCloseStory("start3"));
}

TEST_F(Stories, TheIntroScreenGoesOnFromTheLastStorySeen) {
    driver.Run("skip-intro\nset Tut_Start 1");
    Player::inst()->xTutStory->RemoveItem("start3");
    driver.Run("open Intro\nwait-for Story/start3 1\nread-story\nwait-gone Intro 1");
    EXPECT_EQ(Player::DB2->GetInt("Tut_Start"), -1);
}

TEST_F(Stories, ALineWaitsBeforeItTakesATapAndATapFirstCompletesTheTyping) {
    driver.Run("skip-intro\nstory deco_start6-0\nback");
    driver.Run("expect-text StoryDialogue/text buttons\nwait 0.8");
    EXPECT_FLOAT_EQ(Shown<Image>("StoryDialogue/background")->Alpha(), 0.55f);
    EXPECT_EQ(Shown<Rig>("StoryDialogue/character")->Skin(), "manager_06");
    EXPECT_EQ(Shown<Rig>("StoryDialogue/character")->CurrentAnimation(), "think");

    driver.TapAt({});
    driver.Run("expect-text StoryDialogue/text buttons");
    driver.TapAt({});
    driver.Run("expect-text StoryDialogue/text \"How many\"");
    EXPECT_EQ(Shown<Rig>("StoryDialogue/character")->CurrentAnimation(), "idle");
    EXPECT_EQ(Shown<Rig>("StoryDialogue/hero")->CurrentAnimation(), "talk");
}

TEST_F(Stories, TheStarterHearsOnceAndTheFollowUpPlaysHoweverAStoryEnds) {
    driver.Run("skip-intro");
    CStoryManager& stories = *GameDataManager::inst()->StoryManager;
    stories.GetStory("event_pizza")->CallBack = "event_catfood";
    for (const char* ending : {"read-story", "tap StoryDialogue/skip\nwait 3\nread-story"}) {
        Player::inst()->xTutStory->RemoveAll();
        Names heard;
        ASSERT_TRUE(Main::StartStory("event_pizza", [&](const std::string& story) { heard.push_back(story); }));
        driver.Run(ending);
        EXPECT_EQ(heard, Names{"event_pizza"}) << ending;
        EXPECT_TRUE(Main::IsCloseStory("event_catfood")) << ending;
        EXPECT_FALSE(Main::IsUIVisible("Story") || Main::IsUIVisible("ScreenTransition")) << ending;
    }
}

TEST_F(Stories, AnXStoryPlaysItsPlainTwinAfterItAndAFadeOutEndsTheLinesAtTheNextTap) {
    driver.Run("skip-intro");
    CStoryManager& stories = *GameDataManager::inst()->StoryManager;
    CStory twin = *stories.GetStory("event_pizza");
    twin.ID = twin.Code = "event_pizza-x";
    stories.Set(twin.Code, twin);
    Player::inst()->xTutStory->RemoveAll();
    ASSERT_TRUE(Main::StartStory("event_pizza-x"));
    driver.Run("read-story");
    EXPECT_TRUE(Main::IsCloseStory("event_pizza-x"));
    EXPECT_TRUE(Main::IsCloseStory("event_pizza"));

    // The first of three lines fades out: the next tap ends the story once the screen has gone dark.
    GameDataManager::inst()->StoryDialogueManager->GetStoryDialogue("deco_start6-0", 0)->Effect = "fadeout";
    driver.Run("story deco_start6-0\nwait 1\nback\nwait 0.1");
    EXPECT_TRUE(Main::IsUIVisible("StoryDialogue"));
    EXPECT_FALSE(Main::IsCloseStory("deco_start6-0"));
    driver.Run("wait 0.5");
    EXPECT_FALSE(Main::IsUIVisible("StoryDialogue"));
    EXPECT_TRUE(Main::IsCloseStory("deco_start6-0"));
}

TEST_F(Stories, EveryShippedDialoguePlaysWithTheFeelingsThatItNames) {
    driver.Run("skip-intro");
    for (const auto& [code, story] : *GameDataManager::inst()->StoryManager) {
        if (story.Type != "dialogue") continue;
        driver.Run("story " + code);
        for (const CStoryDialogue& line : *GameDataManager::inst()->StoryDialogueManager->Find(story.DialogueCode)) {
            driver.Wait(line.Effect.ends_with("fadein") ? 1.6 : 0.8);
            const std::string feeling = line.IsSubCharSelect ? line.SubEmotion : line.MainEmotion;
            if (!feeling.empty()) {
                const Ref<Node> side =
                    driver.FindAll(line.IsSubCharSelect ? "StoryDialogue/sub" : "StoryDialogue/main").at(0);
                EXPECT_EQ(side->GetComponentInChildren<Rig>()->CurrentAnimation(),
                          feeling == "act_s" ? line.SubChar + "_act" : feeling)
                    << line.ID;
            }
            driver.Back();
        }
        driver.Run("wait-gone StoryDialogue 1");
    }
}

TEST_F(Stories, ABubbleKeepsItsSizeAndFacingWhenOpenedAgainAtAnyMoment) {
    driver.Run("skip-intro");
    const Ref<Node> stage = Screens::Instantiate("DanceStage", nullptr);
    stage->SetActive(true);
    const auto bubble = stage->GetComponentInChildren<dialogueAutoResize>(Inactive::Include);
    bubble->GetNode()->SetScale({-2, 2});
    for (const double pause : {0.0, 0.1, 1.0}) {
        bubble->Open("Hello", 0.3f);
        if (pause > 0) driver.Wait(pause);
    }
    EXPECT_TRUE(bubble->ActiveSelf());
    EXPECT_EQ(bubble->GetNode()->Scale(), (Vec2{-2, 2}));
}

}  // namespace
