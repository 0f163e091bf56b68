#include <fmt/format.h>

#include "backend/Services.h"
#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"

namespace backend {
namespace {

using Fields = Wire::Fields;

constexpr int kTransferSecretDigits = 4, kRestoreIndexDigits = 6;

// ---- Records, which answer in "key=value" pairs

Reply RecordReply(const Json& record) {
    if (record.IsNull()) return {"result=EMPTY"};
    return {fmt::format("result=OK&utime={}&data={}", record["time"].AsLong(),
                        Codecs::ToBase64(record["data"].AsString()))};
}

Json LatestSave(Database& db, const std::string& user) {
    return db.Row("SELECT time, data FROM records WHERE uid = ? AND code != 'SaveList' ORDER BY rowid DESC", {user});
}

Reply StoreRecord(Database& db, const Fields& fields) {
    CheckGame(fields);
    const int64_t now = Now();
    db.Run("REPLACE INTO records VALUES (?, ?, ?, ?, ?, ?, ?)",
           {Required(fields, "uid"), Required(fields, "code"), now, RequiredNumber(fields, "ulv"), fields.Get("name"),
            fields.Get("title"), Required(fields, "data")});
    return {fmt::format("result=OK&utime={}", now)};
}

Reply LoadRecord(Database& db, const Fields& fields) {
    CheckGame(fields);
    const std::string& action = Required(fields, "action");
    if (action == "load") return RecordReply(LatestSave(db, Required(fields, "uid")));
    if (action == "savelist") {
        return RecordReply(db.Row("SELECT time, data FROM records WHERE uid = ? AND code = 'SaveList' AND time > ?",
                                  {Required(fields, "uid"), RequiredNumber(fields, "utime")}));
    }
    if (action != "csdata") throw Refusal(kBadRequest, "no such action");
    const Json restore = db.Row("SELECT data FROM restores WHERE idx = ?", {Required(fields, "idx")});
    return {restore.IsNull() ? "result=EMPTY" : "result=OK&data=" + restore["data"].AsString()};
}

// ---- Signed actions, which answer with a result and whatever goes with it

Json Result(const char* result) {
    return Json::Object({{"result", result}});
}

Json Restore(Database& db, const Fields& fields) {
    const std::string& index = Required(fields, "idx");
    const Json restore = db.Row("SELECT data, used_by FROM restores WHERE idx = ?", {index});
    if (restore.IsNull()) return Result("empty");
    if (restore.Has("used_by")) return Result("over");
    db.Run("UPDATE restores SET used_by = ? WHERE idx = ?", {fields.Get("uid"), index});
    return Json::Object({{"result", "ok"}, {"data", restore["data"]}});
}

Json Delete(Database& db, const Fields& fields) {
    db.Run("DELETE FROM records WHERE uid = ?", {fields.Get("uid")});
    return Result("ok");
}

Json Export(Database& db, const Fields& fields) {
    const std::string user = fields.Get("uid");
    const int64_t sequence = RequiredNumber(fields, "seq");
    // The imported copy carries its export's sequence number on, so only a copy that stayed behind is not above it.
    if (!db.Row("SELECT 1 FROM transfers WHERE uid = ? AND seq >= ? AND state = 'done'", {user, sequence}).IsNull()) {
        return Result("moved");
    }
    db.Run("UPDATE transfers SET state = 'cancel', data = '' WHERE uid = ? AND state = 'wait'", {user});

    const std::string secret = RandomDigits(kTransferSecretDigits);
    const Json transfer = db.Row(
        "INSERT INTO transfers (rnd, uid, seq, os, level, title, data, state) VALUES (?, ?, ?, ?, ?, ?, ?, 'wait') "
        "RETURNING idx",
        {secret, user, sequence, fields.Get("os"), RequiredNumber(fields, "ulv"), fields.Get("title"),
         Required(fields, "data")});
    return Json::Object({{"result", "ok"}, {"idx", transfer["idx"].AsString()}, {"rnd", secret}});
}

/// A null unless both halves of the code are right.
Json FindTransfer(Database& db, const Fields& fields) {
    const Json transfer = db.Row("SELECT * FROM transfers WHERE idx = ?", {Required(fields, "idx")});
    return Crypto::SecretsEqual(transfer["rnd"].AsString(), Required(fields, "rnd")) ? transfer : Json();
}

std::string StateOf(const Json& transfer, const Fields& fields) {
    const std::string state = transfer["state"].AsString("empty");
    return state == "wait" && fields.Contains("os") && fields.Get("os") == transfer["os"].AsString() ? "sameos" : state;
}

Json State(Database& db, const Fields& fields) {
    const Json transfer = FindTransfer(db, fields);
    return Json::Object({{"result", StateOf(transfer, fields)}, {"ulv", transfer["level"].AsInt()}});
}

Json Import(Database& db, const Fields& fields) {
    const Json transfer = FindTransfer(db, fields);
    const std::string state = StateOf(transfer, fields);
    if (state != "wait") return Result(state == "done" ? "used" : state.c_str());
    db.Run("UPDATE transfers SET state = 'done' WHERE idx = ?", {transfer["idx"].AsLong()});
    return Json::Object({{"result", "ok"}, {"ulv", transfer["level"]}, {"data", transfer["data"]}});
}

Json Cancel(Database& db, const Fields& fields) {
    const Json transfer = FindTransfer(db, fields);
    if (transfer["uid"].AsString() != fields.Get("uid")) return Result("empty");
    if (transfer["state"].AsString() == "done") return Result("done");
    db.Run("UPDATE transfers SET state = 'cancel', data = '' WHERE idx = ?", {transfer["idx"].AsLong()});
    return Result("ok");
}

constexpr std::pair<std::string_view, Json (*)(Database&, const Fields&)> kSignedActions[] = {
    {"csload", Restore}, {"delete", Delete},   {"dmexport", Export},
    {"dmstate", State},  {"dmimport", Import}, {"dmcancel", Cancel}};

Reply ServeSigned(Database& db, Fields fields) {
    CheckGame(fields);
    Required(fields, "uid");
    for (const auto& [name, act] : kSignedActions) {
        if (fields.Get("action") != name) continue;
        CheckSignature(name, fields);
        Json reply = act(db, fields);
        if (!reply.Has("idx")) reply.Set("idx", fields.Get("idx"));
        fields.Set("idx", reply["idx"].AsString());
        fields.Set("data", reply["data"].AsString());
        reply.Set("pkey", Wire::Sign("dataReply", fields));
        return TransportReply(reply);
    }
    throw Refusal(kBadRequest, "no such action");
}

}  // namespace

Reply ServeSaves(const Request& request) {
    const bool posted = !request.Form.empty();
    const Fields& fields = posted ? request.Form : request.Query;
    if (fields.Contains("q")) return ServeSigned(request.Db, TransportFields(fields));
    return posted ? StoreRecord(request.Db, fields) : LoadRecord(request.Db, fields);
}

std::string PrepareRestore(Database& db, const std::string& userId) {
    const Json save = LatestSave(db, userId);
    if (save.IsNull()) throw std::invalid_argument("that player has uploaded no save");
    for (;;) {
        const std::string index = RandomDigits(kRestoreIndexDigits);
        const Json added = db.Row("INSERT OR IGNORE INTO restores (idx, data) VALUES (?, ?) RETURNING idx",
                                  {index, save["data"].AsString()});
        if (!added.IsNull()) return "0" + index;
    }
}

}  // namespace backend
