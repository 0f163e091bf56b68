#include <gtest/gtest.h>

#include <typeinfo>

#include "driver/Driver.h"
#include "engine/scene/Stage.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_Jokers.h"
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

namespace {

template <class T>
int Showing() {
    int shown = 0;
    for (const Ref<T>& popup : Stage::Current().Root()->template GetComponentsInChildren<T>())
        shown += popup->isVisible();
    return shown;
}

// The album's calls answer false, nothing or empty for missing or mistyped arguments, and open nothing then.
TEST(CardAlbumCalls, RefuseMissingOrMistypedArguments) {
    Driver driver;
    driver.Run("skip-intro\nlevel 8\nwait 1\nstart-event CardAlbum");
    nvUIEventCenter& centre = *nvUIEventCenter::inst();
    const auto answer = [&](const char* call, const Arguments& arguments) {
        return centre.Call(std::string("CardAlbum.") + call, arguments);
    };
    const auto isFalse = [](const std::any& value) {
        return value.type() == typeid(bool) && !std::any_cast<bool>(value);
    };
    const std::function<void()> nothing = [] {};
    const std::string joker = "capack9_01";
    Node* anchor = Stage::Current().Root();
    const SpritePtr sprite;
    EXPECT_TRUE(isFalse(answer("OpenJokerFlow", {joker, anchor, sprite, nothing}))) << "four arguments";
    EXPECT_TRUE(isFalse(answer("OpenJokerFlow", {7, anchor, sprite, nothing, nothing}))) << "no pack";
    EXPECT_TRUE(isFalse(answer("OpenJokerFlow", {joker, std::string("x"), sprite, nothing, nothing}))) << "no anchor";
    EXPECT_EQ(Showing<uie_CardAlbum_JokerConfirm>(), 0) << "nothing opened";
    const std::any opened = answer("OpenJokerFlow", {joker, anchor, sprite, nothing, nothing});
    ASSERT_EQ(opened.type(), typeid(bool));
    EXPECT_TRUE(std::any_cast<bool>(opened)) << "five arguments open the offer";
    EXPECT_EQ(Showing<uie_CardAlbum_JokerConfirm>(), 1);
    EXPECT_TRUE(std::any_cast<bool>(answer("OpenJokerFlow", {joker, anchor, sprite, nothing, nothing})));
    EXPECT_EQ(Showing<uie_CardAlbum_JokerConfirm>(), 1) << "a second offer is not stacked on the first";
    EXPECT_TRUE(isFalse(answer("IsJokerCardPack", {})));
    EXPECT_TRUE(isFalse(answer("IsJokerCardPack", {7})));
    EXPECT_TRUE(isFalse(answer("OpenMiniAlbumCeremony", {})));
    EXPECT_TRUE(isFalse(answer("CollectCardsAsync", {})));
    const std::any type = answer("GetCardPackType", {7});
    ASSERT_EQ(type.type(), typeid(std::string));
    EXPECT_EQ(std::any_cast<std::string>(type), "");
    const std::any hide = answer("HideRecyclePointUI", {});
    ASSERT_EQ(hide.type(), typeid(bool));
    EXPECT_TRUE(std::any_cast<bool>(hide));
    EXPECT_TRUE(std::any_cast<bool>(answer("IsJokerCardPack", {std::string("capack9_01")})));
    EXPECT_TRUE(std::any_cast<bool>(answer("IsMorphCardPack", {std::string("ocapack5_01")})));
}

}  // namespace

namespace {

// A joker left unused for a day is settled through its notice: the notice shows what it is worth, and only its
// confirm takes the joker and pays its end reward, once.
TEST(CardAlbumJokers, AnExpiredJokerIsSettledThroughItsNotice) {
    Driver driver;
    driver.Run("skip-intro\nlevel 8\nwait 1\nstart-event CardAlbum\ngive capack9_01 1\nwait 1");
    nvUIEventCenter& centre = *nvUIEventCenter::inst();
    uie_CardAlbum_Main::m_bJokerSessionChecked = false;
    const auto jokers = [&] { return std::any_cast<int64_t>(centre.Call("CardAlbum.GetJokerExpireTime", {})); };
    ASSERT_GT(jokers(), 0) << "the joker waits in the reward box";
    driver.Run("away 90000");
    Node* anchor = Stage::Current().Root();
    EXPECT_EQ(std::any_cast<std::string>(centre.Call("CardAlbum.CheckJokerExpired", {anchor})), "");
    const auto notices = Stage::Current().Root()->GetComponentsInChildren<uie_CardAlbum_JokerExpired>();
    ASSERT_EQ(Showing<uie_CardAlbum_JokerExpired>(), 1) << "the notice shows";
    EXPECT_GT(jokers(), 0) << "the joker stays until the notice is confirmed";
    EXPECT_EQ(std::any_cast<std::string>(centre.Call("CardAlbum.CheckJokerExpired", {anchor})), "@retry")
        << "no second notice while one shows";
    for (const auto& notice : notices)
        if (notice->isVisible()) notice->OnClickOK();
    driver.Run("wait 1");
    EXPECT_EQ(jokers(), 0) << "settled";
    EXPECT_EQ(Showing<uie_CardAlbum_JokerExpired>(), 0);
}

}  // namespace
