#include "engine/ui/Label.h"

#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Typeface.h"
#include "engine/ui/Typewriter.h"
#include "support/StageTest.h"

namespace {

class LabelTest : public StageTest {
protected:
    Label& Show(std::string_view text, Vec2 size = {}) {
        Label& label = *Make<Label>();
        label.GetNode()->SetSize(size);
        label.SetText(text);
        return label;
    }

    /// The lines, parted by "|".
    static std::string Lines(Label& label) {
        const TextLayout& layout = label.GetLayout();
        std::vector<std::string> lines;
        for (const TextLayout::Line& line : layout.Lines()) {
            std::string text;
            for (int i = line.first; i < line.end; ++i) Strings::AppendCodePoint(text, layout.Text().Code(i));
            lines.push_back(Strings::TrimEnd(text));
        }
        return Strings::Join("|", lines);
    }
};

TEST_F(LabelTest, ReadsTagsAndShowsWhatIsNotOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"<color=#f00>a</color><size=80%>b</SIZE>", "ab"},
        {"a<br>b\r\nc", "a|b|c"},
        {"</color>a", "a"},
        {"1 < 2 > 0 <3", "1 < 2 > 0 <3"},
        {"<color=nonsense>a<size=>", "<color=nonsense>a<size=>"},
        {"<noparse><b></noparse><b>a", "<b>a"},
        {"<sprite=no_such_sprite>", "<sprite=no_such_sprite>"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(Lines(Show(text)), shown);

    Label& literal = Show("<b>a");
    literal.SetRichText(false);
    EXPECT_EQ(Lines(literal), "<b>a");
}

TEST_F(LabelTest, BreaksLinesWhereEachScriptAllows) {
    const std::pair<const char*, const char*> cases[] = {
        {"one two three four", "one two|three four"},
        // A paragraph does not end in one word alone where the word before it fits with it; a word that the writer
        // put alone stays so.
        {"Feeling lucky? Spin again!", "Feeling|lucky?|Spin again!"},
        {"one two three four five", "one two|three|four five"},
        {"one two three fourteen", "one two|three|fourteen"},
        {"one two three four<br>five", "one two|three four|five"},
        {"one <nobr>two three</nobr>", "one|two three"},
        {"빵이 준비되었다", "빵이|준비되었다"},
        {"面包烤好了。快", "面包烤好|了。快"},
        {"ああカプセルです", "ああ|カプセル|です"},
        // A word's last letter does not stand alone on the last line, unless the writer put it there.
        {"ありがとうね", "ありがと|うね"},
        {"ありがとう<br>ね", "ありがとう|ね"},
        {"ありがとうね<br>またね", "ありがと|うね|またね"},
        // Nor two letters of a word in hiragana: the word goes down whole where it fits.
        {"交換できます", "交換|できます"},
        {"ああ歌ってる", "ああ|歌ってる"},
        // Nor a longer ending, which goes down with its stem in kanji where they fit together.
        // Nor a longer ending; a verb's ending goes down with its stem in kanji where they fit together.
        {"交換しましょう", "交換|しましょう"},
        {"水を集めました", "水を|集めました"},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(Lines(Show(text, {140, 0})), lines);
}

TEST_F(LabelTest, ShrinksToFitWithoutBreakingWords) {
    EXPECT_EQ(Show("Play", {200, 26}).GetLayout().Scale(), 1);

    const Vec2 box{160, 60};
    for (const char* text :
         {"Unabhängigkeitserklärung", "One point comes back every two minutes, also while you sleep"}) {
        Label& label = Show(text, box);
        EXPECT_EQ(Strings::Replace(Lines(label), "|", " "), text);
        for (const TextLayout::Line& line : label.GetLayout().Lines()) {
            EXPECT_LE(line.width, box.x + 0.1f);
            EXPECT_LT(std::abs(line.baseline), box.y / 2);
        }
    }
}

TEST_F(LabelTest, ABoxOfItsOwnMeasureHoldsTheText) {
    Label& label = Show("Harbour Café, open late");
    label.GetNode()->SetSize({label.PreferredWidth(), label.PreferredHeight(0)});
    EXPECT_EQ(label.LineCount(), 1);
    EXPECT_EQ(label.GetLayout().Scale(), 1);
    EXPECT_FLOAT_EQ(label.PreferredHeight(label.PreferredWidth() - 5), 2 * label.PreferredHeight(0));
}

TEST_F(LabelTest, ATextMeasuredAgainMeasuresAsANewOneDoes) {
    TextStyle wrapping;
    wrapping.wrap = true;
    TextStyle large = wrapping;
    large.size *= 2;
    struct Ask {
        const char* text;
        const TextStyle* style;
        float width;
    };
    // The same widths again and again, other widths between them, and other texts and styles shaped in the same one.
    const Ask asks[] = {{"Harbour Café, open late", &wrapping, 0},
                        {"Harbour Café, open late", &wrapping, 120},
                        {"Harbour Café, open late", &wrapping, 0},
                        {"Harbour Café, open late", &wrapping, 60},
                        {"Harbour Café, open late", &wrapping, 120},
                        {"Harbour Café, open late", &large, 120},
                        {"Harbour Café, open late", &large, 0},
                        {"Open", &large, 0},
                        {"Open", &large, 120},
                        {"Harbour Café, open late", &wrapping, 120}};
    TextLayout kept;
    std::string shapedText;
    const TextStyle* shapedStyle = nullptr;
    for (const Ask& ask : asks) {
        if (shapedText != ask.text || shapedStyle != ask.style) {
            kept.Shape(ask.text, *ask.style);
            shapedText = ask.text;
            shapedStyle = ask.style;
        }
        TextLayout fresh;
        fresh.Shape(ask.text, *ask.style);
        EXPECT_EQ(kept.Measure(ask.width), fresh.Measure(ask.width)) << ask.text << " at " << ask.width;
    }
}

TEST_F(LabelTest, HasGlyphsForEveryLanguage) {
    const ShapedText& text = Show("aßğẵ Жё 한 あ漢语語 ไทย عربي हिन्दी। 🥐❤️").GetLayout().Text();
    for (int i = 0; i < text.Length(); ++i) {
        EXPECT_TRUE(text[i].continues || text[i].glyphCount > 0) << i;
        for (int n = 0; n < text[i].glyphCount; ++n) EXPECT_NE(text.GlyphAt(text[i].firstGlyph + n).id, 0u) << i;
    }
    EXPECT_TRUE(text.GlyphAt(text[text.Length() - 2].firstGlyph).typeface->IsColour());
}

TEST_F(LabelTest, CyrillicAndGreekReadInTheRoundedFace) {
    Typeface* rounded = Typeface::Named("Comfortaa");
    ASSERT_NE(rounded, nullptr) << "fonts-comfortaa is one of the packages that the game needs";
    for (const char32_t character : {U'Ж', U'ё', U'ї', U'Ω', U'λ'}) EXPECT_EQ(Typeface::Covering(character), rounded);
    EXPECT_EQ(Typeface::Covering(U'a'), Typeface::Named("Quicksand")) << "Latin keeps our own face";
}

/// The width of the first stroke across the middle row of a glyph, in ems of the size it is drawn at: twice the
/// distance from its edge to its middle, which the field holds more finely than a count of pixels would.
float StemWidth(Typeface& typeface, char32_t character) {
    const GlyphPicture picture = typeface.Rasterise(typeface.GlyphOf(character));
    const uint8_t* row = picture.pixels.data() + size_t(picture.height / 2) * picture.width;
    int x = 0, deepest = 128;
    while (x < picture.width && row[x] < 128) ++x;
    for (; x < picture.width && row[x] >= 128; ++x) deepest = std::max(deepest, int(row[x]));
    return 2 * float(deepest - 128) / 127 * Typeface::kFieldSpread / picture.pixelsPerEm;
}

TEST_F(LabelTest, CyrillicStrokesAreAsHeavyAsLatinOnes) {
    Typeface* rounded = Typeface::Named("Comfortaa");
    Typeface* own = Typeface::Named("Quicksand");
    ASSERT_TRUE(rounded && own);
    // A word reads as heavy as its stems are on the whole: compared by the mean of a few letters of each script,
    // neither lighter nor heavier ("Русский" beside "Türkçe" in the language list).
    const auto mean = [](Typeface& typeface, std::initializer_list<char32_t> letters) {
        float sum = 0;
        for (const char32_t letter : letters) sum += StemWidth(typeface, letter);
        return sum / float(letters.size());
    };
    const float latin = mean(*own, {U'l', U'n', U'i', U'T'});
    const float cyrillic = mean(*rounded, {U'п', U'и', U'н', U'Т'});
    EXPECT_NEAR(cyrillic / latin, 1.0f, 0.04f);
    for (const char32_t character : {U'п', U'и'}) {
        EXPECT_NEAR(StemWidth(*rounded, character) / latin, 1.0f, 0.1f) << uint32_t(character);
    }
}

TEST_F(LabelTest, TheColourOfATagIsNotMixedWithTheLabels) {
    Label& label = Show("a<color=#ff0000>b</color>");
    label.GetMesh();
    label.SetColor({0, 0, 1, 0.5f});
    EXPECT_EQ(label.GetMesh().Vertices().front().color, Color32(0, 0, 255));
    EXPECT_EQ(label.GetMesh().Vertices().back().color, Color32(255, 0, 0));
    EXPECT_EQ(label.DrawColor(), Color::White().WithAlpha(0.5f));
}

TEST_F(LabelTest, TextsOfAnyStyleDrawTogetherAndAreNotLaidOutTwice) {
    Label& label = Show("120");
    Show("레벨").SetStyle(*TextStyle::Named("banner"));
    EXPECT_EQ(Renderer::Prepare().drawCalls, 1);

    int layouts = 0;
    Label::OnAnyTextChanged().Subscribe(&label, [&](Label&) { ++layouts; });
    label.SetText("120");
    label.SetColor(Color::Black());
    Renderer::Prepare();
    EXPECT_EQ(layouts, 0);
    label.SetText("121");
    Renderer::Prepare();
    EXPECT_EQ(layouts, 1);
}

TEST_F(LabelTest, AHiddenTextPreparedAheadWritesNoGlyphWhenItShows) {
    const TexturePtr atlas = Show("a").GetMesh().Runs().front().texture;
    const Ref<Node> panel = Node::Create("Panel");
    panel->SetActive(false);
    const Ref<Node> prepared = Node::Create("Prepared", panel);
    Make<Label>(prepared)->SetText("Quiz");
    const Ref<Label> unprepared = Make<Label>(panel);
    unprepared->SetText("Bewj");

    PrepareGlyphs(*prepared);
    const std::uint64_t writes = atlas->Writes();
    panel->SetActive(true);
    prepared->GetComponentInChildren<Label>()->GetMesh();
    EXPECT_EQ(atlas->Writes(), writes) << "prepared";
    unprepared->GetMesh();
    EXPECT_GT(atlas->Writes(), writes) << "not prepared";

    // With a time that has passed, each call draws one new glyph, those drawn before left out, until all are there.
    const Ref<Label> sliced = Make<Label>(panel);
    sliced->SetText("Xylophone");
    const std::uint64_t before = atlas->Writes();
    int calls = 1;
    while (!sliced->PrepareGlyphs(std::chrono::steady_clock::now())) {
        ASSERT_LT(calls, 20);
        EXPECT_EQ(atlas->Writes(), before + calls);
        ++calls;
    }
    const std::uint64_t all = atlas->Writes();
    EXPECT_EQ(all, before + calls);
    EXPECT_GT(calls, 3);
    sliced->GetMesh();
    EXPECT_EQ(atlas->Writes(), all);

    // Another text prepared for it, as a script's shaping watches the layouts, leaves it laid out as it was.
    int layouts = 0;
    Label::OnAnyTextChanged().Subscribe(sliced.Get(), [&](Label& label) { layouts += &label == sliced.Get(); });
    sliced->PrepareGlyphsOf("Zebra");
    EXPECT_GT(atlas->Writes(), all);
    EXPECT_EQ(sliced->Text(), "Xylophone");
    sliced->GetMesh();
    EXPECT_EQ(layouts, 0);
    Label::OnAnyTextChanged().Unsubscribe(sliced.Get());
}

TEST_F(LabelTest, FindsLinks) {
    Label& label = Show("Read the <link=\"terms\">terms of use</link>");
    EXPECT_EQ(label.LinkAt({0.6f, 0}), "terms");
    EXPECT_EQ(label.LinkAt({-1, 0}), "");
}

TEST_F(LabelTest, AttributesRefineTheStyleAndSurviveCloning) {
    const Ref<Node> node = Screens::InstantiateText(R"(<Label fontSize="50" color="#f00" style="amount" text="##1"/>)");
    const Label& copy = *node->Clone(nullptr)->GetComponent<Label>();
    EXPECT_EQ(copy.FontSize(), 50);
    EXPECT_EQ(copy.GetColor(), Color::Hex(0xff0000));
    EXPECT_EQ(copy.Style().outlineWidth, TextStyle::Named("amount")->outlineWidth);
    EXPECT_EQ(copy.Text(), "#1");
}

TEST_F(LabelTest, FollowsItsKeyUntilCodeSetsAText) {
    std::string play = "Play";
    Label::SetTranslator([&](const std::string& key) { return key == "PLAY" ? std::optional(play) : std::nullopt; });
    Label& hidden = *Screens::InstantiateText(R"(<Label text="#PLAY" active="false"/>)")->GetComponent<Label>();
    Label& changed = *hidden.GetNode()->Clone(nullptr)->GetComponent<Label>();
    changed.SetText("Stop");
    play = "Jouer";
    Label::RefreshAll();
    EXPECT_EQ(hidden.Text(), "Jouer");
    EXPECT_EQ(changed.Text(), "Stop");

    const ExpectedErrors errors;
    Screens::InstantiateText(R"(<Label text="#MISSING" style="unknown"/>)");
    EXPECT_TRUE(errors.Mention("MISSING") && errors.Mention("unknown"));
}

TEST_F(LabelTest, SurvivesAnyMarkup) {
    const std::vector<std::string> scraps{
        "<", ">", "</",   "size=",    "<size=0>", "<size=1e30>", "<size=nan>", "<color=#", "<u>",    "<nobr>", "\n",
        " ", "a", "\xff", "\xe0\xa4", "ि",        "ع",           "\u200d",     "\ufe0f",   "\uf8ff", "🥐"};
    Random::Seed(1);
    Label& label = Show("", {40, 30});
    for (int round = 0; round < 300; ++round) {
        std::string text;
        for (int i = 0; i < round % 12; ++i) text += Random::Pick(scraps);
        label.SetText(text);
        for (const Vertex& vertex : label.GetMesh().Vertices())
            ASSERT_TRUE(std::isfinite(vertex.position.Length())) << text;
    }
}

TEST_F(LabelTest, ATypewriterRevealsCharactersNotTags) {
    Label& label = Show("");
    Typewriter& typewriter = *label.GetNode()->AddComponent<Typewriter>();
    int finished = 0;
    typewriter.OnFinished.Subscribe(&label, [&] { ++finished; });
    typewriter.Type("<b>ab</b>cd", 0.1f);
    RunSeconds(0.25f);
    EXPECT_EQ(label.GetMesh().VertexCount(), 2 * 4);
    RunSeconds(0.25f);
    typewriter.Complete();
    EXPECT_EQ(label.GetMesh().VertexCount(), 4 * 4);
    EXPECT_EQ(finished, 1);
}

}  // namespace

/// The pixels of an "o" drawn with the widest outline, after the glyphs of `before` have gone into the page beside it.
std::vector<Color32> OutlinedGlyphBeside(std::string_view before, float size, Vec2 screen) {
    Stage stage;
    stage.SetScreenSize(screen);
    if (!before.empty()) {
        const Ref<Node> neighbour = Node::Create("Neighbour", stage.Root());
        neighbour->AddComponent<Label>()->SetText(before);
        neighbour->GetComponent<Label>()->GetMesh();
        neighbour->SetActive(false);
    }
    const Ref<Node> node = Node::Create("Outlined", stage.Root());
    node->SetSize({200, 200});
    Label& label = *node->AddComponent<Label>();
    TextStyle style = label.Style();
    style.size = size;
    style.outlineWidth = size;
    style.outlineColor = Color::White();
    label.SetStyle(style);
    label.SetText("o");
    const int pixels = int(200 * screen.x / Stage::kDesignSize.x);
    return Renderer::Capture(*stage.Root(), {-100, -100, 200, 200}, pixels, pixels).value().pixels;
}

TEST(GlyphPage, AnOutlineShowsNothingOfTheGlyphsBesideItInThePage) {
    // Small text reads furthest around each glyph; the page's first glyph has its edge where others have a gap.
    for (const float size : {9.f, 10.f, 12.f, 14.f, 18.f, 26.f, 60.f}) {
        for (const Vec2 screen : {Vec2{720, 1280}, Vec2{1080, 2400}, Vec2{1536, 2048}}) {
            const std::vector<Color32> alone = OutlinedGlyphBeside("", size, screen);
            for (const char* before : {"M", "█", "Wm"}) {
                const std::vector<Color32> beside = OutlinedGlyphBeside(before, size, screen);
                ASSERT_EQ(beside.size(), alone.size());
                int most = 0;
                for (size_t i = 0; i < alone.size(); ++i)
                    most = std::max({most, std::abs(alone[i].r - beside[i].r), std::abs(alone[i].a - beside[i].a)});
                EXPECT_EQ(most, 0) << before << " before an \"o\" of size " << size << " on " << screen.x << "x"
                                   << screen.y;
            }
        }
    }
}
