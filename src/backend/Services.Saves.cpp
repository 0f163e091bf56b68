#include <fmt/format.h>

#include "backend/Access.h"
#include "backend/Services.h"
#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"
#include "engine/core/Strings.h"

namespace backend {
namespace {

using Fields = Wire::Fields;

/// A transfer code is the index and then the secret, all digits, and the screen reads the last four as the secret.
constexpr int kTransferIndexDigits = 12, kTransferSecretDigits = 4;
/// How long a transfer code lets another installation import the save; its own installation may cancel it for ever.
constexpr int64_t kTransferLifetime = 7 * 86400;
/// The support screen takes a restore code of exactly seven characters, so its index cannot be longer: it is
/// single-use, lapses, and guessing it is braked.
constexpr int kRestoreIndexDigits = 6;
constexpr int64_t kRestoreLifetime = 7 * 86400;
/// A restore or an import is single-use, but the same taking, named by the random mark "take" that the game keeps until
/// the save is written, is answered again for a while: a kill between the server's answer and the write leaves the
/// save on the server rather than nowhere.
constexpr int64_t kRetakeWindow = 600;

// ---- Records, which answer in "key=value" pairs

Reply RecordReply(const Json& record) {
    if (record.IsNull()) return {"result=EMPTY"};
    return {fmt::format("result=OK&utime={}&data={}", record["time"].AsLong(),
                        Codecs::ToBase64(record["data"].AsString()))};
}

Json LatestSave(Database& db, const std::string& user) {
    return db.Row("SELECT time, data FROM records WHERE uid = ? AND code != 'SaveList' ORDER BY time DESC, rowid DESC",
                  {user});
}

/// A developer's copy of a save, kept beside the player's own uploads so that no load or support restore mistakes one
/// for the other.
Reply StoreSlot(const Request& request, const Fields& fields) {
    const int64_t now = Now();
    request.Db.Run("REPLACE INTO save_slots VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {Required(fields, "uid"), RequiredNumber(fields, "slot"), now, RequiredNumber(fields, "ulv"),
                    fields.Get("name"), fields.Get("title"), Required(fields, "data")});
    return {fmt::format("result=OK&utime={}", now)};
}

Reply StoreRecord(const Request& request, const Fields& fields) {
    Database& db = request.Db;
    CheckGame(fields);
    CheckPlayer(request, fields);
    if (fields.Get("code") == "Slot") return StoreSlot(request, fields);
    const int64_t now = Now();
    db.Run("REPLACE INTO records VALUES (?, ?, ?, ?, ?, ?, ?)",
           {Required(fields, "uid"), Required(fields, "code"), now, RequiredNumber(fields, "ulv"), fields.Get("name"),
            fields.Get("title"), Required(fields, "data")});
    return {fmt::format("result=OK&utime={}", now)};
}

/// The restore's save, given out once: null for none, a lapsed one or one used already, which count as wrong codes.
void KeepTaking(const Request& request, const std::string& what, const std::string& user, const std::string& take) {
    if (take.empty()) return;
    request.Db.Run("REPLACE INTO takings VALUES (?, ?, ?, ?)", {what, user, take, Now()});
}

bool IsSameTaking(const Request& request, const std::string& what, const std::string& user, const std::string& take) {
    if (take.empty() || user.empty()) return false;
    const Json taking = request.Db.Row("SELECT uid, take, time FROM takings WHERE what = ?", {what});
    return taking["uid"].AsString() == user && Crypto::SecretsEqual(taking["take"].AsString(), take) &&
           taking["time"].AsLong() + kRetakeWindow >= Now();
}

Json TakeRestore(const Request& request, const std::string& index, const std::string& user,
                 const std::string& take = {}, bool* wasUsed = nullptr) {
    CheckGuesses(request, index);
    const Json restore = request.Db.Row(
        "SELECT data, used_by, time FROM restores LEFT JOIN restore_times USING (idx) WHERE idx = ?", {index});
    const bool lapsed = restore.Has("time") && restore["time"].AsLong() + kRestoreLifetime < Now();
    if (restore.IsNull() || lapsed) {
        CountWrongGuess(request, index);
        return {};
    }
    if (restore.Has("used_by")) {
        // Asked again with the taking's own mark: its reply, or the write of the save, was lost to a kill.
        if (IsSameTaking(request, "restore:" + index, user, take)) return restore;
        if (wasUsed) *wasUsed = true;
        return {};
    }
    request.Db.Run("UPDATE restores SET used_by = ? WHERE idx = ?", {user, index});
    KeepTaking(request, "restore:" + index, user, take);
    return restore;
}

Reply LoadRecord(const Request& request, const Fields& fields) {
    Database& db = request.Db;
    CheckGame(fields);
    CheckPlayer(request, fields);
    const std::string& action = Required(fields, "action");
    if (action == "load") return RecordReply(LatestSave(db, Required(fields, "uid")));
    if (action == "slotload") {
        return RecordReply(db.Row("SELECT time, data FROM save_slots WHERE uid = ? AND slot = ?",
                                  {Required(fields, "uid"), RequiredNumber(fields, "slot")}));
    }
    if (action == "slotdelete") {
        db.Run("DELETE FROM save_slots WHERE uid = ? AND slot = ?",
               {Required(fields, "uid"), RequiredNumber(fields, "slot")});
        return {"result=OK"};
    }
    if (action == "savelist") {
        return RecordReply(db.Row("SELECT time, data FROM records WHERE uid = ? AND code = 'SaveList' AND time > ?",
                                  {Required(fields, "uid"), RequiredNumber(fields, "utime")}));
    }
    if (action != "csdata") throw Refusal(kBadRequest, "no such action");
    const Json restore = TakeRestore(request, Required(fields, "idx"), Required(fields, "uid"));
    return {restore.IsNull() ? "result=EMPTY" : "result=OK&data=" + restore["data"].AsString()};
}

// ---- Signed actions, which answer with a result and whatever goes with it

Json Result(const char* result) {
    return Json::Object({{"result", result}});
}

Json Restore(const Request& request, const Fields& fields) {
    bool used = false;
    const Json restore = TakeRestore(request, Required(fields, "idx"), fields.Get("uid"), fields.Get("take"), &used);
    if (restore.IsNull()) return Result(used ? "over" : "empty");
    return Json::Object({{"result", "ok"}, {"data", restore["data"]}});
}

Json Delete(const Request& request, const Fields& fields) {
    request.Db.Run("DELETE FROM records WHERE uid = ?", {fields.Get("uid")});
    return Result("ok");
}

Json Export(const Request& request, const Fields& fields) {
    Database& db = request.Db;
    const std::string user = fields.Get("uid");
    const int64_t sequence = RequiredNumber(fields, "seq");
    // The imported copy carries its export's sequence number on, so only a copy that stayed behind is not above it.
    if (!db.Row("SELECT 1 FROM transfers WHERE uid = ? AND seq >= ? AND state = 'done'", {user, sequence}).IsNull()) {
        return Result("moved");
    }
    db.Run("UPDATE transfers SET state = 'cancel', data = '' WHERE uid = ? AND state = 'wait'", {user});

    const std::string secret = RandomDigits(kTransferSecretDigits);
    Json transfer;
    while (transfer.IsNull()) {
        // A leading zero would not survive the index's way through a number.
        const std::string index =
            std::to_string(1 + Strings::ToLong(RandomDigits(1)) % 9) + RandomDigits(kTransferIndexDigits - 1);
        transfer = db.Row(
            "INSERT OR IGNORE INTO transfers (idx, rnd, uid, seq, os, level, title, data, state) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'wait') RETURNING idx",
            {Strings::ToLong(index), secret, user, sequence, fields.Get("os"), RequiredNumber(fields, "ulv"),
             fields.Get("title"), Required(fields, "data")});
    }
    db.Run("REPLACE INTO transfer_times VALUES (?, ?)", {transfer["idx"].AsLong(), Now()});
    return Json::Object({{"result", "ok"}, {"idx", transfer["idx"].AsString()}, {"rnd", secret}});
}

/// A null unless both halves of the code are right; a wrong one counts against the address and the index.
Json FindTransfer(const Request& request, const Fields& fields) {
    const std::string& index = Required(fields, "idx");
    CheckGuesses(request, index);
    // Compared as text: a code that is not a number finds nothing, as any other wrong code.
    const Json transfer = request.Db.Row(
        "SELECT * FROM transfers LEFT JOIN transfer_times USING (idx) WHERE CAST(idx AS TEXT) = ?", {index});
    if (Crypto::SecretsEqual(transfer["rnd"].AsString(), Required(fields, "rnd"))) return transfer;
    CountWrongGuess(request, index);
    return {};
}

/// Whether this is the taking that imported the transfer a moment ago, and so may import it again.
bool ImportedJustNowBy(const Request& request, const Json& transfer, const Fields& fields) {
    return transfer["state"].AsString() == "done" &&
           IsSameTaking(request, "transfer:" + transfer["idx"].AsString(), fields.Get("uid"), fields.Get("take"));
}

std::string StateOf(const Request& request, const Json& transfer, const Fields& fields) {
    std::string state = transfer["state"].AsString("empty");
    // A code left waiting too long reads as none to everyone but the installation that is locked by it.
    const bool lapsed = transfer.Has("time") && transfer["time"].AsLong() + kTransferLifetime < Now();
    if (ImportedJustNowBy(request, transfer, fields)) {
        state = "wait";
    } else if (state == "wait" && lapsed && fields.Get("uid") != transfer["uid"].AsString()) {
        state = "empty";
    }
    return state == "wait" && fields.Contains("os") && fields.Get("os") == transfer["os"].AsString() ? "sameos" : state;
}

Json State(const Request& request, const Fields& fields) {
    const Json transfer = FindTransfer(request, fields);
    const std::string state = StateOf(request, transfer, fields);
    // A code that reads as none tells nothing of the save behind it.
    return Json::Object({{"result", state}, {"ulv", state == "empty" ? 0 : transfer["level"].AsInt()}});
}

Json Import(const Request& request, const Fields& fields) {
    const Json transfer = FindTransfer(request, fields);
    const std::string state = StateOf(request, transfer, fields);
    if (state != "wait") return Result(state == "done" ? "used" : state.c_str());
    request.Db.Run("UPDATE transfers SET state = 'done' WHERE idx = ?", {transfer["idx"].AsLong()});
    KeepTaking(request, "transfer:" + transfer["idx"].AsString(), fields.Get("uid"), fields.Get("take"));
    return Json::Object({{"result", "ok"}, {"ulv", transfer["level"]}, {"data", transfer["data"]}});
}

Json Cancel(const Request& request, const Fields& fields) {
    const Json transfer = FindTransfer(request, fields);
    if (transfer["uid"].AsString() != fields.Get("uid")) return Result("empty");
    if (transfer["state"].AsString() == "done") return Result("done");
    request.Db.Run("UPDATE transfers SET state = 'cancel', data = '' WHERE idx = ?", {transfer["idx"].AsLong()});
    return Result("ok");
}

constexpr std::pair<std::string_view, Json (*)(const Request&, const Fields&)> kSignedActions[] = {
    {"csload", Restore}, {"delete", Delete},   {"dmexport", Export},
    {"dmstate", State},  {"dmimport", Import}, {"dmcancel", Cancel}};

Reply ServeSigned(const Request& request, Fields fields) {
    CheckGame(fields);
    Required(fields, "uid");
    for (const auto& [name, act] : kSignedActions) {
        if (fields.Get("action") != name) continue;
        CheckSignature(name, fields);
        CheckPlayer(request, fields);
        Json reply = act(request, fields);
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
    if (fields.Contains("q")) return ServeSigned(request, TransportFields(fields));
    return posted ? StoreRecord(request, fields) : LoadRecord(request, fields);
}

std::string PrepareRestore(Database& db, const std::string& userId) {
    const Json save = LatestSave(db, userId);
    if (save.IsNull()) throw std::invalid_argument("that player has uploaded no save");
    for (;;) {
        const std::string index = RandomDigits(kRestoreIndexDigits);
        const Json added = db.Row("INSERT OR IGNORE INTO restores (idx, data) VALUES (?, ?) RETURNING idx",
                                  {index, save["data"].AsString()});
        if (added.IsNull()) continue;
        db.Run("REPLACE INTO restore_times VALUES (?, ?)", {index, Now()});
        return "0" + index;
    }
}

}  // namespace backend
