#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "driver/Driver.h"
#include "engine/io/Assets.h"
#include "engine/io/Paths.h"
#include "engine/scene/Screens.h"

// The loader logs an error for an unknown component, field, handler, sprite or text key, and for an unbound reference.
TEST(Screens, EveryFileLoadsWithoutAFault) {
    const Driver driver({.launch = {.firstScene = ""}});
    ASSERT_FALSE(Screens::Names().empty());
    for (const std::string& name : Screens::Names()) {
        const Ref<Node> screen = Screens::InstantiateInactive(name);
        ASSERT_TRUE(screen) << name;
        screen->DestroyNow();
    }
}

// A screen that the game builds once and keeps lets go of what its file expanded to: a later build expands it anew.
TEST(Screens, AScreenBuiltOnceIsBuiltTheSameAgain) {
    const Driver driver({.launch = {.firstScene = ""}});
    const auto describe = [](Node& root) {
        std::string text;
        const std::function<void(Node&)> walk = [&](Node& node) {
            text += node.Path() + " " + std::to_string(node.Components().size()) + "\n";
            for (Node* child : node.Children()) walk(*child);
        };
        walk(root);
        return text;
    };
    for (const char* name : {"DiamondShop", "Book"}) {
        const Ref<Node> once = Screens::InstantiateOnce(name);
        ASSERT_TRUE(once) << name;
        EXPECT_FALSE(once->ActiveSelf());
        const std::string first = describe(*once);
        once->DestroyNow();
        const Ref<Node> again = Screens::InstantiateOnce(name);
        ASSERT_TRUE(again) << name;
        EXPECT_EQ(describe(*again), first) << name;
        const Ref<Node> kept = Screens::InstantiateInactive(name);
        EXPECT_EQ(describe(*kept), first) << name;
        again->DestroyNow();
        kept->DestroyNow();
    }
}

// Sounds are looked up only when they play, so a misspelt one is silent without a word.
TEST(Screens, NameOnlySoundsThatExist) {
    const std::regex named(R"re(\b\w*[sS]ound="([^"{}@$]+)")re");
    for (const auto& file : std::filesystem::recursive_directory_iterator(Paths::Content() / "screens")) {
        if (!file.is_regular_file() || file.path().extension() != ".xml") continue;
        std::stringstream text;
        text << std::ifstream(file.path()).rdbuf();
        const std::string xml = text.str();
        for (auto match = std::sregex_iterator(xml.begin(), xml.end(), named); match != std::sregex_iterator(); ++match)
            EXPECT_TRUE(SoundClip::Find((*match)[1].str())) << file.path().filename() << ": " << (*match)[1];
    }
}
