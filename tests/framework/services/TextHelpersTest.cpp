#include "engine/text/TextLayout.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "framework/services/settings/nvStrValue.h"
#include "framework/services/text/nvInteger.h"
#include "framework/services/text/nvText.h"
#include "framework/services/tools/Common.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"
#include "support/StageTest.h"

namespace {

TEST(TextHelpers, IntegersAreReadLeniently) {
    const std::pair<const char*, int> cases[] = {{"", 0},      {"1,234", 1234}, {"-50", -50},     {"3.99", 3},
                                                 {"1-2", -12}, {".5", 5},       {"--5", -5},      {"12a34", 1234},
                                                 {"abc", 0},   {"١٢", 12},      {"4294967297", 1}};
    for (const auto& [text, number] : cases) EXPECT_EQ(nvInteger::Parse(text), number) << text;
    EXPECT_EQ(nvInteger::ToComma("-1000"), "-1,000");
    EXPECT_EQ(nvStrValue::LongParse("3.99-"), -399);
    EXPECT_EQ(Common::CommaStringToListInt("1, x, 3"), (std::vector{1, 3}));
}

TEST(TextHelpers, FormatsAndNames) {
    EXPECT_EQ(nvText::GetFormat("<size=40>10</size>/<color=#00ff00>25</color>"),
              "<size=40>{0}</size>/<color=#00ff00>{1}</color>");
    EXPECT_EQ(nvText::GetFormat("{0} of 5"), "{0} of 5");
    EXPECT_EQ(nvText::GetByteLength(" a 한🥐\u3000"), 8);
    EXPECT_EQ(nvText::SubstringByByte("ab 🥐c한글", 4), "abc한");
    EXPECT_EQ(nvText::SubstringByByte(" ab", 0), "a");
}

TEST(TextHelpers, ABagKeepsTheFirstOfAKeyAndKnowsOfChanges) {
    nvStrValue bag("a=1;b=x=y;c;a=2", ';');
    EXPECT_EQ(bag.ToData(';'), "a=1;b=x=y;");
    EXPECT_FALSE(bag.IsChanged());
    bag.SetFloat("f", 1.5f);
    EXPECT_TRUE(bag.IsChanged());
    EXPECT_EQ(bag.GetFloat("f"), 1.5f);
    EXPECT_EQ(bag.GetFloat("b", 7), 7);
}

class Links : public StageTest {
protected:
    struct Browser : UrlOpener {
        bool Launch(const std::string& url) override {
            opened += url;
            return true;
        }
        std::string opened;
    };

    Browser& browser = Platform::Replace<UrlOpener, Browser>();
};

TEST_F(Links, OnlyWebAddressesOpen) {
    for (const char* url : {"file:///etc/passwd", "--help", "javascript:1", "http://a\nb", ""})
        EXPECT_FALSE(browser.Open(url));
    EXPECT_TRUE(browser.Open("HTTPS://example.org"));
    EXPECT_EQ(browser.opened, "HTTPS://example.org");
}

TEST_F(Links, ATapOpensTheAddressUnderIt) {
    Label& label =
        *Screens::InstantiateText(R"(<Label size="600 200"><TextClickController/></Label>)")->GetComponent<Label>();
    label.SetText("See\nthis:\n<u>www.example.org</u> now");
    RunFrames();
    for (const int index : {1, 14, 25}) {
        const TextLayout::Character character = label.GetLayout().Characters()[index];
        const Vec2 pixel =
            stage.CanvasToScreen({character.left + 1, label.GetLayout().Lines()[character.line].baseline});
        Input::FeedPointerDown(pixel);
        Input::FeedPointerUp(pixel);
        RunFrames();
    }
    EXPECT_EQ(browser.opened, "https://www.example.org");
}

}  // namespace
