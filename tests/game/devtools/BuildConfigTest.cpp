#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/core/Json.h"
#include "game/devtools/nvAutoBuildConfigSO.h"

namespace {

TEST(BuildConfig, TheSigningPasswordsComeFromTheEnvironmentAndAreNeverWrittenOut) {
    ::setenv(nvAutoBuildConfigSO::kKeystorePassVariable, "store-secret", 1);
    ::setenv(nvAutoBuildConfigSO::kKeyaliasPassVariable, "alias-secret", 1);
    const nvAutoBuildConfigSO config = nvAutoBuildConfigSO::FromJson(
        Json::Parse(R"({"KeystorePass": "from-a-file", "KeyaliasPass": "from-a-file", "FileName": "Quay"})"));
    EXPECT_EQ(nvAutoBuildConfigSO::KeystorePass(), "store-secret");
    EXPECT_EQ(nvAutoBuildConfigSO::KeyaliasPass(), "alias-secret");
    const std::string written = config.ToJson().ToString();
    EXPECT_EQ(written.find("secret"), std::string::npos);
    EXPECT_EQ(written.find("from-a-file"), std::string::npos);
    EXPECT_EQ(written.find("Pass"), std::string::npos);
    EXPECT_EQ(config.FileName, "Quay");
    ::unsetenv(nvAutoBuildConfigSO::kKeystorePassVariable);
    EXPECT_EQ(nvAutoBuildConfigSO::KeystorePass(), "");
    ::unsetenv(nvAutoBuildConfigSO::kKeyaliasPassVariable);
}

TEST(BuildConfig, DefaultsAndTheReplyRecords) {
    const nvAutoBuildConfigSO config;
    EXPECT_EQ(config.BundleVersionCode, 1);
    EXPECT_EQ(config.BundleVersionName, "1.0.0");
    EXPECT_EQ(config.OutputDirectory, "Builds/Android");
    EXPECT_EQ(config.RivetkitServer, "rivetkit/apk_upload.php");
    EXPECT_FALSE(config.IsRivetkitUpload || config.IsGoogleDriveUpload);
    const auto round = nvAutoBuildConfigSO::FromJson(config.ToJson());
    EXPECT_EQ(round.ToJson(), config.ToJson());

    const auto session = ApkSessionResponse::FromJson(
        Json::Parse(R"({"result": "OK", "uploadUrl": "http://x/up", "fileID": "f1", "msg": "fine"})"));
    EXPECT_EQ(session.uploadUrl, "http://x/up");
    EXPECT_EQ(ApkResponse::FromJson(Json::Parse(R"({"result": "OK", "fileID": "f2"})")).fileID, "f2");
    EXPECT_EQ(DriveFileResponse::FromJson(Json::Parse(R"({"id": "d"})")).id, "d");
}

}  // namespace
