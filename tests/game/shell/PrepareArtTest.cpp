#include "game/shell/PrepareArt.h"

#include <chrono>
#include <thread>

#include "engine/core/AtlasPage.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "support/StageTest.h"

namespace {

using PrepareArtTest = StageTest;

// The pages of a screen about to open are read ahead with their smaller copies only where one of its pictures that
// shows is drawn at about half its size or less, in its own rect or by what it stands in; the others come without,
// a third lighter, as they are drawn at their size.
TEST_F(PrepareArtTest, APageComesWithItsSmallerCopiesOnlyWhereAPictureThatShowsIsDrawnSmall) {
    ASSERT_TRUE(Renderer::Screenshot()) << "a device to prepare for";
    const TemporaryFolder folder;
    Files::Write(folder.Path() / "art.page", AtlasPage::Encode(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 90)));
    const std::vector<std::pair<std::string, bool>> cases = {
        {R"(<Image size="64"/>)", false},
        {R"(<Image size="80 60"/>)", false},
        {R"(<Image size="24"/>)", true},
        {R"(<Image size="64 24"/>)", true},
        {R"(<Node scale="0.3"><Image size="64"/></Node>)", true},
        {R"(<Image size="64"/><Image size="20"/>)", true},
        {R"(<Image size="64"/><Image size="20" active="false"/>)", false},
    };
    for (const auto& [xml, small] : cases) {
        SCOPED_TRACE(xml);
        const TexturePtr page = Texture::FromFile(folder.Path() / "art.page");
        const Ref<Node> screen = Screens::InstantiateText("<Node>" + xml + "</Node>");
        for (const Ref<Image>& image : screen->GetComponentsInChildren<Image>(Inactive::Include))
            image->SetSprite(Sprite::Create(page));
        PrepareShownArt(*screen);
        for (int frame = 0; frame < 5000 && Texture::FilesWaiting() > 0; ++frame) {
            Renderer::DrawOffscreen();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(Texture::FilesWaiting(), 0);
        EXPECT_EQ(page->DeviceBytes(true) > page->DeviceBytes(false), small);
        screen->DestroyNow();
    }
}

}  // namespace
