#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/devtools/SmallTools.h"
#include "support/ExpectedErrors.h"

namespace {

template <class T>
T& On(std::string_view name) {
    const Ref<Node> node = Stage::Current().Root()->FindDeep(name);
    EXPECT_TRUE(node) << name;
    return *node->GetComponentInChildren<T>(Inactive::Include);
}

TEST(CountSelector, TheButtonForOneTakesTheChoiceAFrameLaterAndOneCountIsChosenAtATime) {
    Driver driver;
    driver.Run("page DevToolWidgets\nwait 1");
    CardPack_num &one = On<CardPack_num>("count1"), &five = On<CardPack_num>("count5"),
                 &ten = On<CardPack_num>("count10");
    EXPECT_EQ(five.num, 5) << "the count is read from the button's text";
    EXPECT_TRUE(one.IsSelected());
    EXPECT_EQ(CardPack_num::SelectedNum(), 1);

    driver.Run("tap count10\nwait 1");
    EXPECT_TRUE(ten.IsSelected());
    EXPECT_FALSE(one.IsSelected());
    EXPECT_EQ(CardPack_num::SelectedNum(), 10);
    EXPECT_EQ(ten.backgroundImage->GetColor().b, ten.selectedColor.b);
    EXPECT_EQ(one.backgroundImage->GetColor().b, one.normalColor.b);

    // Disabling the chosen button keeps its count; the next button enabled for 1 takes the choice again.
    ten.GetNode()->SetActive(false);
    EXPECT_EQ(CardPack_num::SelectedNum(), 10);
    one.GetNode()->SetActive(false);
    one.GetNode()->SetActive(true);
    driver.Run("wait 1");
    EXPECT_TRUE(one.IsSelected());
    EXPECT_EQ(CardPack_num::SelectedNum(), 1);

    driver.Run("tap count5\nwait 1");
    CardPack_num::ResetSelection();
    EXPECT_TRUE(one.IsSelected());
    EXPECT_FALSE(five.IsSelected());
    EXPECT_EQ(CardPack_num::SelectedNum(), 1);
    EXPECT_EQ(On<CardPack>("pack").PackOfTap(), "diamond x1");
}

TEST(RewardPreview, ACountOfNoneHidesTheNumber) {
    Driver driver;
    driver.Run("page DevToolWidgets\nwait 1");
    prefabRewardTestitem& cell =
        *Stage::Current().Root()->FindDeep("rewardPicture")->Parent()->GetComponent<prefabRewardTestitem>();
    cell.Set("gold", 0);
    EXPECT_FALSE(cell.NumText->GetNode()->ActiveSelf());
    cell.Set("gold", 12);
    EXPECT_TRUE(cell.NumText->GetNode()->ActiveSelf());
    EXPECT_EQ(cell.NumText->Text(), "12");
}

TEST(SkinFinder, NamesEveryFigureThatWearsTheSkinWithItsParents) {
    Driver driver;
    driver.Run("page PeopleSkins\nwait 1");
    ExpectedErrors errors;
    RigGraphicSkinFinder& finder = *Stage::Current().Root()->AddComponent<RigGraphicSkinFinder>();
    errors.Lines.clear();
    EXPECT_EQ(finder.FindRigGraphicsWithSkinName("manager_03"), 1);
    EXPECT_TRUE(errors.Mention("Found RigGraphic in object"));
    EXPECT_TRUE(errors.Mention("Parent 222: PeopleSkins"));
    EXPECT_EQ(finder.FindRigGraphicsWithSkinName("nobody"), 0);
}

}  // namespace
