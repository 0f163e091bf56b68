#include "backend/LocalServer.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/text/FontAsset.h"
#include "engine/ui/Label.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/settings/LnkCfg.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "support/StageTest.h"

namespace {

class Languages : public StageTest {
protected:
    Languages() {
        Preferences::OpenInMemory();
        Paths::SetData(folder.Path() / "data");
        Http::SetDeterministic(true);
        Files::Write(folder.Path() / "app/English.txt", "#\nPLAY=Play\nSHOP=Shop");
        Files::Write(folder.Path() / "app/French.txt", "#\nPLAY=Jouer\nSHOP=Boutique");
    }
    ~Languages() override { Paths::SetData(m_data); }

    /// Starts a manager, in place of any earlier one.
    nvLangMng& Start(const std::string& language, const std::string& settings = R"(TestMode="false")",
                     const std::string& fonts = "") {
        if (nvLangMng::HasInstance()) nvLangMng::inst()->GetNode()->DestroyNow();
        Preferences::SetString("_Language", language);
        Screens::InstantiateText(fmt::format(R"(<nvLangMng SaveFolder="{}/app/" {}>{}</nvLangMng>)",
                                             folder.Path().string(), settings, fonts));
        return *nvLangMng::inst();
    }

    static std::string Texts() { return nvLangMng::GetText("PLAY") + " " + nvLangMng::GetText("SHOP"); }

