#pragma once

#include <functional>
#include <string>

class Json;

/// What an automated Android build needs (signing, version, output) and where its result is uploaded, with the state
/// of one build-and-upload run. The build tool itself is not part of the game; the game carries only this shape.
///
/// The two signing passwords are never part of the settings: they are read from the environment of the machine that
/// builds, so that no file that is kept or shipped holds them.
struct nvAutoBuildConfigSO {
    static constexpr const char* kKeystorePassVariable = "QUAYSIDE_KEYSTORE_PASS";
    static constexpr const char* kKeyaliasPassVariable = "QUAYSIDE_KEYALIAS_PASS";

    std::string KeystorePath;
    std::string KeyaliasName;
    int BundleVersionCode = 1;
    std::string BundleVersionName = "1.0.0";
    std::string OutputDirectory = "Builds/Android";
    std::string FileName = "MyGame";
    /// Paths on the framework server (the setting "server.url" gives its address).
    std::string RivetkitServer = "rivetkit/apk_upload.php";
    std::string RivetkitAppID;
    bool IsRivetkitUpload = false;
    std::string GoogleDriveFolderID;
    std::string GoogleDriveFileID;
    std::string GoogleDriveServer = "rivetkit/apk_googleapi.php";
    std::string GoogleDriveSessionServer = "rivetkit/apk_gdrive_session.php";
    bool IsGoogleDriveUpload = false;
    std::string APKKey, AABKey;
    std::string SigningText;
    int SelectedDeviceIndex = 0;
    int DebugSymbolsLevel = 0;

    // The run in hand.
    std::string BuildResult;
    float startTime = 0;
    std::function<void(const std::string&)> onResult;

    /// Empty when the variable is not set.
    static std::string KeystorePass();
    static std::string KeyaliasPass();

    /// The settings that are kept, as JSON; the passwords are not among them, whatever a file held.
    static nvAutoBuildConfigSO FromJson(const Json& json);
    Json ToJson() const;
    /// A server path joined to the framework server's address.
    static std::string Address(const std::string& path);
};

/// The framework server's answer to an upload.
struct ApkResponse {
    std::string result, fileID;
    static ApkResponse FromJson(const Json& json);
};

/// The relay's answer to a request for a resumable Drive upload.
struct ApkSessionResponse {
    std::string result, uploadUrl, fileID, msg;
    static ApkSessionResponse FromJson(const Json& json);
};

struct DriveFileResponse {
    std::string id;
    static DriveFileResponse FromJson(const Json& json);
};
