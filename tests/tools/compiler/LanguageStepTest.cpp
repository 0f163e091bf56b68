#include <gmock/gmock.h>
#include <unistd.h>

#include "compiler/Build.h"
#include "engine/core/Strings.h"

using namespace content;
using testing::HasSubstr;

namespace {

TEST(LanguageStep, MergesFeaturesAndChecksTranslations) {
    const auto root = std::filesystem::path(testing::TempDir()) / ("languages-" + std::to_string(getpid()));
    WriteFile(root / "in/languages/English/a.txt", "# a=note\nHINT={0} of {1:n0}\\nleft\nOK=OK\n");
    WriteFile(root / "in/languages/English/b.txt", "OK=OK\nHINT=other\nno sign\n");
    WriteFile(root / "in/languages/Hindi/a.txt", "OK=कीर्ति\nHINT={0}\nEXTRA=x\n");
    Build build(root / "in", root / "out");
    build.RunSteps();

    std::vector<std::string> errors = build.Errors();
    std::erase_if(errors, [](const std::string& error) { return !Strings::Contains(error, "languages/"); });
    EXPECT_THAT(errors, testing::UnorderedElementsAre(HasSubstr("English/b.txt:2"), HasSubstr("English/b.txt:3"),
                                                      HasSubstr("Hindi/a.txt:2"), HasSubstr("Hindi/a.txt:3")));
    EXPECT_EQ(ReadFile(root / "out/Language/English.txt"), "#\n+HINT={0} of {1:n0}\\nleft\nOK=OK\n");
    EXPECT_THAT(ReadFile(root / "out/HindiShaping.txt"), HasSubstr("\nकीर्ति\t"));
    std::filesystem::remove_all(root);
}

TEST(LanguageStep, RefusesTranslationsWhoseTagsDiffer) {
    const auto root = std::filesystem::path(testing::TempDir()) / ("language-tags-" + std::to_string(getpid()));
    WriteFile(root / "in/languages/English/a.txt",
              "LINK=Read our <link=policy><color=#2A80BD><u>policy</u></color></link>.\\nThanks.\n"
              "QUIET=<size=80%>Shh.</size> Hello <3\n");
    // Kept: the tags in another order and case, other line breaks, a colour's short form, a "<" that is no tag.
    // Refused: a renamed link, a lost closing tag, another colour, a tag that English lacks.
    WriteFile(root / "in/languages/French/a.txt",
              "LINK=<u><LINK=\"policy\"><#2A80BD>Notre charte</color></link></u><br>Merci.\n"
              "QUIET=<size=80%>Chut.</size>\\nBonjour\n");
    WriteFile(root / "in/languages/German/a.txt",
              "LINK=Lies <link=richtlinie><color=#2a80bd><u>sie</u></color></link>.\n"
              "QUIET=<size=80%>Psst. Hallo\n");
    WriteFile(root / "in/languages/Korean/a.txt",
              "LINK=<link=policy><color=#f00><u>정책</u></color></link>\n"
              "QUIET=<b><size=80%>쉿.</size></b>\n");
    Build build(root / "in", root / "out");
    build.RunSteps();

    std::vector<std::string> errors = build.Errors();
    std::erase_if(errors, [](const std::string& error) { return !Strings::Contains(error, "languages/"); });
    EXPECT_THAT(errors, testing::UnorderedElementsAre(
                            AllOf(HasSubstr("German/a.txt:1"), HasSubstr("LINK has other tags than in English")),
                            HasSubstr("German/a.txt:2"), HasSubstr("Korean/a.txt:1"), HasSubstr("Korean/a.txt:2")));
    std::filesystem::remove_all(root);
}

TEST(LanguageStep, RefusesEnglishLeftInATranslation) {
    const auto root = std::filesystem::path(testing::TempDir()) / ("language-english-" + std::to_string(getpid()));
    WriteFile(root / "in/languages/English/a.txt",
              "SELL=Sell this piece?\nNEW=New!\nFERRY=Sail the new ferry in Ferry Run.\nCODE=Support code: {0}\n"
              "GIFT=A gift for you\nHAT=He has a hat for every weather.\n");
    // Kept: names, codes and words that the language shares with English ("ferry", "code"), and its own small words
    // that English also writes ("was" in German, "do" in Portuguese). Refused: a half-translated line, a badge left
    // in English, English words in a language not written in Latin letters.
    WriteFile(root / "in/languages/French/a.txt",
              "SELL=Vendre this piece ?\nNEW=Nouveau !\nFERRY=Pilote le ferry dans Ferry Run.\n"
              "CODE=Code d'assistance : {0}\n");
    WriteFile(root / "in/languages/German/a.txt", "HAT=Er hat für jedes Wetter einen Hut, was es auch sei.\n");
    WriteFile(root / "in/languages/Portuguese/a.txt", "GIFT=Um presente do porto para você\n");
    WriteFile(root / "in/languages/Japanese/a.txt",
              "NEW=NEW！\nFERRY=新作ゲーム『Ferry Run』で遊ぼう。\nCODE=VIPサポートコード：{0}\n");
    WriteFile(root / "in/languages/Russian/a.txt", "SELL=Продать?\nGIFT=Подарок for you\n");
    Build build(root / "in", root / "out");
    build.RunSteps();

    std::vector<std::string> errors = build.Errors();
    std::erase_if(errors, [](const std::string& error) { return !Strings::Contains(error, "languages/"); });
    EXPECT_THAT(errors, testing::UnorderedElementsAre(
                            AllOf(HasSubstr("French/a.txt:1"), HasSubstr("SELL has English left in it: this")),
                            AllOf(HasSubstr("Japanese/a.txt:1"), HasSubstr("NEW")),
                            AllOf(HasSubstr("Russian/a.txt:2"), HasSubstr("for, you"))));
    std::filesystem::remove_all(root);
}

}  // namespace
