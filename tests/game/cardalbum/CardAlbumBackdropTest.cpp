#include "game/events/cardalbum/screens/CardAlbumBackdrop.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "support/StageTest.h"
#include "support/TestSprites.h"

namespace {

class Backdrop : public StageTest {
protected:
    void SetUp() override {
        stage.SetScreenSize({180, 320});
        RegisterTestAtlas("backdrop", {"white1"});
    }
};

// The still shows the screens beneath the show as they stood, as one opaque picture, and the device's copy is all of
// it that is kept; a lost device has it painted again from the screens beneath.
TEST_F(Backdrop, AStillOfTheScreensBeneathStandsForThemAndIsPaintedAgainOnANewDevice) {
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    const Ref<Node> under = Screens::InstantiateText(R"(<Node anchor="fill">
        <Image anchor="fill" color="#204060"/>
        <Image name="mark" sprite="white1" color="#f80" size="40 30" pos="-30 50"/>
        <Image sprite="white1" color="#0f08" size="60" pos="20 -80"/>
      </Node>)");
    const Ref<Node> show = Screens::InstantiateText(R"(<Node anchor="fill"/>)");
    RunFrames();
    const Picture before = Renderer::Screenshot().value();

    const Ref<Image> still = FreezeBackdrop(*show, *show);
    ASSERT_TRUE(still);
    EXPECT_EQ(still->GetNode()->Parent(), show.Get());
    // What lies beneath no longer moves, as the screens under the show stand still in the picture.
    under->Find("mark")->SetLocalPosition({30, 50});
    RunFrames();
    EXPECT_EQ(Renderer::Screenshot().value().pixels, before.pixels);
    EXPECT_EQ(Renderer::Prepare().graphics, 1) << "the still alone";
    const std::int64_t screen = std::int64_t{180} * 320 * 4;
    EXPECT_EQ(still->GetSprite()->texture->DeviceBytes(), screen);

    // A device made anew holds none of it: it is painted again, as the screens now stand.
    GraphicsDevice::Detach();
    GraphicsDevice::Attach();
    EXPECT_EQ(still->GetSprite()->texture->DeviceBytes(), 0);
    RunFrames();
    const Picture again = Renderer::Screenshot().value();
    EXPECT_NE(again.pixels, before.pixels);
    EXPECT_EQ(still->GetSprite()->texture->DeviceBytes(), screen);
    show->SetActive(false);
    EXPECT_EQ(Renderer::Screenshot().value().pixels, again.pixels);
}

}  // namespace
