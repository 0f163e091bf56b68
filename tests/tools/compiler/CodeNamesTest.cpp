#include <gmock/gmock.h>
#include <unistd.h>

#include "compiler/Build.h"
#include "compiler/CodeNames.h"
#include "engine/core/Strings.h"

using namespace content;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

namespace {

std::vector<std::string> Found(std::string_view code) {
    std::vector<std::string> names;
    for (const CodeName& name : FindCodeNames(code))
        names.push_back(fmt::format("{} {} {}", KindName(name.kind), name.name, name.line));
    return names;
}

TEST(CodeNames, AreTheLiteralsThatTheLookupsTake) {
    EXPECT_THAT(Found("Main::OpenUI(\"Shop\");\n"
                      "if (Main::GetUI<uiAlert>( \"Alert\")) IsUIVisible(\"Book\");\n"
                      "nvLangMng::GetText(\"SHOP_TITLE\", \"\"); GameSnd::Play(\"click\", 0.5f);\n"
                      "GameSnd::PlayMusic(\"music/Music.mp3\"); center->PlaySound(\"coin\");\n"
                      "nvUIEventRegister::Add({.EventName = \"Tea\", .Main = \"TeaMain\", .Button = \"TeaButton\"});\n"
                      "row.Int(\"price\") + row.Items(\"reward\");\n"),
                UnorderedElementsAre("screen Shop 1", "screen Alert 2", "screen Book 2", "text key SHOP_TITLE 3",
                                     "sound click 3", "music Music 4", "sound coin 4", "screen TeaMain 5",
                                     "screen TeaButton 5", "table column price 6", "table column reward 6"));
    // Names made at run time, handlers named in screens and other functions that end alike are not lookups.
    EXPECT_THAT(Found("OpenUI(name); OpenUI(\"Share\" + n); OnClickOpenUI(\"Shop\"); ReopenUI(\"Shop\");\n"
                      "RewardItems::PlaySoundLater(\"coin\"); row.Items(); Main::GetUI(\"\");"),
                testing::IsEmpty());
}

TEST(CodeNames, AMisspeltNameFailsTheBuildUnlessItsFeatureIsListedAsUnbuilt) {
    const auto root = std::filesystem::path(testing::TempDir()) / ("code-names-" + std::to_string(getpid()));
    WriteFile(root / "in/screens/Shop.xml", "<Node/>");
    WriteFile(root / "in/languages/English/shop.txt", "SHOP_TITLE=Shop\n");
    WriteFile(root / "in/sounds/ui.xml",
              R"(<sounds><sound name="click"><track voice="bell">C5</track></sound>)"
              R"(<sound name="UIEvent/Tea/pour"><track voice="bell">E5</track></sound></sounds>)");
    WriteFile(root / "in/unbuilt.txt",
              "# waiting\nscreen FreePass   the passes\nscreen Shop   the shop\n"
              "text key OLD_KEY   nothing\n");
    WriteFile(root / "src/game/Shop.cpp",
              "void Open() {\n"
              "    Main::OpenUI(\"Shop\"); Main::OpenUI(\"Shopp\");\n"
              "    nvLangMng::GetText(\"SHOP_TITEL\"); GameSnd::Play(\"clik\");\n"
              "    nvLangMng::GetText(\"SHOP_TITLE\"); GameSnd::Play(\"click\");\n"
              "    if (Main::GetUI(\"FreePass\")) Main::OpenUI(\"FreePass\");\n"
              "    main->PlaySound(\"pour\"); main->PlaySound(\"spill\");\n"
              "}\n");
    Build build(root / "in", root / "out");
    build.SetCodeFolders({root / "src"});
    build.RunSteps();

    std::vector<std::string> errors = build.Errors();
    std::erase_if(errors, [](const std::string& error) {
        return !error.starts_with("src/") && !Strings::Contains(error, "unbuilt.txt");
    });
    EXPECT_THAT(errors, UnorderedElementsAre(
                            "src/game/Shop.cpp:2: error: there is no screen \"Shopp\" in the content",
                            "src/game/Shop.cpp:3: error: there is no text key \"SHOP_TITEL\" in the content",
                            "src/game/Shop.cpp:3: error: there is no sound \"clik\" in the content",
                            // An event's main plays its own sounds by the last part of their names.
                            "src/game/Shop.cpp:6: error: there is no sound \"spill\" in the content",
                            HasSubstr("unbuilt.txt:3: error: the screen \"Shop\" is in the content now"),
                            HasSubstr("unbuilt.txt:4: error: no code uses the text key \"OLD_KEY\" any more")));
    // The game reads the list, to tell a feature that is not built from a name that is missing.
    EXPECT_EQ(ReadFile(root / "out/unbuilt.txt"),
              "screen\tFreePass\tthe passes\nscreen\tShop\tthe shop\ntext key\tOLD_KEY\tnothing\n");
    std::filesystem::remove_all(root);
}

TEST(CodeNames, TheListOfUnbuiltNamesRefusesALineWithNoFeature) {
    EXPECT_THROW(ReadUnbuilt("screen FreePass\n"), SourceError);
    EXPECT_THROW(ReadUnbuilt("widget FreePass the passes\n"), SourceError);
    const auto list = ReadUnbuilt("table column day7   the passes  # weekly\n");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, Kind::Column);
    EXPECT_EQ(list[0].name, "day7");
    EXPECT_EQ(list[0].feature, "the passes");
}

}  // namespace
