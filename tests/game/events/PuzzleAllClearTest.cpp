#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/events/puzzlequest/uie_PuzzleQuest_AllClear.h"
#include "support/StageTest.h"

namespace {

class PuzzleAllClear : public StageTest {
protected:
    void SetUp() override {
        effect = Make<uie_PuzzleQuest_AllClear>();
        for (const char* name : {"CenterPoint", "Title", "Flash", "Dim"}) Node::Create(name, effect->GetNode());
        effect->CenterPoint = effect->GetNode()->Find("CenterPoint");
        effect->Title = effect->GetNode()->Find("Title");
        effect->Flash = effect->GetNode()->Find("Flash");
        effect->Dim = effect->GetNode()->Find("Dim");
        for (int i = 0; i < 6; ++i) {
            const Ref<Node> row = Node::Create("Slot");
            Node::Create("Picture", row)->AddComponent<Image>();
            rows.push_back(row);
        }
        effect->GetNode()->SetActive(false);
    }

    float RowAlpha(int i) const {
        const Ref<CanvasGroup> group = rows[i]->GetComponent<CanvasGroup>();
        return group ? group->Alpha() : 1;
    }

    Ref<uie_PuzzleQuest_AllClear> effect;
    std::vector<Ref<Node>> rows;
};

TEST_F(PuzzleAllClear, SixPicturesTakeThirteenAndAHalfSecondsAndCallBackOnce) {
    int ends = 0;
    effect->Play(rows, [&] { ++ends; });
    EXPECT_NEAR(uie_PuzzleQuest_AllClear::Duration(6), 13.6f, 1e-4);
    RunSeconds(6);
    EXPECT_LT(RowAlpha(0), 0.01f) << "each picture leaves its row";
    EXPECT_EQ(effect->CenterPoint->ChildCount(), 6);
    RunSeconds(7.5f);
    EXPECT_EQ(ends, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(ends, 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(RowAlpha(i), 1) << i;
    EXPECT_FALSE(effect->GetNode()->ActiveSelf());
    RunSeconds(20);
    EXPECT_EQ(ends, 1);
}

TEST_F(PuzzleAllClear, StartingItAgainDropsTheFirstAndItsCopies) {
    int first = 0, second = 0;
    effect->Play(rows, [&] { ++first; });
    RunSeconds(3);
    effect->Play(rows, [&] { ++second; });
    RunFrames(2);
    EXPECT_EQ(effect->CenterPoint->ChildCount(), 6);
    RunSeconds(14);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
