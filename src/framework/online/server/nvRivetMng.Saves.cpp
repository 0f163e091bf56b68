#include "framework/online/server/nvRivetMng.h"
#include "engine/core/Codecs.h"
#include "engine/core/Format.h"
#include "engine/io/Wire.h"
#include "framework/online/DeviceIdentity.h"

namespace {

using Codecs::UrlEscape;
using DeviceIdentity::AppVersion;

constexpr const char* kPath = "datalog.php";
constexpr int kRecordTimeOut = 15;

}  // namespace

// ---- Records

void nvRivetMng::SendData(Text code, Text userId, Text userName, int level, Text name, Text title, Text data,
                          onRecvHTTP onRecv) {
    PostHTTP(ServerUrl + kPath,
             {{"gid", AppID},
              {"code", code},
              {"uid", userId},
              {"uname", userName},
              {"ulv", std::to_string(level)},
              {"name", name},
              {"title", title},
              {"data", data},
              {"os", m_sOS},
              {"osver", AppVersion()},
              {"geo", m_sGEO}},
             std::move(onRecv));
}

void nvRivetMng::LoadData(Text userId, onRecvHTTP onRecv) {
    GetHTTP(ServerUrl + Format("datalog.php?action=load&gid={0}&uid={1}", AppID, UrlEscape(userId)), std::move(onRecv),
            kRecordTimeOut, true);
}

void nvRivetMng::LoadCSData(Text index, onRecvHTTP onRecv) {
    GetHTTP(ServerUrl + Format("datalog.php?action=csdata&gid={0}&idx={1}", AppID, UrlEscape(index)), std::move(onRecv),
            kRecordTimeOut, true);
}

void nvRivetMng::SaveDataList(Text userId, int64_t time, onRecvHTTP onRecv) {
    GetHTTP(ServerUrl + Format("datalog.php?action=savelist&gid={0}&uid={1}&utime={2}", AppID, UrlEscape(userId), time),
            std::move(onRecv), kRecordTimeOut, true);
}

// ---- Signed actions

nvRivetMng::Fields nvRivetMng::SignedFields(const char* action, const Fields& signedPart, const Fields& rest) const {
    Fields fields{{"action", action}, {"gid", AppID}};
    for (const auto& [name, value] : signedPart) fields.Set(name, value);
    fields.Set("time", std::to_string(GetUnixTimeStamp()));
    fields.Set("pkey", Wire::Sign(action, fields));
    for (const auto& [name, value] : rest) fields.Set(name, value);
    return fields;
}

onRecvHTTP nvRivetMng::CheckedReply(Fields request, std::function<void(const Json&)> onReply) {
    return [request, onReply](const HttpReply& text) mutable {
        const Json reply = DecodeReply(text);
        if (reply.IsNull()) return onReply({});
        if (request.Get("action") != "csload") request.Set("idx", reply["idx"].AsString());
        request.Set("data", reply["data"].AsString());
        const bool genuine = reply["pkey"].AsString() == Wire::Sign("dataReply", request);
        onReply(genuine ? reply : Json::Object({{"result", "pkey"}}));
    };
}

void nvRivetMng::DeleteData(Text userId, onRecvHTTP onRecv) {
    GetHTTP(Query(kPath, SignedFields("delete", {{"uid", userId}})), std::move(onRecv));
}

void nvRivetMng::LoadCSRestoreData(Text index, Text userId, std::function<void(Text, Text)> onResult) {
    if (!onResult) return;
    const Fields fields = SignedFields("csload", {{"idx", index}, {"uid", userId}},
                                       {{"ver", AppVersion()}, {"os", m_sOS}, {"geo", m_sGEO}});
    GetHTTP(Query(kPath, fields), CheckedReply(fields, [onResult](const Json& reply) {
                onResult(reply["result"].AsString(), reply["data"].AsString());
            }));
}

void nvRivetMng::DataMove_Export(Text userId, int level, int sequence, Text title, Text data,
                                 std::function<void(Text, Text, Text)> onResult) {
    if (!onResult) return;
    const Fields fields = SignedFields(
        "dmexport", {{"uid", userId}, {"ulv", std::to_string(level)}, {"time", ""}, {"seq", std::to_string(sequence)}},
        {{"os", m_sOS}, {"ver", AppVersion()}, {"geo", m_sGEO}, {"title", title}, {"data", data}});
    PostHTTP(ServerUrl + kPath, {{"q", DictionaryToBase64Encrypt(fields)}},
             CheckedReply(fields, [onResult](const Json& reply) {
                 onResult(reply["result"].AsString(), reply["idx"].AsString(), reply["rnd"].AsString());
             }));
}

void nvRivetMng::DataMove_State(Text index, Text random, Text userId, bool checkPlatform,
                                std::function<void(Text, int)> onResult) {
    if (!onResult) return;
    Fields fields = SignedFields("dmstate", {{"uid", userId}, {"idx", index}, {"rnd", random}});
    if (checkPlatform) fields.Set("os", m_sOS);
    GetHTTP(Query(kPath, fields), CheckedReply(fields, [onResult](const Json& reply) {
                onResult(reply["result"].AsString(), reply["ulv"].AsInt());
            }));
}

void nvRivetMng::DataMove_Import(Text index, Text random, Text userId, std::function<void(Text, int, Text)> onResult) {
    if (!onResult) return;
    const Fields fields = SignedFields("dmimport", {{"uid", userId}, {"idx", index}, {"rnd", random}},
                                       {{"os", m_sOS}, {"ver", AppVersion()}, {"geo", m_sGEO}});
    GetHTTP(Query(kPath, fields), CheckedReply(fields, [onResult](const Json& reply) {
                onResult(reply["result"].AsString(), reply["ulv"].AsInt(), reply["data"].AsString());
            }));
}

void nvRivetMng::DataMove_Cancel(Text index, Text random, Text userId, std::function<void(Text)> onResult) {
    if (!onResult) return;
    const Fields fields = SignedFields("dmcancel", {{"uid", userId}, {"idx", index}, {"rnd", random}});
    GetHTTP(Query(kPath, fields),
            CheckedReply(fields, [onResult](const Json& reply) { onResult(reply["result"].AsString()); }));
}
