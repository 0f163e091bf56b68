#include "framework/services/app/nvAppAutoUpdate.h"
#include "platform/AppInstallation.h"
#include "platform/Platform.h"
#include "support/StageTest.h"

namespace {

struct FakeInstallation : AppInstallation {
    void RequestUpdateInfo(std::function<void(const UpdateInfo&)> answer) override { answer({reachable, "code"}); }
    void StartImmediateUpdate() override { started = true; }
    void RelaunchAfterExit() override {}

    bool reachable = true;
    bool started = false;
};

using AppUpdate = StageTest;

TEST_F(AppUpdate, StartsOnlyWhenAskedForAndTheStoreAnswers) {
    struct Case {
        int mode;
        bool reachable, starts, stays;
    };
    for (const auto [mode, reachable, starts, stays] :
         {Case{0, true, false, false}, {1, true, true, true}, {2, false, false, false}, {3, true, false, true}}) {
        FakeInstallation& store = Platform::Replace<AppInstallation, FakeInstallation>();
        store.reachable = reachable;
        const Ref<nvAppAutoUpdate> update = Make<nvAppAutoUpdate>();
        update->OnResultAppAutoUpdate(mode);
        RunFrames();
        EXPECT_EQ(store.started, starts) << mode;
        EXPECT_EQ(update.Get() != nullptr, stays) << mode;
        if (update) update->GetNode()->DestroyNow();
    }
}

}  // namespace