    TemporaryFolder folder;

private:
    std::filesystem::path m_data = Paths::Data();
};

TEST(LanguageFiles, AreReadLineByLine) {
    nvLangMng::Table table;
    nvLangMng::ParseInto(table, "#\n# note\n=x\nA=old\r\nA= a=b \r\n+B=1\\n2\nC=1\\n2\n\n#D=d");
    EXPECT_EQ(table, (nvLangMng::Table{{"A", " a=b "}, {"B", "1\n2"}, {"C", "1\\n2"}, {"#D", "d"}}));
}

TEST(LinkFiles, HoldLinesAndBlocksPlainOrScrambled) {
    const std::string text = "x=1\n# z=2\ny ={!one\ntwo!}\n";
    for (const std::string& file : {text, "@" + nvBase64::EncodeCrypt(text)}) {
        LnkCfg settings;
        settings.Parse(file);
        EXPECT_EQ(settings.get("x") + settings.get("y ") + settings.get(" z"), "1one\ntwo");
    }
}

TEST_F(Languages, OneWithNoUsableFileFallsBackToEnglish) {
    Files::Write(folder.Path() / "app/German.txt", "NVL\x01 damaged");
    nvLangMng& manager = Start("French");
    for (const char* language : {"Dutch", "German", "../app/French"}) {
        manager.SetLanguage("French");
        EXPECT_EQ(Texts(), "Jouer Boutique");
        manager.SetLanguage(language);
        EXPECT_EQ(Texts(), "Play Shop") << language;
    }
    EXPECT_EQ(Start("Chinesetw").GetCurrentLanguage(), "Chinese_s");
}

TEST_F(Languages, ScreensFollowAChangeAlsoWhenHiddenMeanwhile) {
    nvLangMng& manager = Start("English");
    const Ref<Node> screen = Screens::InstantiateText(R"(
        <Node><nvLanguage/>
          <Label name="#PLAY"/><Label name="keyed" text="#SHOP"/>
          <Node name="logo"><nvLanguageImage/><Node name="logo_English"/><Node name="logo_French"/></Node>
        </Node>)");
    screen->SetActive(false);
    manager.SetLanguage("French");
    screen->SetActive(true);
    EXPECT_EQ(screen->Find("#PLAY")->GetComponent<Label>()->Text(), "Jouer");
    EXPECT_EQ(screen->Find("keyed")->GetComponent<Label>()->Text(), "Boutique");
    EXPECT_FALSE(screen->Find("logo/logo_English")->ActiveSelf());
    manager.SetLanguage("Thai");
    EXPECT_TRUE(screen->Find("logo/logo_English")->ActiveSelf());
}

TEST_F(Languages, ADownloadIsKeptAndNotFetchedTwice) {
    Files::Write(folder.Path() / "server/Language/French.txt", "#\nPLAY=Allons-y\n");
    Files::Write(folder.Path() / "server/Language/LangList.txt", "#\nFrench\n");
    const LocalServer server({.DataFolder = folder.Path() / "database", .ContentFolder = folder.Path() / "server"});
    const std::string online = "ServerUrl=\"" + server.Url() + "rivetkit\"";

    Start("French", online);
    EXPECT_EQ(Texts(), "Jouer Boutique");
    RunFrames(3);
    EXPECT_EQ(Texts(), "Allons-y Boutique");

    nvLangMng& manager = Start("French", online);
    EXPECT_EQ(Texts(), "Allons-y Boutique");
    RunFrames(3);
    std::string results;
    for (int attempt = 0; attempt < 2; ++attempt) {
        manager.RefreshLanguage([&](const std::string& result) { results += result + " "; });
        RunFrames(3);
        Files::DeleteFolder(Paths::Data());
    }
    manager.DownloadLanguages({"French"}, [&] { results += "packaged"; });
    RunFrames(3);
    EXPECT_EQ(results, "fail ok packaged");
    EXPECT_TRUE(Start("French").IsText("French"));
    EXPECT_EQ(Texts(), "Allons-y Shop");
}

TEST_F(Languages, AChangeIsAnnouncedOnlyOnceItsFontIsThere) {
    nvLangMng& manager = Start("English", R"(TestMode="false" LineHeight="150")", R"(
        <FontLocalization Language="Base" FontAsset="Quicksand"/>
        <FontLocalization Language="French" IsAddressable="true" Addressable="Noto Sans"/>
        <FontLocalization Language="French" FontAsset="Quicksand"/>)");
    int changes = 0;
    manager.OnChangeLanguage.Subscribe(&manager, [&] { ++changes; });
    manager.SetLanguage("French");
    EXPECT_EQ(changes, 0);
    RunFrames(2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(manager.GetBaseFont()->Fallbacks().at(0)->Families().at(0), "Noto Sans");
    EXPECT_EQ(manager.GetBaseFont()->Face().lineHeight, 150);
}

TEST_F(Languages, ALengthOfTimeIsWrittenInItsLargestWholeUnitAndTheLanguagesPlural) {
    Files::Write(folder.Path() / "app/Russian.txt",
                 "#\nTIME_SPAN_MINUTE={0} минута\nTIME_SPAN_MINUTES_FEW={0} минуты\nTIME_SPAN_MINUTES={0} минут\n"
                 "TIME_SPAN_HOURS={0} часов\nTIME_SPAN_SECONDS={0} секунд");
    Start("English");
    const std::pair<int64_t, const char*> english[] = {{300, "5 minutes"}, {60, "1 minute"},    {7200, "2 hours"},
                                                       {90, "90 seconds"}, {86400, "1 day"},    {1, "1 second"},
                                                       {0, "0 seconds"},   {-600, "0 seconds"}, {5400, "90 minutes"}};
    for (const auto& [seconds, text] : english) EXPECT_EQ(nvHourTimer::FormatSpan(seconds), text) << seconds;

    // A form the language lacks (here the few hours) falls back to its plain plural.
    Start("Russian");
    const std::pair<int64_t, const char*> russian[] = {{60, "1 минута"},  {120, "2 минуты"},   {300, "5 минут"},
                                                       {660, "11 минут"}, {1260, "21 минута"}, {1320, "22 минуты"},
                                                       {7200, "2 часов"}, {30, "30 секунд"}};
    for (const auto& [seconds, text] : russian) EXPECT_EQ(nvHourTimer::FormatSpan(seconds), text) << seconds;
}

}  // namespace
