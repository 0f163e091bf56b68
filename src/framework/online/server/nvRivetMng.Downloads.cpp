#include <algorithm>

#include "engine/core/Format.h"
#include "framework/foundation/files/nvStorage.h"
#include "framework/online/server/nvRivetMng.h"

namespace {

bool AllMembers(const Json& document, bool (*isSound)(const Json&)) {
    return document.IsObject() &&
           std::ranges::all_of(document.Members(), [&](const Json::Member& member) { return isSound(member.second); });
}

}  // namespace

void nvRivetMng::Log(Text text, bool lineFeed) {
    LogBox += lineFeed ? text + "\n" : text;
}

void nvRivetMng::DownloadConfig() {
    downloadRivetConfig(0, [this](const HttpReply& reply) { onRecvConfig(reply); });
}

void nvRivetMng::onRecvConfig(const HttpReply& reply) {
    LogBox = "Downloading the configuration\n";
    const Json document = DecodeReply(reply);
    if (document.IsNull()) return Log("The configuration could not be reached");
    if (document.Count() == 0) return Log("The configuration holds no data");
    Log(Format("Configuration saved: {0} entries", document.Count()));
    OnDownloadResult.Raise("Config", "OK");
}

void nvRivetMng::DownloadUConfig() {
    Download("uconfig.php?gid=" + AppID, "UConfig", "Fail", [](const Json& block) { return block.IsObject(); });
}

void nvRivetMng::DownloadArray() {
    Download(Format("barray.php?gid={0}&bundles=1&RivetVer={1}&fmt=object_source", AppID, COMPONENT_VERSION), "Array",
             "FAIL", [](const Json& table) { return table["__keys"].IsArray() && table["__vals"].IsArray(); });
}

void nvRivetMng::DownloadProbability() {
    Download(Format("randitem.php?gid={0}&RivetVer={1}&engine=1", AppID, COMPONENT_VERSION), "Probability", "FAIL",
             [](const Json& rows) { return rows.IsArray(); });
}

/// An error that happens to be JSON must not take the place of a good copy, so each member's shape is checked.
void nvRivetMng::Download(Text path, std::string kind, const char* failure, bool (*isSound)(const Json& member)) {
    ServerGet(path, [=, this](const HttpReply& reply) {
        const Json document = Json::Parse(reply.value_or(""));
        const bool stored = document.Count() > 0 && AllMembers(document, isSound) &&
                            nvStorage::SaveEnc("Rivet" + kind + TestVer, *reply);
        OnDownloadResult.Raise(kind, stored ? "OK" : failure);
    });
}
