#include "driver/LookRules.h"

#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"
#include "framework/services/language/nvLangMng.h"

namespace {

/// The rule and the last name of the node of each fault, parted by commas.
std::string FaultsOf(std::string_view xml) {
    const Ref<Node> screen = Screens::InstantiateText(xml);
    Stage::Current().Step(1.f / 60);
    std::vector<std::string> faults;
    for (const LookRules::Fault& fault : LookRules::Check()) {
        const std::string name = fault.path.substr(fault.path.rfind('/') + 1);
        faults.push_back(fault.rule + " " + name);
    }
    screen->DestroyNow();
    Stage::Current().Step(1.f / 60);
    return fmt::format("{}", fmt::join(faults, ", "));
}

struct Case {
    const char* about;
    const char* xml;
    const char* faults;
};

TEST(LookRules, FindWhatEachScreenMustNotShow) {
    const Driver driver({.launch = {.firstScene = ""}});
    const Case cases[] = {
        {"a button with its label, apart from a text",
         R"(<Node anchor="fill"><GreenButton text="Go" pos="0 -200"/><Label name="about" text="Hello" size="300 60"/></Node>)",
         ""},
        {"a text set small", R"(<Label name="small" fontSize="14" text="Hello" size="300 60"/>)", "text-size small"},
        {"a text that shrinks too far in its box",
         R"(<Label name="long" fontSize="26" wrap="false" text="A text that is far too long for its box" size="120 40"/>)",
         "text-size long, overflow long"},
        {"a text that wraps past its box at its least size",
         R"(<Label name="tall" fontSize="20" minSize="20" text="A text that wraps to far more lines than its box holds" size="140 40"/>)",
         "overflow tall"},
        {"a timer chip may be smaller", R"(<TimerChip name="timer"/>)", ""},
        {"timer chips side by side that run into each other",
         R"(<Node anchor="fill"><TimerChip name="one" icon=""/><TimerChip name="two" icon="" pos="66 0"/></Node>)",
         "overlap two"},
        {"timer chips side by side with room between them",
         R"(<Node anchor="fill"><TimerChip name="one" icon=""/><TimerChip name="two" icon="" pos="90 0"/></Node>)", ""},
        {"a text that runs off the screen", R"(<Label name="edge" text="Hello there" size="300 60" pos="-300 0"/>)",
         "cut edge"},
        {"a small button", R"(<SmallButton name="small" text="Go" size="150 48"/>)", "tap-size small"},
        {"a small button that takes taps round it", R"(<PlusButton name="plus"/>)", ""},
        {"a popup with its ribbon and its main action",
         R"(<Popup title="Hello" effect="false" close="false"><GreenButton text="Go"/></Popup>)", ""},
        {"a popup with nothing to do but close it",
         R"(<Popup title="Hello" effect="false" close="false"><Label text="Hello there" size="300 60"/></Popup>)",
         "popup-action frame"},
        {"a popup without its ribbon", R"(<Popup effect="false" close="false"><GreenButton text="Go"/></Popup>)",
         "popup-title frame"},
        {"two texts that overlap",
         R"(<Node anchor="fill"><Label name="one" text="Hello there" size="300 60"/><Label name="two" text="Good day" size="300 60" pos="40 8"/></Node>)",
         "overlap two"},
        {"a text that is meant to be over another",
         R"(<Node anchor="fill"><Label name="one" text="Hello there" size="300 60"/><Label name="two" text="Good day" size="300 60" pos="40 8"><DrawnOver/></Label></Node>)",
         ""},
        {"a dim between them",
         R"(<Node anchor="fill"><Label name="one" text="Hello there" size="300 60"/><Dim/><Label name="two" text="Good day" size="300 60" pos="40 8"/></Node>)",
         ""},
        {"a picture drawn over a text",
         R"(<Node anchor="fill"><Label name="one" text="Hello there" size="300 60"/><Image name="cover" size="200 60" pos="40 0" raycast="false"/></Node>)",
         "overlap cover"},
        {"a text that its sorting group lifts over the picture after it",
         R"(<Node anchor="fill"><SortingGroup/><Label name="one" text="Hello there" size="300 60"><SortingOverride local="true"/></Label><Image name="cover" size="200 60" pos="40 0" raycast="false"/></Node>)",
         ""},
        {"a text drawn after the picture by a row drawn backwards",
         R"(<Node anchor="fill"><DrawBackwards/><Label name="one" text="Hello there" size="300 60"/><Image name="cover" size="200 60" pos="40 0" raycast="false"/></Node>)",
         ""},
        {"a spotlight's dim between them",
         R"(<Node anchor="fill"><Label name="one" text="Hello there" size="300 60"/><Image size="100" sprite="round" pos="0 -300" raycast="false"><Mask inverse="true" showGraphic="false"/><Image size="5000" color="dim 0.55" raycast="false"/></Image><Label name="two" text="Good day" size="300 60" pos="40 8"/></Node>)",
         ""},
        {"a text that a view which scrolls carries off the screen",
         R"(<Image anchor="fill" color="white 0"><nvScrollRect content="@list" movement="clamped"/><Node id="list" anchor="fill"><Label name="edge" text="Hello there" size="300 60" pos="-300 0"/></Node></Image>)",
         ""},
        {"the same text twice in one place",
         R"(<Node anchor="fill"><Label name="one" text="Hello" size="300 60"/><Label name="one" text="Hello" size="300 60"/></Node>)",
         "doubled one"},
        {"texts that read wrong",
         R"(<Column><Label name="level" text="Lv.0"/><Label name="gauge" text="33/5"/><Label name="time" text="300 s less"/><Label name="days" text="2D 13:59"/><Label name="key" text="SHOP_TITLE"/></Column>)",
         "level-zero level, gauge-over gauge, unit-letter time, unit-letter days, raw-text key"},
        {"a Japanese line too narrow to keep its last letter company",
         R"(<Label name="broken" fontSize="32" minSize="32" size="70 110" text="あいう"/>)", "lone-letter broken"},
        {"a lone letter ending the first of two paragraphs",
         R"(<Label name="broken" fontSize="32" minSize="32" size="70 160" text="あいう&lt;br&gt;かき"/>)",
         "lone-letter broken"},
        {"two kana torn off the end of a Japanese word",
         R"(<Label name="broken" fontSize="32" minSize="32" size="140 110" text="目のごほうび"/>)",
         "lone-letter broken"},
        {"two letters of Chinese, or a whole word in hiragana after katakana, that end a paragraph",
         R"(<Column><Label name="kept" fontSize="32" minSize="32" size="75 110" text="合成升级"/><Label name="word" fontSize="32" minSize="32" size="140 110" text="カプセルです"/></Column>)",
         ""},
        {"Japanese lines that end well, and a lone Latin letter",
         R"(<Column><Label name="kept" fontSize="32" minSize="32" size="200 90" text="おしゃべりしよう"/><Label name="latin" fontSize="32" minSize="32" size="80 90" text="Take a"/></Column>)",
         ""},
        {"a word in katakana too long for its line, split over two",
         R"(<Label name="split" fontSize="32" minSize="32" size="100 110" text="パーティー"/>)", "torn-word split"},
        {"three hiragana or more torn off the end of a Japanese word",
         R"(<Label name="torn" fontSize="32" minSize="32" size="165 110" text="目をあつめましょう"/>)",
         "torn-word torn"},
        {"a paragraph that ends in one word alone, its box too narrow for the word before beside it",
         R"(<Label name="alone" fontSize="32" minSize="32" size="230 110" text="A very long translation"/>)",
         "lone-word alone"},
        {"a word alone on each line, a word that the writer put alone, and one after a word joined by a hyphen",
         R"(<Column><Label name="each" fontSize="32" minSize="32" size="110 110" text="Spin again"/>)"
         R"(<Label name="written" fontSize="32" minSize="32" size="400 110" text="Spin again&lt;br&gt;now"/>)"
         R"(<Label name="joined" fontSize="32" minSize="32" size="200 110" text="Well-known harbour"/></Column>)",
         ""},
        {"katakana words parted where the writer or a middle dot parts them, and a line all of hiragana",
         R"(<Column><Label name="dot" fontSize="32" minSize="32" size="140 110" text="ケーキ・カフェ"/>)"
         R"(<Label name="written" fontSize="32" minSize="32" size="200 110" text="カフェ&lt;br&gt;カプセル"/>)"
         R"(<Label name="all" fontSize="32" minSize="32" size="140 110" text="カプセルをあけましょう"/></Column>)",
         ""},
        {"ids that end in a letter",
         R"(<Column><Label name="tag" text="CSID: 6960000D"/><Label name="hex" text="CSID: 69A0F00D"/></Column>)", ""},
    };
    for (const Case& test : cases) EXPECT_EQ(FaultsOf(test.xml), test.faults) << test.about;
}

/// The rule and the last name of each fault, a moment into a label's pop from a tenth of its size.
std::string FaultsWhilePopping(int loops, float seconds, bool inSequence = false) {
    const Ref<Node> screen = Screens::InstantiateText(
        R"(<Node anchor="fill"><Node name="pop"><Label name="popping" text="Hello" size="300 60"/></Node></Node>)");
    Node* pop = screen->Find("pop");
    pop->SetScale(0.1f);
    const Tween scale = Tween::Scale(pop, 0.15f, 1).SetLoops(loops, LoopType::Yoyo);
    if (inSequence) Tween::Sequence(pop).AppendInterval(0.1f).Append(scale).AppendInterval(0.1f);
    Stage::Current().Step(1.f / 60);
    Stage::Current().Step(seconds);
    std::vector<std::string> faults;
    for (const LookRules::Fault& fault : LookRules::Check())
        faults.push_back(fault.rule + " " + fault.path.substr(fault.path.rfind('/') + 1));
    screen->DestroyNow();
    Stage::Current().Step(1.f / 60);
    return fmt::format("{}", fmt::join(faults, ", "));
}

TEST(LookRules, WaitForWhatIsStillOnItsWayIn) {
    const Driver driver({.launch = {.firstScene = ""}});
    EXPECT_EQ(FaultsWhilePopping(1, 0.5f), "") << "halfway through its pop";
    EXPECT_EQ(FaultsWhilePopping(1, 2), "text-size popping") << "come to rest small";
    EXPECT_EQ(FaultsWhilePopping(Tween::Forever, 2), "text-size popping") << "a pulse that never ends";
    EXPECT_EQ(FaultsWhilePopping(1, 0.5f, true), "") << "a pop that is one step of a sequence";
    EXPECT_EQ(FaultsWhilePopping(1, 2, true), "text-size popping") << "the sequence over";
}

/// The faults a moment into a move of `what` (a picture or a text) onto a text, over `seconds` of 0.5.
std::string FaultsWhileMovingOnto(std::string_view what, float seconds) {
    const Ref<Node> screen = Screens::InstantiateText(
        fmt::format(R"(<Node anchor="fill"><Label name="under" text="Hello there" size="300 60"/>{}</Node>)", what));
    Node* mover = screen->Find("mover");
    mover->SetLocalPosition({0, -400});
    Tween::LocalMove(mover, {40, 0}, 0.5f);
    Stage::Current().Step(1.f / 60);
    Stage::Current().Step(seconds);
    std::vector<std::string> faults;
    for (const LookRules::Fault& fault : LookRules::Check())
        faults.push_back(fault.rule + " " + fault.path.substr(fault.path.rfind('/') + 1));
    screen->DestroyNow();
    Stage::Current().Step(1.f / 60);
    return fmt::format("{}", fmt::join(faults, ", "));
}

TEST(LookRules, LetAPictureOnItsWayPassOverATextButNotAText) {
    const Driver driver({.launch = {.firstScene = ""}});
    constexpr std::string_view picture = R"(<Image name="mover" size="200 60" raycast="false"/>)";
    constexpr std::string_view text = R"(<Label name="mover" text="Good day" size="300 60"/>)";
    EXPECT_EQ(FaultsWhileMovingOnto(picture, 0.45f), "") << "a picture nearly there";
    EXPECT_EQ(FaultsWhileMovingOnto(picture, 2), "overlap mover") << "a picture come to rest over the text";
    EXPECT_EQ(FaultsWhileMovingOnto(text, 0.45f), "overlap mover") << "a text on its way over another";
}

TEST(LookRules, FindEnglishLeftInAnotherLanguage) {
    const Driver driver({.launch = {.language = "German", .firstScene = ""}});
    EXPECT_EQ(
        FaultsOf(
            R"(<Column><Label name="left" text="Sell this piece?"/><Label name="own" text="Einsammeln"/></Column>)"),
        "english left");
}

TEST(LookRules, FindAShortEnglishWordThatStandsAlone) {
    const Driver driver({.launch = {.language = "Korean", .firstScene = ""}});
    EXPECT_EQ(FaultsOf(R"(<Column><Label name="badge" text="NEW"/><Label name="own" text="신규"/>)"
                       R"(<Label name="level" text="Lv 5"/></Column>)"),
              "english badge");
}

TEST(LookRules, FindLevelZeroInTheLanguagesOwnForm) {
    const Driver driver({.launch = {.language = "Russian", .firstScene = ""}});
    const std::string zero = nvLangMng::LevelText(0), ten = nvLangMng::LevelText(10);
    EXPECT_EQ(FaultsOf(fmt::format(
                  R"(<Column><Label name="badge" text="{}"/><Label name="row" text="Лиза, {}"/></Column>)", zero, ten)),
              "level-zero badge");
}

}  // namespace
