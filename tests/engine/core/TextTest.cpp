#include <gmock/gmock.h>

#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Regex.h"
#include "engine/core/Strings.h"

using testing::ElementsAre;

TEST(Format, WritesNumbersByPattern) {
    struct Case {
        FormatArg value;
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {1234567, "n0", "1,234,567"},
        {-999, "n0", "-999"},
        {0, "n0", "0"},
        {999.5, "n0", "1,000"},
        {INT64_MIN, "n0", "-9,223,372,036,854,775,808"},
        {7, "D2", "07"},
        {-7, "D2", "-07"},
        {123, "00", "123"},
        {0, "00", "00"},
        {-1, "X", "FFFFFFFF"},
        {10, "x2", "0a"},
        {2.675, "F2", "2.68"},
        {0.05f, "F1", "0.1"},
        {-0.004, "F1", "0.0"},
        {1.5f, "0.##", "1.5"},
        {2.0, "0.##", "2"},
        {0.0049, "0.##", "0"},
        {9.999, "0.##", "10"},
        {0.5, "#.0", ".5"},
        {12.6, "0.", "13"},
        {1234.5, "#,##0.00", "1,234.50"},
        {0.256, "0%", "26%"},
        {0.1f, "", "0.1"},
        {100.0, "", "100"},
        {0.0001, "", "0.0001"},
        {1.5e-7, "", "1.5E-07"},
        {1e20, "", "1E+20"},
        {-0.0, "", "0"},
        {NAN, "F1", "NaN"},
        {true, "", "True"},
    };
    for (const auto& [value, pattern, text] : cases) EXPECT_EQ(ToText(value, pattern), text) << pattern;
}

// Grouped numbers are shown to the player in the language's own way; the rest stay as stored data needs them.
TEST(Format, GroupedNumbersFollowTheLanguage) {
    SetNumberSeparators({".", ","});
    EXPECT_EQ(Format("{0:n0} {1:n2} {2:#,##0.##} {3:P0}", 1234567, 1234.5, 2450.25, 0.5),
              "1.234.567 1.234,50 2.450,25 50 %");
    EXPECT_EQ(Format("{0:F2} {1:0.##} {2:D3} {3}", 1234.5, 2.25, 7, 1.5), "1234.50 2.25 007 1.5");
    SetNumberSeparators({});
    EXPECT_EQ(Format("{0:n2}", 1234.5), "1,234.50");
}

TEST(Format, FillsPlaceholdersAndLeavesMalformedOnes) {
    const std::pair<const char*, const char*> cases[] = {
        {"{1}_{0:00}", "tea_03"},           {"{{{0}}}", "{3}"},   {"[{0,3}|{1,-4}]", "[  3|tea ]"},
        {"{2} {x} {} {0", "{2} {x} {} {0"}, {"{ {0} }", "{ 3 }"}, {"{0,99999999}", "{0,99999999}"},
    };
    for (const auto& [format, text] : cases) EXPECT_EQ(Format(format, 3, "tea"), text);
    EXPECT_EQ(Format("{0:M/d} {0:HH:mm}", DateTime(2027, 1, 4, 9, 5)), "1/4 09:05");
}

TEST(Strings, SplitsAndReplaces) {
    EXPECT_THAT(Strings::Split(",a,,b,", ','), ElementsAre("", "a", "", "b", ""));
    EXPECT_THAT(Strings::Split("", ','), ElementsAre(""));
    EXPECT_THAT(Strings::SplitAny(",a;b,", ",;", Strings::Empties::Drop), ElementsAre("a", "b"));
    EXPECT_EQ(Strings::Replace("aaa", "aa", "a"), "aa");
    EXPECT_EQ(Strings::Replace("abc", "", "x"), "abc");
    EXPECT_EQ(Strings::Trim(" \t "), "");
}

TEST(Strings, CountsAndCutsByCharacter) {
    const std::string text = "é🥐한";
    EXPECT_EQ(Strings::CodePointCount(text), 3);
    EXPECT_EQ(Strings::Utf16Length(text), 4);
    EXPECT_EQ(Strings::Utf16Substring(text, 0, 2), "é");
    EXPECT_EQ(Strings::Utf16Substring(text, 1, 2), "🥐");
    EXPECT_EQ(Strings::FromUtf16(Strings::ToUtf16(text)), text);
    EXPECT_EQ(Strings::ToUpper("straße é"), "STRAßE É");
    EXPECT_EQ(Strings::ToUtf32("a\xE2\x82"), U"a\uFFFD");
    EXPECT_LT(Strings::Collate("a", "B"), 0);
}

TEST(Strings, ReadsNumbersStrictlyOrLeniently) {
    struct Case {
        const char* text;
        std::optional<int> strict;
        int lenient;
    };
    const Case cases[] = {{" +12 ", 12, 12}, {"-7", -7, -7},  {"2.5", {}, 2},        {"12px", {}, 12},
                          {"", {}, -1},      {"+-1", {}, -1}, {"2147483648", {}, -1}};
    for (const auto& [text, strict, lenient] : cases) {
        EXPECT_EQ(Strings::ParseInt(text), strict) << text;
        EXPECT_EQ(Strings::ToInt(text, -1), lenient) << text;
    }
}

TEST(Numbers, RoundsHalvesToEvenAndStopsAtTheEnds) {
    const std::pair<double, int> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {1e30, INT_MAX}, {-INFINITY, INT_MIN}, {NAN, 0}};
    for (const auto& [value, rounded] : cases) EXPECT_EQ(Numbers::RoundToInt(value), rounded) << value;
}

TEST(Regex, MatchesUnicodeTextAtByteOffsets) {
    const Regex digitsOutsideTags(R"((\d+)(?![^<>]*>))");
    EXPECT_EQ(digitsOutsideTags.Replace("<size=20>é3</size>/10", "[$1$$]"), "<size=20>é[3$]</size>/[10$]");
    EXPECT_EQ(Regex(R"(\p{Hangul}+)").Match("é 한글")->Offset, 3);
    EXPECT_THAT(Regex("(a)|(b)").Match("b")->Groups, ElementsAre("b", "", "b"));
    EXPECT_TRUE(Regex(Regex::Escape("A+(b)"), Regex::IgnoreCase).IsMatch("a+(B)"));
    EXPECT_FALSE(Regex::TryCompile("("));
    EXPECT_FALSE(Regex("^(a+)+$").IsMatch(std::string(64, 'a') + "!"));
}

TEST(OrderedMap, KeepsInsertionOrderAndCopiesApart) {
    auto map = std::make_unique<OrderedMap<std::string, int>>();
    for (const char* key : {"c", "a", "b", "a"}) ++(*map)[key];
    map->Remove("c");
    map->Set("c", 9);
    const OrderedMap<std::string, int> copy = *map;
    map.reset();
    EXPECT_THAT(copy.Keys(), ElementsAre("a", "b", "c"));
    EXPECT_EQ(copy.At("a"), 2);
}
