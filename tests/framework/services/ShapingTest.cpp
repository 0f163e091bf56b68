#include <map>

#include "engine/core/Strings.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/InputField.h"
#include "framework/services/language/nvArabicPreprocessor.h"
#include "framework/services/language/nvHindiPreprocessor.h"
#include "support/StageTest.h"

namespace {

class ShapingTest : public StageTest {
protected:
    Label& Show(std::string_view text, float width = 0) {
        Label& label = *Make<Label>();
        label.GetNode()->SetSize({width, 0});
        label.SetAlign(TextAlign::Left);
        label.SetText(text);
        label.GetLayout();
        return label;
    }

    /// The characters of a line as the eye meets them, from the left.
    static std::string Seen(Label& label, int line = 0) {
        const TextLayout& layout = label.GetLayout();
        std::multimap<float, char32_t> byPlace;
        for (int i = layout.Lines()[line].first; i < layout.Lines()[line].end; ++i) {
            byPlace.emplace(layout.Characters()[i].left, layout.Text().Code(i));
        }
        std::string seen;
        for (const auto& entry : byPlace) Strings::AppendCodePoint(seen, entry.second);
        return Strings::Trim(seen);
    }
};

TEST_F(ShapingTest, ArabicIsJoinedAndOrderedAroundItsTags) {
    const std::pair<const char*, const char*> cases[] = {
        {"بيت", "\uFE96\uFEF4\uFE91"},
        {"لا بَت", "\uFE96\uFE91\u064E \uFEFB"},
        {"ب 120 ت", "\uFE95 120 \uFE8F"},
        {"ب (ت)", "(\uFE95) \uFE8F"},
        {"ء (ت)", "(\uFE95) ء"},
        {"ب <color=red>ت</COLOR> ث", "\uFE99 <color=red>\uFE95</COLOR> \uFE8F"},
        {"ب (<b>5</b>)", "(<b>5</b>) \uFE8F"},
        {"ب</b>\nت<br>ث", "\uFE8F\n\uFE95\n\uFE99"},
        {"ب \uFE95", "ب \uFE95"},
        {"١٢", "١٢"},
    };
    for (const auto& [text, shaped] : cases)
        EXPECT_EQ(nvArabicPreprocessor(false).PreprocessText(text), shaped) << text;
}

TEST_F(ShapingTest, TheBracketMaskPassesThroughTheShaper) {
    EXPECT_EQ(nvArabicPreprocessor::Fix("ب\uFE80ت"), "\uFE95\uFE80\uFE8F");
}

TEST_F(ShapingTest, WrappedArabicKeepsItsLinesInOrder) {
    nvArabicPreprocessor::SetLanguage("Arabic");
    Label& label = Show("بيت 120 مستشفيات", 130);
    ASSERT_EQ(label.LineCount(), 2);
    EXPECT_EQ(Seen(label), nvArabicPreprocessor::Fix("بيت 120"));
    EXPECT_EQ(label.Align(), TextAlign::Right);

    label.SetText("Quay 12");
    EXPECT_EQ(Seen(label), "Quay 12");

    nvArabicPreprocessor::SetLanguage("English");
    EXPECT_EQ(label.Align(), TextAlign::Left);
    EXPECT_FALSE(label.IsRightToLeft() || label.Preprocessor());
}

TEST_F(ShapingTest, InputFieldsAreLeftAlone) {
    nvArabicPreprocessor::SetLanguage("Arabic");
    const Ref<Node> field =
        Screens::InstantiateText(R"(<Node><InputField label="@text" text="بيت"/><Label id="text"/></Node>)");
    Label& label = *field->GetComponent<InputField>()->TextLabel();
    EXPECT_EQ(Seen(label), "تيب");
    EXPECT_FALSE(label.Preprocessor());
}

TEST_F(ShapingTest, HindiTakesWordsThenSyllablesThenMovesTheShortI) {
    const auto table = nvHindiPreprocessor::ShapingTable::Parse("# note\nक्ष\tS\r\nकम\tW\n\tX\nno tab\n");
    const std::pair<const char*, const char*> cases[] = {
        {"कम कमल", "W कमल"}, {"रक्ष", "रS"}, {"क्षि", "िक्ष"}, {"मक\u093Cि", "मिक\u093C"}, {"क्ि", "क्ि"},
    };
    for (const auto& [text, shaped] : cases) EXPECT_EQ(nvHindiPreprocessor::ShapeHindi(text, table), shaped) << text;
}

TEST_F(ShapingTest, HindiFromTheTableIsDrawnAsTheShaperWouldDrawIt) {
    const std::string text = "किसी क्षितिज पर शक्ति, सिक्के और प्रिय चिंता";
    const Mesh expected = Show(text).GetMesh();
    nvHindiPreprocessor::SetLanguage("Hindi");
    Label& label = Show(text);
    ASSERT_TRUE(label.Preprocessor());
    ASSERT_EQ(label.GetMesh().VertexCount(), expected.VertexCount());
    for (int i = 0; i < expected.VertexCount(); ++i) {
        EXPECT_EQ(label.GetMesh().Vertices()[i].uv, expected.Vertices()[i].uv) << i;
        EXPECT_LT(Distance(label.GetMesh().Vertices()[i].position, expected.Vertices()[i].position), 0.5f) << i;
    }
}

}  // namespace
