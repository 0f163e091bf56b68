#include "engine/io/Http.h"
#include "engine/io/Paths.h"
#include "engine/ui/Image.h"
#include "framework/ui/media/nvImageURL.h"
#include "framework/ui/media/nvTermsPolicyDownload.h"
#include "support/StageTest.h"
#include "support/StubServer.h"

namespace {

constexpr const char* kDate = "Sun, 06 Nov 1994 08:49:37 GMT";

std::string PngOfWidth(int width) {
    return Picture(width, 1).EncodePng();
}

class Downloads : public StageTest {
protected:
    struct Reply {
        int status = 200;
        std::string body;
        std::string lastModified;
    };

    void SetUp() override { Http::SetDeterministic(true); }

    void Serve(const Reply& reply) {
        server.Reply = {.Status = reply.status, .Body = reply.body};
        if (!reply.lastModified.empty()) server.Reply.Headers = {{"Last-Modified", reply.lastModified}};
    }

    StubServer server;
    const std::string url = server.Url() + "a/b?c=../..";
};

TEST_F(Downloads, APictureIsKeptAndCheckedAgain) {
    const Ref<Image> image = Make<Image>();
    const Ref<nvImageURL> loader = image->GetNode()->AddComponent<nvImageURL>();
    const auto widthReceived = [&](const std::string& address) {
        float width = -1;
        loader->Get(address, [&](const std::any&, SpritePtr sprite) { width = sprite ? sprite->size.x : 0; });
        RunFrames(3);
        return width;
    };
    struct Step {
        Reply reply;
        std::string askedSince;
        float width;
    };
    const std::string never = "Mon, 01 Jan 1601 00:00:00 GMT";
    const Step steps[] = {
        {{404}, never, 0},
        {{200, PngOfWidth(2), kDate}, never, 2},
        {{304}, kDate, 2},
        {{500}, kDate, 2},
        {{500, "", kDate}, kDate, 0},
        {{200, "<html>Sign in to this network</html>", kDate}, kDate, 2},
        {{200, PngOfWidth(3) + std::string(9 << 20, ' ')}, kDate, 2},
        {{200, PngOfWidth(4)}, kDate, 4},
        {{304}, "Thu, 01 Jan 1970 00:00:00 GMT", 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(&step - steps);
        Serve(step.reply);
        EXPECT_EQ(widthReceived(url), step.width);
        EXPECT_EQ(server.RequestHeader("If-Modified-Since"), step.askedSince);
    }
    EXPECT_EQ(nvImageURL::getCacheFile(url).parent_path(), Paths::Data() / "__ImageCache");
    EXPECT_EQ(widthReceived("file://" + nvImageURL::getCacheFile(url).string()), 0);

    image->SetSprite(nullptr);
    loader->Get(url);
    EXPECT_TRUE(image->GetSprite()) << "a picture seen before shows at once";
    image->SetActive(false);
    EXPECT_EQ(widthReceived(url), -1);
}

TEST_F(Downloads, TermsArriveTrimmedOrNotAtAll) {
    const Ref<nvTermsPolicyDownload> terms = Make<nvTermsPolicyDownload>();
    terms->TermsURL = url;
    const auto received = [&](const Reply& reply) {
        Serve(reply);
        std::string text = "never";
        terms->DownloadTerms([&](const std::optional<std::string>& body) { text = body.value_or("failed"); });
        RunFrames(3);
        return text;
    };
    EXPECT_EQ(received({200, "  abc\n"}), "abc");
    EXPECT_EQ(received({503, "busy"}), "failed");
    terms->SetEnabled(false);
    EXPECT_EQ(received({200, "abc"}), "never");
}

}  // namespace
