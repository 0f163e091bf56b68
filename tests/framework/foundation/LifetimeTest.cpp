#include <tuple>

#include "framework/foundation/nvSingleton.h"
#include "framework/foundation/pools/zLnkHash.h"
#include "framework/foundation/pools/zObjectPool.h"
#include "support/StageTest.h"

namespace {

std::string g_hooks;

class Manager : public nvSingleton<Manager> {
    void OnSingletonAwake() override { g_hooks += "awake "; }
    void OnSingletonReady() override { g_hooks += "ready "; }
    void OnSingletonDestroy() override { g_hooks += "destroy "; }
    void OnDuplicateInstance(Manager*) override { g_hooks += "duplicate "; }
    void Start() override { g_hooks += "start "; }
};

using Singleton = StageTest;

}  // namespace

TEST_F(Singleton, TheFirstOutlivesScenesAndLaterCopies) {
    g_hooks.clear();
    EXPECT_FALSE(Manager::GetOrLoad("NoSuchScreen"));
    const Ref<Manager> first = Manager::GetOrCreate();
    Manager::OnDestroyed.Subscribe(stage.Root(), [] { g_hooks += "gone"; });
    const Ref<Manager> second = Make<Manager>();
    RunFrames();
    EXPECT_FALSE(second);
    stage.ClearScene();
    ASSERT_TRUE(first);
    EXPECT_EQ(Manager::inst(), first);
    Ref<Manager> found;
    EXPECT_TRUE(Manager::TryGet(found) && found == first);

    first->GetNode()->DestroyNow();
    EXPECT_EQ(g_hooks, "awake ready duplicate start destroy gone");
    EXPECT_FALSE(Manager::HasInstance() || Manager::OnDestroyed.HasSubscribers());
    EXPECT_FALSE(Manager::TryGet(found) || found);
    EXPECT_FALSE(Make<Manager>(Node::Create("Scene"))->IsPersistent());
}

TEST(ListPool, ReusesListsEmptiedAndRefusesASecondRelease) {
    const auto list = zListPool<int>::Get();
    list->assign(3, 1);
    zListPool<int>::Release(list);
    const ExpectedErrors errors;
    zListPool<int>::Release(list);
    EXPECT_TRUE(errors.Mention("already released"));
    EXPECT_EQ(zListPool<int>::Get(), list);
    EXPECT_TRUE(list->empty());
    EXPECT_NE(zListPool<int>::Get(), list);
}

TEST(ObjectPool, CountsWhatItMadeAndHandsBackTheLastReleased) {
    int got = 0, released = 0;
    zObjectPool<int> pool([&](int&) { ++got; }, [&](int&) { ++released; });
    const auto first = pool.Get();
    EXPECT_EQ(std::tuple(pool.countAll(), pool.countActive(), pool.countInactive()), std::tuple(1, 1, 0));
    pool.Release(first);
    EXPECT_EQ(std::tuple(pool.countAll(), pool.countActive(), pool.countInactive()), std::tuple(1, 0, 1));
    EXPECT_EQ(pool.Get(), first);
    EXPECT_NE(pool.Get(), first);
    EXPECT_EQ(std::tuple(pool.countAll(), got, released), std::tuple(2, 3, 1));
}

TEST(NameTable, KeepsItsFirstBucketsAndFindsOnlyWhatWasAdded) {
    zLnkHash<int> table;
    EXPECT_FALSE(table.isName("a"));
    EXPECT_THROW(table.find("a"), std::out_of_range);
    table.init(13);
    for (int number = 0; number < 40; ++number) table.add("sprite_" + std::to_string(number), number);
    table.init(2);
    EXPECT_EQ(table.BucketCount(), 13);
    EXPECT_EQ(table.find("sprite_37"), 37);
    EXPECT_FALSE(table.isName("sprite_40"));
    EXPECT_THROW(table.add("sprite_3", 0), std::invalid_argument);
}
