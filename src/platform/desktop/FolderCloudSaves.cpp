#include "engine/core/Codecs.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "platform/CloudSaves.h"
#include "platform/Device.h"
#include "platform/Platform.h"

namespace fs = std::filesystem;

namespace {

/// Requests that wait for the next frame.
class CloudRequests : public StageSystem {
public:
    static void Post(std::function<void()> request) {
        Stage::System<CloudRequests>().m_waiting.push_back(std::move(request));
    }

    void Tick(Phase phase) override {
        if (phase != Phase::Input) return;
        for (const auto& request : std::exchange(m_waiting, {})) Guarded(this, request);
    }

private:
    std::vector<std::function<void()>> m_waiting;
};

/// A cloud in a folder apart from the player's data, so that it outlasts a wiped installation. A document is a folder
/// of versions named by their played time. A commit leaves one; there are more where two clouds have been merged.
class FolderCloudSaves : public CloudSaves {
public:
    void Authenticate(std::function<void(const SignIn&)> done) override {
        CloudRequests::Post([this, done] {
            if (!Works("signIn")) return done({.Reason = "Canceled"});
            m_signedIn = true;
            done({true, Settings::GetString("cloud.userId"), Settings::GetString("cloud.displayName")});
        });
    }

    bool IsAuthenticated() const override { return m_signedIn; }

    void Read(std::string name, std::function<void(Status, const std::string&)> done) override {
        CloudRequests::Post([this, name, done] {
            if (!CanOpen(name)) return done(Status::OpenFailed, "");
            const std::optional<std::string> content = Works("read") ? WinningContent(name) : std::nullopt;
            done(content ? Status::Success : Status::TransferFailed, content.value_or(""));
        });
    }

    void Commit(std::string name, Version version, std::function<void(Status)> done) override {
        CloudRequests::Post([this, name, version, done] {
            if (!CanOpen(name)) return done(Status::OpenFailed);
            done(Works("commit") && Replace(name, version) ? Status::Success : Status::TransferFailed);
        });
    }

private:
    static bool Works(std::string_view step) {
        return Platform::Get<Device>().IsOnline() && Settings::GetString("cloud.failAt") != step;
    }

    bool CanOpen(const std::string& name) const { return m_signedIn && Files::IsPlainName(name) && Works("open"); }

    static fs::path Folder(const std::string& name) {
        fs::path cloud = Settings::GetString("cloud.folder");
        if (cloud.empty()) cloud = (fs::absolute(Paths::Data()) / "").lexically_normal().parent_path() += "-cloud";
        return cloud / name;
    }

    static std::optional<std::string> WinningContent(const std::string& name) {
        const std::vector<fs::path> versions = Files::List(Folder(name), ".json");
        if (versions.empty()) return "";
        const Json version = Json::Parse(Files::Read(versions.back()).value_or(""));
        return version["content"].IsString() ? Codecs::FromBase64(version["content"].AsString()) : std::nullopt;
    }

    static bool Replace(const std::string& name, const Version& version) {
        const fs::path file = Folder(name) / Format("{0:D20}.json", version.PlayedTime.Ticks());
        const Json record =
            Json::Object({{"description", version.Description}, {"content", Codecs::ToBase64(version.Content)}});
        if (!Files::Write(file, record.ToString(2))) return false;
        for (const fs::path& other : Files::List(Folder(name), ".json")) {
            if (other != file) Files::Delete(other);
        }
        return true;
    }

    bool m_signedIn = false;
};

}  // namespace

PLATFORM_SERVICE(CloudSaves, FolderCloudSaves);
