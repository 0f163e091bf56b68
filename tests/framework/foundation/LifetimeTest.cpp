#include "framework/foundation/nvSingleton.h"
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

    first->GetNode()->DestroyNow();
    EXPECT_EQ(g_hooks, "awake ready duplicate start destroy gone");
    EXPECT_FALSE(Manager::HasInstance() || Manager::OnDestroyed.HasSubscribers());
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
