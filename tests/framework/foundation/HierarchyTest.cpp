#include <gmock/gmock.h>

#include <tuple>

#include "framework/foundation/nvTransform.h"
#include "support/StageTest.h"

namespace {

/// Two nodes under parents that are placed, turned and scaled differently.
class Placements : public StageTest {
protected:
    Placements() {
        sourceParent->SetPosition({1, 2});
        sourceParent->SetRotation(30);
        sourceParent->SetScale(2);
        source->SetPosition({3, -1});
        source->SetRotation(15);
        source->SetScale({1.5f, 0.5f});
        targetParent->SetPosition({-4, 0});
        targetParent->SetRotation(-10);
        targetParent->SetScale(0.5f);
    }

    static float WorldRotation(const Node* node) { return node ? node->Rotation() + WorldRotation(node->Parent()) : 0; }

    Ref<Node> sourceParent = Node::Create("SourceParent", stage.Root());
    Ref<Node> source = Node::Create("Source", sourceParent);
    Ref<Node> targetParent = Node::Create("TargetParent", stage.Root());
    Ref<Node> target = Node::Create("Target", targetParent);
};

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
}

}  // namespace

TEST_F(Placements, ACopyOfTheWorldTransformStandsWhereTheSourceDoesUnderItsOwnParent) {
    nvTransform::CopyWorldTransform(source, target);
    EXPECT_EQ(target->Parent(), targetParent);
    ExpectNear(target->Position(), source->Position());
    ExpectNear(target->WorldScale(), source->WorldScale());
    EXPECT_NEAR(WorldRotation(target), WorldRotation(source), 1e-4);
}

TEST_F(Placements, ACopyOfTheLayoutTakesTheLocalValuesAndTheTurnOnTheScreen) {
    source->SetAnchors({0, 1}, {1, 1});
    source->SetPivot({0.2f, 0.8f});
    source->SetSizeDelta({40, 30});
    source->SetAnchoredPosition({7, -9});
    nvTransform::CopyRectTransformValues(source, target);
    EXPECT_EQ(std::tuple(target->AnchorMin(), target->AnchorMax(), target->Pivot(), target->SizeDelta()),
              std::tuple(source->AnchorMin(), source->AnchorMax(), source->Pivot(), source->SizeDelta()));
    EXPECT_EQ(target->AnchoredPosition(), source->AnchoredPosition());
    EXPECT_EQ(target->Scale(), source->Scale());
    EXPECT_NEAR(WorldRotation(target), WorldRotation(source), 1e-4);

    const ExpectedErrors errors;
    nvTransform::CopyRectTransformValues(nullptr, target);
    nvTransform::CopyWorldTransform(source, nullptr);
    EXPECT_TRUE(errors.Mention("Source or Target RectTransform is null!"));
}
