#include "framework/online/server/nvRivetMng.h"
#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/io/Preferences.h"
#include "engine/io/Wire.h"
#include "framework/online/DeviceIdentity.h"
#include "framework/online/server/ServerPass.h"

namespace {

using Codecs::UrlEscape;
using DeviceIdentity::AppVersion;

constexpr const char* kPath = "datalog.php";
constexpr int kRecordTimeOut = 15;

}  // namespace

// ---- Records

namespace {

std::string UrlQuery(const nvRivetMng::Fields& fields) {
    std::string query;
    for (const auto& [name, value] : fields) query += (query.empty() ? "" : "&") + name + "=" + UrlEscape(value);
    return query;
}

}  // namespace

void nvRivetMng::SendData(Text code, Text userId, Text userName, int level, Text name, Text title, Text data,
                          onRecvHTTP onRecv) {
    Fields fields{
        {"gid", AppID}, {"code", code},   {"uid", userId}, {"uname", userName}, {"ulv", std::to_string(level)},
        {"name", name}, {"title", title}, {"data", data},  {"os", m_sOS},       {"osver", AppVersion()},
        {"geo", m_sGEO}};
    ServerPass::WithKey(this, userId, [this, fields, onRecv](const ServerPass::Signer& sign) mutable {
        sign(fields);
        PostHTTP(ServerUrl + kPath, fields, std::move(onRecv));
    });
}

void nvRivetMng::SendSlot(Text userId, int slot, int level, Text name, Text title, Text data, onRecvHTTP onRecv) {
    Fields fields{{"gid", AppID},
                  {"code", "Slot"},
                  {"uid", userId},
                  {"slot", std::to_string(slot)},
                  {"ulv", std::to_string(level)},
                  {"name", name},
                  {"title", title},
                  {"data", data},
                  {"os", m_sOS},
                  {"osver", AppVersion()},
                  {"geo", m_sGEO}};
    ServerPass::WithKey(this, userId, [this, fields, onRecv](const ServerPass::Signer& sign) mutable {
        sign(fields);
        PostHTTP(ServerUrl + kPath, fields, std::move(onRecv));
    });
}

void nvRivetMng::LoadSlot(Text userId, int slot, onRecvHTTP onRecv) {
    GetRecord({{"action", "slotload"}, {"gid", AppID}, {"uid", userId}, {"slot", std::to_string(slot)}},
              std::move(onRecv));
}

void nvRivetMng::DeleteSlot(Text userId, int slot, onRecvHTTP onRecv) {
    GetRecord({{"action", "slotdelete"}, {"gid", AppID}, {"uid", userId}, {"slot", std::to_string(slot)}},
              std::move(onRecv));
}

void nvRivetMng::GetRecord(Fields fields, onRecvHTTP onRecv) {
    const std::string userId = fields.Get("uid");
    ServerPass::WithKey(this, userId, [this, fields, onRecv](const ServerPass::Signer& sign) mutable {
        sign(fields);
        GetHTTP(ServerUrl + kPath + "?" + UrlQuery(fields), std::move(onRecv), kRecordTimeOut, true);
    });
}

void nvRivetMng::LoadData(Text userId, onRecvHTTP onRecv) {
    GetRecord({{"action", "load"}, {"gid", AppID}, {"uid", userId}}, std::move(onRecv));
}

void nvRivetMng::LoadCSData(Text index, Text userId, onRecvHTTP onRecv) {
    GetRecord({{"action", "csdata"}, {"gid", AppID}, {"idx", index}, {"uid", userId}}, std::move(onRecv));
}

