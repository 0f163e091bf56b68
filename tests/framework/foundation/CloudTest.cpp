#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "engine/io/SystemClock.h"
#include "framework/foundation/cloud/nvCloud.h"
#include "framework/foundation/files/nvStorage.h"
#include "support/StageTest.h"

namespace {

struct Cloud : StageTest {
    void SignIn() {
        cloud = nvCloudStorageMng::GetOrCreate();
        const auto hear = [this](const std::string& result, const std::string&) { heard = result; };
        cloud->OnSaveResult.Subscribe(cloud, hear);
        cloud->OnLoadResult.Subscribe(cloud, hear);
        RunFrames(4);
    }

    std::string Save(const std::string& content, const std::string& name = "UserSave") {
        cloud->Save(name, content);
        return Answer();
    }

    std::string Load() {
        cloud->Load("UserSave");
        return Answer();
    }

    std::string Answer() {
        heard = "silence";
        RunFrames();
        return heard;
    }

    Ref<nvCloud> cloud;
    std::string heard;
};

}  // namespace

TEST_F(Cloud, OutlastsAWipedInstallation) {
    SignIn();
    EXPECT_EQ(Load(), "");
    EXPECT_EQ(Save("{\"lv\": \"é\"}"), "OK");
    Files::DeleteFolder(Paths::Data());
    EXPECT_EQ(Load(), "{\"lv\": \"é\"}");
    EXPECT_EQ(Save("text", "../escaped"), "FAIL");
}

TEST_F(Cloud, ThisMorningBeatsYesterdayEvening) {
    const TemporaryFolder phone, tablet;
    SignIn();
    const auto saveOn = [&](const TemporaryFolder& device, DateTime time, const char* content) {
        Settings::Set("standins.cloud.folder", device.Path().string());
        SystemClock::UseManual(time);
        Save(content);
    };
    saveOn(phone, DateTime(2027, 1, 5, 8), "morning");
    saveOn(tablet, DateTime(2027, 1, 4, 22), "evening");
    nvFile::CopyDirectory(phone.Path(), tablet.Path());
    EXPECT_EQ(Load(), "morning");
}

TEST_F(Cloud, ReportsEachFailure) {
    Settings::Set("standins.cloud.failAt", "signIn");
    SignIn();
    EXPECT_EQ(Save("text"), "silence");
    Settings::Set("standins.cloud.failAt", "");
    cloud->Login();
    RunFrames();

    struct Case {
        const char *step, *saved, *loaded;
    };
    for (const auto [step, saved, loaded] :
         {Case{"open", "FAIL", "FAIL"}, {"read", "OK", "LOADFAIL"}, {"commit", "FAIL", "read"}}) {
        Settings::Set("standins.cloud.failAt", step);
        EXPECT_EQ(Save(step), saved);
        EXPECT_EQ(Load(), loaded);
    }
}
