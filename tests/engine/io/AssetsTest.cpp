#include "engine/io/Assets.h"

#include "engine/render/Sprite.h"
#include "support/StageTest.h"

namespace {

using AssetsTest = StageTest;

TEST_F(AssetsTest, AnswerOnALaterFrameInOrderAndOnlyOwnersThatLive) {
    const Ref<Component> owner = Make<Component>(), leaver = Make<Component>();
    std::vector<std::string> answers;
    const auto note = [&](std::string what) {
        return [&answers, what](std::shared_ptr<const Sprite> sprite) {
            answers.push_back(what + (sprite ? " " + sprite->name : " none"));
        };
    };
    Assets::Load<Sprite>("ui/button_green.png", owner.Get(), note("first"));
    Assets::Load<Sprite>("no_such_sprite", owner.Get(), note("missing"));
    Assets::Load<Sprite>("button_red", leaver.Get(), note("orphan"));
    Assets::Load<Sprite>("button_blue", nullptr, note("unowned"));
    EXPECT_TRUE(answers.empty());

    leaver->GetNode()->DestroyNow();
    RunFrames(3);
    EXPECT_EQ(answers, (std::vector<std::string>{"first button_green", "missing none", "unowned button_blue"}));
}

}  // namespace
