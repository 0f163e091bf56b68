#include <gtest/gtest.h>

#include <typeinfo>

#include "driver/Driver.h"
#include "engine/ui/Image.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_Info.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/rewards/CardAlbumCalls.h"

namespace {

using Arguments = std::vector<std::any>;

// The game reaches the album only through typed functions: each sends its call's name with the kinds of value that
// the album reads, and reads back only an answer of the kind that it expects.
TEST(CardAlbumCalls, SendTheirValuesTypedAndReadOnlyTheAnswersOfTheirKind) {
    Driver driver;
    driver.Run("skip-intro");
    nvUIEventCenter& centre = *nvUIEventCenter::inst();
    for (const std::string& name : uie_CardAlbum_Main::EXTERNAL_CALLS()) centre.RemoveCall("CardAlbum." + name);

    // Without the album's calls, each answers nothing.
    EXPECT_FALSE(CardAlbumCalls::IsCycleClosing());
    EXPECT_FALSE(CardAlbumCalls::CollectCardsRoutine(nullptr));
    EXPECT_EQ(CardAlbumCalls::GetJokerExpireTime("capack_joker"), 0);
    EXPECT_EQ(CardAlbumCalls::CheckJokerExpired(nullptr), "");

    std::vector<std::string> kinds;
    const auto record = [&](const Arguments& arguments) {
        kinds.clear();
        for (const std::any& argument : arguments) kinds.emplace_back(argument.type().name());
    };
    const auto names = [](std::initializer_list<const std::type_info*> types) {
        std::vector<std::string> list;
        for (const std::type_info* type : types) list.emplace_back(type->name());
        return list;
    };

    centre.AddCall("CardAlbum.OpenCardPackRoutine", [&](const Arguments& arguments) -> std::any {
        record(arguments);
        return CardAlbumCalls::Step([]() -> Routine { co_return; });
    });
    EXPECT_TRUE(CardAlbumCalls::OpenCardPackRoutine(nullptr, nullptr, nullptr, "capack_01", 2, "order", "9.1"));
    EXPECT_EQ(kinds, names({&typeid(Ref<Node>), &typeid(Ref<Node>), &typeid(Ref<Node>), &typeid(std::string),
                            &typeid(int), &typeid(std::string), &typeid(std::string)}));

    centre.AddCall("CardAlbum.CollectCardsAsync", [&](const Arguments& arguments) -> std::any {
        record(arguments);
        return true;
    });
    EXPECT_TRUE(CardAlbumCalls::CollectCardsAsync(nullptr, 3));
    EXPECT_EQ(kinds, names({&typeid(Ref<Node>), &typeid(float)}));

    // An answer of another kind reads as none.
    centre.AddCall("CardAlbum.GetJokerExpireTime", [](const Arguments&) -> std::any { return 99; });
    EXPECT_EQ(CardAlbumCalls::GetJokerExpireTime("capack_joker"), 0);
    centre.AddCall("CardAlbum.GetJokerExpireTime", [](const Arguments&) -> std::any { return int64_t{1} << 40; });
    EXPECT_EQ(CardAlbumCalls::GetJokerExpireTime("capack_joker"), int64_t{1} << 40);

    centre.AddCall("CardAlbum.OpenMiniAlbumCeremony", [&](const Arguments& arguments) -> std::any {
        record(arguments);
        return {};
    });
    CardAlbumCalls::OpenMiniAlbumCeremony(std::nullopt);
    EXPECT_EQ(kinds, names({&typeid(void)}));
    CardAlbumCalls::OpenMiniAlbumCeremony("mini_01");
    EXPECT_EQ(kinds, names({&typeid(std::string)}));

    centre.AddCall("CardAlbum.OnRewardQueueIdle", [&](const Arguments& arguments) -> std::any {
        record(arguments);
        std::any_cast<CardAlbumCalls::Action>(arguments.at(0))();
        return true;
    });
    bool resumed = false;
    EXPECT_TRUE(CardAlbumCalls::OnRewardQueueIdle([&] { resumed = true; }));
    EXPECT_TRUE(resumed);

    for (const char* call : {"OpenCardPackRoutine", "CollectCardsAsync", "GetJokerExpireTime", "OpenMiniAlbumCeremony",
                             "OnRewardQueueIdle"})
        centre.RemoveCall(std::string("CardAlbum.") + call);
}

}  // namespace
