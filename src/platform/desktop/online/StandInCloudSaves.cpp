#include "engine/core/Codecs.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "platform/CloudSaves.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "platform/desktop/online/StandIn.h"

namespace fs = std::filesystem;

namespace {

/// A cloud in a folder apart from the player's data, so that it outlasts a wiped installation. A document is a folder
/// of versions named by their played time. A commit leaves one; there are more where two clouds have been merged.
class StandInCloudSaves : public CloudSaves, public StandIn {
public:
    StandInCloudSaves() : StandIn("cloud") {}

    void Authenticate(std::function<void(const SignIn&)> done) override {
        Later([this, done] {
            if (!Works("signIn")) return done({.Reason = "Canceled"});
            m_signedIn = true;
            done({true, Setting("userId").AsString(), Setting("displayName").AsString()});
        });
    }

    bool IsAuthenticated() const override { return m_signedIn; }

    void Read(std::string name, std::function<void(Status, const std::string&)> done) override {
        Record("read " + name);
        Later([this, name, done] {
            if (!CanOpen(name)) return done(Status::OpenFailed, "");
            const std::optional<std::string> content = Works("read") ? WinningContent(name) : std::nullopt;
            done(content ? Status::Success : Status::TransferFailed, content.value_or(""));
        });
    }

    void Commit(std::string name, Version version, std::function<void(Status)> done) override {
        Record("commit " + name);
        Later([this, name, version, done] {
            if (!CanOpen(name)) return done(Status::OpenFailed);
            done(Works("commit") && Replace(name, version) ? Status::Success : Status::TransferFailed);
        });
    }

private:
    bool Works(std::string_view step) const {
        return Platform::Get<Device>().IsOnline() && Setting("failAt").AsString() != step;
    }

    bool CanOpen(const std::string& name) const { return m_signedIn && Files::IsPlainName(name) && Works("open"); }

    fs::path Folder(const std::string& name) const {
        fs::path cloud = Setting("folder").AsString();
        if (cloud.empty()) cloud = (fs::absolute(Paths::Data()) / "").lexically_normal().parent_path() += "-cloud";
        return cloud / name;
    }

    std::optional<std::string> WinningContent(const std::string& name) const {
        const std::vector<fs::path> versions = Files::List(Folder(name), ".json");
        if (versions.empty()) return "";
        const Json version = Json::Parse(Files::Read(versions.back()).value_or(""));
        return version["content"].IsString() ? Codecs::FromBase64(version["content"].AsString()) : std::nullopt;
    }

    bool Replace(const std::string& name, const Version& version) const {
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

PLATFORM_SERVICE(CloudSaves, StandInCloudSaves);
