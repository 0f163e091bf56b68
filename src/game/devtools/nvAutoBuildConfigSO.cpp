#include "game/devtools/nvAutoBuildConfigSO.h"

#include <cstdlib>

#include "engine/core/Json.h"
#include "engine/io/Settings.h"

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string nvAutoBuildConfigSO::KeystorePass() {
    return Environment(kKeystorePassVariable);
}

std::string nvAutoBuildConfigSO::KeyaliasPass() {
    return Environment(kKeyaliasPassVariable);
}

std::string nvAutoBuildConfigSO::Address(const std::string& path) {
    std::string server = Settings::GetString("server.url");
    if (!server.empty() && !server.ends_with('/')) server += '/';
    return server + path;
}

nvAutoBuildConfigSO nvAutoBuildConfigSO::FromJson(const Json& json) {
    nvAutoBuildConfigSO config;
    const auto text = [&json](std::string_view key, std::string& field) {
        if (json.Has(key)) field = json[key].AsString();
    };
    const auto number = [&json](std::string_view key, int& field) { field = json[key].AsInt(field); };
    const auto flag = [&json](std::string_view key, bool& field) { field = json[key].AsBool(field); };
    text("KeystorePath", config.KeystorePath);
    text("KeyaliasName", config.KeyaliasName);
    number("BundleVersionCode", config.BundleVersionCode);
    text("BundleVersionName", config.BundleVersionName);
    text("OutputDirectory", config.OutputDirectory);
    text("FileName", config.FileName);
    text("RivetkitServer", config.RivetkitServer);
    text("RivetkitAppID", config.RivetkitAppID);
    flag("IsRivetkitUpload", config.IsRivetkitUpload);
    text("GoogleDriveFolderID", config.GoogleDriveFolderID);
    text("GoogleDriveFileID", config.GoogleDriveFileID);
    text("GoogleDriveServer", config.GoogleDriveServer);
    text("GoogleDriveSessionServer", config.GoogleDriveSessionServer);
    flag("IsGoogleDriveUpload", config.IsGoogleDriveUpload);
    text("APKKey", config.APKKey);
    text("AABKey", config.AABKey);
    text("SigningText", config.SigningText);
    number("SelectedDeviceIndex", config.SelectedDeviceIndex);
    number("DebugSymbolsLevel", config.DebugSymbolsLevel);
    return config;
}

Json nvAutoBuildConfigSO::ToJson() const {
    return Json::Object({{"KeystorePath", KeystorePath},
                         {"KeyaliasName", KeyaliasName},
                         {"BundleVersionCode", BundleVersionCode},
                         {"BundleVersionName", BundleVersionName},
                         {"OutputDirectory", OutputDirectory},
                         {"FileName", FileName},
                         {"RivetkitServer", RivetkitServer},
                         {"RivetkitAppID", RivetkitAppID},
                         {"IsRivetkitUpload", IsRivetkitUpload},
                         {"GoogleDriveFolderID", GoogleDriveFolderID},
                         {"GoogleDriveFileID", GoogleDriveFileID},
                         {"GoogleDriveServer", GoogleDriveServer},
                         {"GoogleDriveSessionServer", GoogleDriveSessionServer},
                         {"IsGoogleDriveUpload", IsGoogleDriveUpload},
                         {"APKKey", APKKey},
                         {"AABKey", AABKey},
                         {"SigningText", SigningText},
                         {"SelectedDeviceIndex", SelectedDeviceIndex},
                         {"DebugSymbolsLevel", DebugSymbolsLevel}});
}

ApkResponse ApkResponse::FromJson(const Json& json) {
    return {json["result"].AsString(), json["fileID"].AsString()};
}

ApkSessionResponse ApkSessionResponse::FromJson(const Json& json) {
    return {json["result"].AsString(), json["uploadUrl"].AsString(), json["fileID"].AsString(), json["msg"].AsString()};
}

DriveFileResponse DriveFileResponse::FromJson(const Json& json) {
    return {json["id"].AsString()};
}