void nvRivetMng::SaveDataList(Text userId, int64_t time, onRecvHTTP onRecv) {
    GetRecord({{"action", "savelist"}, {"gid", AppID}, {"uid", userId}, {"utime", std::to_string(time)}},
              std::move(onRecv));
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

void nvRivetMng::SendSigned(Fields fields, std::function<void(const Fields& sent)> send) {
    const std::string userId = fields.Get("uid");
    ServerPass::WithKey(this, userId, [fields, send](const ServerPass::Signer& sign) mutable {
        sign(fields);
        send(fields);
    });
}

void nvRivetMng::DeleteData(Text userId, onRecvHTTP onRecv) {
    SendSigned(SignedFields("delete", {{"uid", userId}}),
               [this, onRecv](const Fields& fields) { GetHTTP(Query(kPath, fields), onRecv); });
}

void nvRivetMng::LoadCSRestoreData(Text index, Text userId, std::function<void(Text, Text)> onResult) {
    if (!onResult) return;
    SendSigned(
        SignedFields("csload", {{"idx", index}, {"uid", userId}},
                     {{"ver", AppVersion()}, {"os", m_sOS}, {"geo", m_sGEO}, {"take", TakeMark("restore:" + index)}}),
        [this, onResult](const Fields& fields) {
            GetHTTP(Query(kPath, fields), CheckedReply(fields, [onResult](const Json& reply) {
                        onResult(reply["result"].AsString(), reply["data"].AsString());
                    }));
        });
}

void nvRivetMng::DataMove_Export(Text userId, int level, int sequence, Text title, Text data,
                                 std::function<void(Text, Text, Text)> onResult) {
    if (!onResult) return;
    SendSigned(
        SignedFields("dmexport",
                     {{"uid", userId}, {"ulv", std::to_string(level)}, {"time", ""}, {"seq", std::to_string(sequence)}},
                     {{"os", m_sOS}, {"ver", AppVersion()}, {"geo", m_sGEO}, {"title", title}, {"data", data}}),
        [this, onResult](const Fields& fields) {
            PostHTTP(ServerUrl + kPath, {{"q", DictionaryToBase64Encrypt(fields)}},
                     CheckedReply(fields, [onResult](const Json& reply) {
                         onResult(reply["result"].AsString(), reply["idx"].AsString(), reply["rnd"].AsString());
                     }));
        });
}

void nvRivetMng::DataMove_State(Text index, Text random, Text userId, bool checkPlatform,
                                std::function<void(Text, int)> onResult) {
    if (!onResult) return;
    Fields fields = SignedFields("dmstate", {{"uid", userId}, {"idx", index}, {"rnd", random}});
    if (checkPlatform) fields.Set("os", m_sOS);
    if (checkPlatform) fields.Set("take", TakeMark("transfer:" + index));
    SendSigned(std::move(fields), [this, onResult](const Fields& sent) {
        GetHTTP(Query(kPath, sent), CheckedReply(sent, [onResult](const Json& reply) {
                    onResult(reply["result"].AsString(), reply["ulv"].AsInt());
                }));
    });
}

void nvRivetMng::DataMove_Import(Text index, Text random, Text userId, std::function<void(Text, int, Text)> onResult) {
    if (!onResult) return;
    SendSigned(
        SignedFields("dmimport", {{"uid", userId}, {"idx", index}, {"rnd", random}},
                     {{"os", m_sOS}, {"ver", AppVersion()}, {"geo", m_sGEO}, {"take", TakeMark("transfer:" + index)}}),
        [this, onResult](const Fields& fields) {
            GetHTTP(Query(kPath, fields), CheckedReply(fields, [onResult](const Json& reply) {
                        onResult(reply["result"].AsString(), reply["ulv"].AsInt(), reply["data"].AsString());
                    }));
        });
}

void nvRivetMng::DataMove_Cancel(Text index, Text random, Text userId, std::function<void(Text)> onResult) {
    if (!onResult) return;
    SendSigned(SignedFields("dmcancel", {{"uid", userId}, {"idx", index}, {"rnd", random}}), [this, onResult](
                                                                                                 const Fields& fields) {
        GetHTTP(Query(kPath, fields),
                CheckedReply(fields, [onResult](const Json& reply) { onResult(reply["result"].AsString()); }));
    });
}

namespace {
constexpr const char* kTakes = "ServerTakes";
}  // namespace

std::string nvRivetMng::TakeMark(Text what) {
    Json takes = Json::Parse(Preferences::GetString(kTakes));
    if (!takes.IsObject()) takes = Json::Object();
    if (takes.Has(what)) return takes[what].AsString();
    const std::string mark = Codecs::ToHex(Crypto::RandomBytes(16));
    takes.Set(what, mark);
    Preferences::SetString(kTakes, takes.ToString());
    // On the disk before it is sent, so that a kill cannot leave a taking that the game no longer knows.
    Preferences::Save();
    return mark;
}

void nvRivetMng::ForgetTake(Text what) {
    Json takes = Json::Parse(Preferences::GetString(kTakes));
    if (!takes.IsObject() || !takes.Has(what)) return;
    takes.Remove(what);
    Preferences::SetString(kTakes, takes.ToString());
}
