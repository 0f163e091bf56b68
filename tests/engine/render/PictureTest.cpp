#include "engine/render/Picture.h"

#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RawImage.h"
#include "support/StageTest.h"

namespace {

using Pictures = StageTest;

TEST_F(Pictures, SurviveAFileAndRefuseDamagedBytes) {
    Picture picture(3, 2, {10, 20, 30, 40});
    picture.At(2, 0) = {200, 100, 50};
    const TemporaryFolder folder;
    ASSERT_TRUE(picture.Save(folder.Path() / "a.png"));
    EXPECT_EQ(Picture::Load(folder.Path() / "a.png").value().pixels, picture.pixels);

    const std::string png = picture.EncodePng();
    const std::string hugeJpeg("\xff\xd8\xff\xc0\x00\x11\x08\xff\x00\xff\x00\x03", 12);
    for (const std::string& bytes :
         {std::string(), std::string("<html>"), png.substr(0, 45), hugeJpeg, Picture(9000, 1).EncodePng()}) {
        EXPECT_FALSE(Picture::Decode(bytes));
    }
}

TEST_F(Pictures, ADamagedPageIsReportedOnceAndDrawsNothing) {
    const TemporaryFolder folder;
    Files::Write(folder.Path() / "page.png", "not a picture");
    Make<RawImage>()->SetTexture(Texture::FromFile(folder.Path() / "page.png"));

    const ExpectedErrors errors;
    Renderer::Screenshot();
    EXPECT_EQ(Renderer::Screenshot().value().At(360, 640), Color32(0, 0, 0));
    EXPECT_EQ(errors.Lines.size(), 1u);
    EXPECT_TRUE(errors.Mention("page.png"));
}

TEST_F(Pictures, ATextureShowsWhatIsWrittenAfterItWasDrawn) {
    const TexturePtr texture = Texture::Create(3, 3, TextureFormat::Coverage);
    Make<RawImage>()->SetTexture(texture);
    Renderer::Screenshot();
    const std::uint8_t row[] = {255, 255, 255};
    texture->Write(0, 0, 3, 1, row, 3);

    const Picture shot = Renderer::Screenshot().value();
    EXPECT_EQ(shot.At(360, 595), Color32(255, 255, 255));
    EXPECT_EQ(shot.At(360, 685), Color32(0, 0, 0));
    EXPECT_THROW(texture->Write(1, 0, 3, 1, row, 3), std::out_of_range);
}

}  // namespace
