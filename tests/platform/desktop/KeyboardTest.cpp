#include <gtest/gtest.h>

#include "platform/HangulComposer.h"
#include "platform/desktop/DesktopKeyboard.h"

namespace {

/// Types the keys one by one, "\b" taking one back, and returns what was finished followed by what is being built.
std::string Compose(std::u32string_view keys, std::string* building = nullptr) {
    HangulComposer composer;
    std::string done;
    for (const char32_t key : keys) {
        if (key == U'\b') {
            composer.Erase();
        } else {
            done += composer.Type(key);
        }
    }
    if (building) *building = composer.Composing();
    return done + composer.Finish();
}

TEST(HangulComposer, BuildsSyllablesFromTheLettersTypedOneAtATime) {
    struct Case {
        std::u32string_view keys;
        std::string text;
    };
    const Case cases[] = {
        {U"ㅎㅏㄴㄱㅡㄹ", "한글"},
        {U"ㅇㅏㄴㄴㅕㅇㅎㅏㅅㅔㅇㅛ", "안녕하세요"},
        // A vowel after a last consonant takes it over; of a pair, it takes the second.
        {U"ㄱㅏㄴㅏ", "가나"},
        {U"ㄷㅏㄺㅇㅡㄴ", "닭은"},
        {U"ㅇㅣㄹㄱㅓ", "일거"},
        {U"ㅇㅣㄹㄱㄱㅓ", "읽거"},
        {U"ㅇㅓㅂㅅㅓ", "업서"},
        {U"ㅇㅓㅂㅅㅇㅓ", "없어"},
        // Double vowels, and a vowel that cannot join another.
        {U"ㄱㅗㅏ", "과"},
        {U"ㅇㅜㅔ", "웨"},
        {U"ㅇㅡㅣ", "의"},
        {U"ㄱㅏㅏ", "가ㅏ"},
        // Letters that begin no syllable, or end none, stand alone.
        {U"ㅋㅋㅋ", "ㅋㅋㅋ"},
        {U"ㅏㄱ", "ㅏㄱ"},
        {U"ㄸㅏㄸ", "따ㄸ"},
        // Anything else ends the syllable and passes through.
        {U"ㅎㅏ ㅎㅏ!", "하 하!"},
        {U"Hi ㅎㅣ", "Hi 히"},
    };
    for (const Case& c : cases) EXPECT_EQ(Compose(c.keys), c.text) << Compose(c.keys);
}

TEST(HangulComposer, TakesBackOneLetterAtATimeAndShowsWhatItBuilds) {
    std::string building;
    EXPECT_EQ(Compose(U"ㄷㅏㄺ", &building), "닭");
    EXPECT_EQ(building, "닭");
    EXPECT_EQ(Compose(U"ㄷㅏㄺ\b", &building), "달");
    EXPECT_EQ(Compose(U"ㄷㅏㄺ\b\b", &building), "다");
    EXPECT_EQ(Compose(U"ㄱㅗㅏ\b", &building), "고");
    EXPECT_EQ(Compose(U"ㄱㅗㅏ\b\b\b", &building), "");
    EXPECT_EQ(building, "");
    EXPECT_EQ(Compose(U"ㅎㅏㄴ\bㄹ", &building), "할");

    HangulComposer composer;
    EXPECT_FALSE(composer.Erase());  // nothing built: the field erases its own text
    EXPECT_EQ(composer.Type(U'ㅎ'), "");
    EXPECT_EQ(composer.Composing(), "ㅎ");
    EXPECT_EQ(composer.Type(U'ㅏ'), "");
    EXPECT_EQ(composer.Type(U'ㄴ'), "");
    EXPECT_EQ(composer.Composing(), "한");
    EXPECT_EQ(composer.Type(U'ㅏ'), "하");
    EXPECT_EQ(composer.Composing(), "나");
}

TEST(DesktopKeyboard, ShowsOnlyWhenItStandsInForAPhonesAndTellsItsChanges) {
    DesktopKeyboard keyboard;
    const Object listener;
    std::vector<std::string> told;
    keyboard.OnShown.Subscribe(&listener, [&] { told.push_back("shown"); });
    keyboard.OnHidden.Subscribe(&listener, [&] { told.push_back("hidden"); });
    keyboard.OnHeightChanged.Subscribe(&listener, [&](float height) { told.push_back(std::to_string(int(height))); });

    // A desktop types on its own keyboard: nothing shows, nothing covers the screen.
    keyboard.Open("Hi", {});
    EXPECT_FALSE(keyboard.IsVisible());
    EXPECT_EQ(keyboard.AreaHeight(), 0);
    EXPECT_EQ(keyboard.OpenedWith, "Hi");

    keyboard.OnScreen = true;
    keyboard.Height = 700;
    keyboard.Open("Hi", {});
    keyboard.Open("Hi", {});  // already shown: told once
    EXPECT_TRUE(keyboard.IsVisible());
    EXPECT_EQ(keyboard.AreaHeight(), 700);
    EXPECT_EQ(keyboard.WindowFrameGap(), 0);
    keyboard.Resize(760);
    keyboard.Dismiss();
    EXPECT_FALSE(keyboard.IsVisible());
    EXPECT_EQ(keyboard.AreaHeight(), 0);
    keyboard.Close();      // already gone
    keyboard.Resize(800);  // while hidden, it is only remembered
    EXPECT_EQ(told, (std::vector<std::string>{"shown", "760", "hidden"}));
}

}  // namespace
