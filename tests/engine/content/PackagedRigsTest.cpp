#include <gtest/gtest.h>

#include "engine/animation/RigData.h"
#include "engine/io/Assets.h"
#include "engine/io/Paths.h"
#include "engine/render/Sprite.h"

namespace {

TEST(PackagedRigs, NameOnlySpritesAndSoundsThatExist) {
    for (const auto& file : std::filesystem::recursive_directory_iterator(Paths::Content() / "rigs")) {
        if (!file.is_regular_file()) continue;
        const auto rig = RigData::Find(file.path().stem().string());
        ASSERT_TRUE(rig) << file;
        for (const std::string& sprite : rig->Sprites()) EXPECT_TRUE(Sprite::Find(sprite)) << file << ": " << sprite;
        for (const auto& [name, animation] : rig->Animations())
            for (const auto& cue : animation.Cues)
                EXPECT_TRUE(!cue.Name.starts_with("SND") || SoundClip::Find(cue.Name.substr(4)))
                    << file << ": " << cue.Name;
    }
}

TEST(PackagedRigs, HaveTheAnimationsThatTheGamePlays) {
    const std::vector<std::string> guest = {"idle", "walk", "happy", "happy3_dance", "happy3_dance2", "happy3_dance3"};
    const std::map<std::string, std::vector<std::string>> played = {
        {"guest_man", guest},
        {"guest_girl", guest},
        {"pomi", guest},
        {"cat", {"jump", "catch", "run"}},
        {"dog", {"catch", "run"}},
        {"delivery", {"run"}},
        {"hand", {"hand_point"}},
        {"lucky", {"1nice", "2great", "3excellent", "4super"}},
        {"piece_light", {"get_item", "generator_orange_charge", "generator_violet_charge"}},
        {"reward_box", {"box_treasure_1_get", "box_treasure_1_open", "box_treasure_1_idle"}},
    };
    for (const auto& [rig, animations] : played)
        for (const std::string& animation : animations)
            EXPECT_TRUE(RigData::Find(rig)->FindAnimation(animation).Animation) << rig << ": " << animation;

    for (const char* name : {"manager_man", "manager_girl"})
        for (const RigSkin& skin : RigData::Find(name)->Skins())
            EXPECT_TRUE(skin.Name == "default" || RigData::Find(name)->FindAnimation(skin.Name + "_act").Animation)
                << skin.Name;
}

// A popup whose event never comes can never be closed.
TEST(PackagedRigs, RaiseTheEventsThatPopupsWaitFor) {
    for (const auto& [rig, event] : {std::pair{"gift", "gbend"}, {"capsule_machine", "cmend"}}) {
        const RigAnimation& play = RigData::Find(rig)->Animations().at("play");
        const auto cue = std::ranges::find(play.Cues, event, &RigAnimation::Cue::Name);
        ASSERT_NE(cue, play.Cues.end()) << rig;
        EXPECT_LE(cue->Time, play.Length);
    }
}

}  // namespace
