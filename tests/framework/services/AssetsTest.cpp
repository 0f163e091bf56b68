#include "framework/services/assets/nvAddressableMng.h"
#include "framework/services/assets/nvAddressableSpriteAtlas.h"
#include "framework/services/assets/nvSpriteAtlas.h"
#include "support/StageTest.h"
#include "support/TestSprites.h"

namespace {

class AddressableAssets : public StageTest {
protected:
    nvAssetCallback<Sprite> Note() {
        return [this](Object*, SpritePtr sprite, bool fromCache) {
            answers += (sprite ? sprite->name : "none") + (fromCache ? "(cached) " : " ");
        };
    }
    std::string AnswersAfterAFrame() {
        RunFrames();
        return std::exchange(answers, {});
    }

    const SpriteAtlasPtr atlas = RegisterTestAtlas("toys", {"ball", "kite"});
    const Ref<nvAddressableMng> manager = Make<nvAddressableMng>();
    std::string answers;
};

const auto kThrow = [](Object*, SpritePtr) { throw std::runtime_error("boom"); };

TEST_F(AddressableAssets, RequestsShareALoadAndThenTheCache) {
    manager->GroupName = "ui";
    EXPECT_EQ(manager->GetAddress("ball.png"), "ui/ball.png");
    for (const char* path : {"ball.png", "nonesuch", "ball.png"}) manager->LoadSprite(nullptr, path, Note());
    EXPECT_EQ(answers, "");
    EXPECT_EQ(AnswersAfterAFrame(), "ball ball none ");

    for (const char* path : {"nonesuch", "ball.png", ""}) manager->LoadSprite(nullptr, path, Note());
    EXPECT_EQ(AnswersAfterAFrame(), "ball(cached) none none ");

    manager->ReleaseSprite("ball.png");
    manager->LoadSprite(nullptr, "ball.png", Note());
    EXPECT_EQ(AnswersAfterAFrame(), "ball ");
}

TEST_F(AddressableAssets, AManagerServesOneKind) {
    manager->Type = "SpriteAtlas";
    manager->LoadSprite(nullptr, "ball", Note());
    manager->LoadSpriteAtlas(nullptr, "toys", [&](Object*, SpriteAtlasPtr loaded) { answers += loaded->Name(); });
    EXPECT_EQ(AnswersAfterAFrame(), "none toys");
}

TEST_F(AddressableAssets, DroppedAndOrphanedRequestsAreNotAnswered) {
    manager->LoadSprite(nullptr, "ball", Note());
    manager->ReleaseAll();
    const Ref<Node> owner = Node::Create("owner");
    manager->LoadSprite(owner, "kite", Note());
    nvAddressableSpriteAtlas::LoadSprite(owner, "toys", "kite", Note());
    owner->DestroyNow();
    EXPECT_EQ(AnswersAfterAFrame(), "");
}

TEST_F(AddressableAssets, AThrowingCallbackDoesNotStarveTheOthers) {
    const ExpectedErrors errors;
    manager->LoadSprite(nullptr, "ball", kThrow);
    manager->LoadSprite(nullptr, "ball", Note());
    nvAddressableSpriteAtlas::LoadSprite(nullptr, "toys", "ball", kThrow);
    nvAddressableSpriteAtlas::LoadSprite(nullptr, "toys", "kite", Note());
    EXPECT_EQ(AnswersAfterAFrame(), "ball kite ");
    EXPECT_EQ(errors.Lines.size(), 2u);
}

TEST_F(AddressableAssets, WhatNoAtlasHoldsIsThePlaceholderAndAFailedAtlasIsTriedAgain) {
    nvAddressableSpriteAtlas::LoadSprite(nullptr, "toys", "drum", Note());
    nvAddressableSpriteAtlas::LoadSprite(nullptr, "late", "yoyo", Note());
    EXPECT_EQ(AnswersAfterAFrame(), "no_sprite no_sprite ");
    EXPECT_TRUE(
        nvAddressableSpriteAtlas::IsNoSprite(nvAddressableSpriteAtlas::ExtractAndCacheSprite(*atlas, "toys", "x")));
    EXPECT_FALSE(nvAddressableSpriteAtlas::IsNoSprite(nullptr));

    RegisterTestAtlas("late", {"yoyo"});
    nvAddressableSpriteAtlas::LoadSprite(nullptr, "late", "yoyo", Note());
    nvAddressableSpriteAtlas::LoadSprite(nullptr, "toys", "kite", Note());
    EXPECT_EQ(AnswersAfterAFrame(), "kite(cached) yoyo ");
}

TEST_F(AddressableAssets, AnAtlasListPrefersItsFirstAtlasAndKeepsItsFallback) {
    nvSpriteAtlas list({atlas, RegisterTestAtlas("more", {"ball", "drum"})});
    EXPECT_EQ(list.GetSprite("ball"), atlas->GetSprite("ball"));
    EXPECT_EQ(list.GetSprite("nonesuch"), nullptr);
    list.SetEmptySprite("drum");
    list.SetEmptySprite("nonesuch");
    EXPECT_EQ(list.GetSprite("")->name, "drum");
    EXPECT_FALSE(list.IsSprite("nonesuch"));

    const auto placed =
        Screens::InstantiateText(R"(<nvSpriteAtlasList AtlasList="toys, more" EmptySpriteName="kite"/>)")
            ->GetComponent<nvSpriteAtlasList>();
    EXPECT_EQ(placed->GetSprite("drum")->name, "drum");
    EXPECT_EQ(placed->GetSprite("nonesuch")->name, "kite");
}

}  // namespace
