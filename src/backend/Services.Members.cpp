#include "backend/Services.h"
#include "backend/Access.h"
#include "engine/core/Strings.h"

namespace backend {
namespace {

using Fields = Wire::Fields;

Json UserConfiguration(const Request& request) {
    return PackagedDocument(request, "RivetUConfig")["uconfig"];
}

Json MemberOf(Database& db, const std::string& user) {
    return Json::Parse(db.Row("SELECT fields FROM members WHERE uid = ?", {user})["fields"].AsString());
}

Reply Update(const Request& request, const Fields& fields) {
    const std::string& user = Required(fields, "uid");
    Json member = MemberOf(request.Db, user);
    if (!member.IsObject()) member = Json::Object();
    Fields update = Base64Fields(fields.Get("fields"));
    // The first inviter stands, and nobody invites themselves.
    const int64_t inviter = Strings::ToLong(update.Get("iv"));
    const Json own = request.Db.Row("SELECT idx FROM inviters WHERE uid = ?", {user});
    if (member["iv"].AsInt() > 0 || (own.Has("idx") && own["idx"].AsLong() == inviter)) update.Remove("iv");
    for (const auto& [name, value] : update) member.Set(name, value);
    request.Db.Run("REPLACE INTO members VALUES (?, ?, ?)", {user, Now(), member.ToString()});
    return TransportReply(Json::Object({{"result", "ok"}, {"invite", member["iv"].AsInt()}}));
}

/// The player's own invite index, made at the first ask.
Reply Invite(const Request& request, const Fields& fields) {
    const std::string& user = Required(fields, "uid");
    request.Db.Run("INSERT OR IGNORE INTO inviters (uid) VALUES (?)", {user});
    const Json row = request.Db.Row("SELECT idx FROM inviters WHERE uid = ?", {user});
    return TransportReply(Json::Object({{"result", "ok"}, {"invite", row["idx"].AsLong()}}));
}

/// How many of the friends whom the player invited reached the finish level. Only the index's owner may ask.
Reply InviteReward(const Request& request, const Fields& fields) {
    const std::string& user = Required(fields, "uid");
    const std::string& idx = Required(fields, "idx");
    const std::string expected = Wire::Sign("inviteReward", fields);
    if (fields.Get("pkey") != expected) return {"pkey"};
    const Json inviter = request.Db.Row("SELECT uid FROM inviters WHERE idx = ?", {Strings::ToLong(idx)});
    if (inviter.IsNull()) return {"noidx"};
    if (inviter["uid"].AsString() != user) return {"nomem"};
    const int64_t reward =
        request.Db.Row("SELECT count(*) AS n FROM invite_finishes WHERE inviter = ?", {Strings::ToLong(idx)})["n"]
            .AsLong();
    Fields signedPart{{"uid", user}, {"idx", idx}, {"reward", std::to_string(reward)}};
    return TransportReply(Json::Object({{"reward", reward}, {"pkey", Wire::Sign("inviteRewardReply", signedPart)}}));
}

/// An invited player's report of its level. Each invited player counts once for its inviter, at the finish level.
Reply InviteFinish(const Request& request, const Fields& fields) {
    const std::string& user = Required(fields, "uid");
    if (fields.Get("pkey") != Wire::Sign("inviteFinish", fields)) return {"pkey"};
    // A test report counts nothing: the developer's button would otherwise make rewards.
    if (Strings::ToLong(fields.Get("test")) > 0) return {"test"};
    const Json member = MemberOf(request.Db, user);
    if (!member.IsObject()) return {"nomem"};
    const int64_t inviter = Strings::ToLong(fields.Get("invite"));
    const Json owner = request.Db.Row("SELECT uid FROM inviters WHERE idx = ?", {inviter});
    if (owner.IsNull()) return {"nomem_iv"};
    if (owner["uid"].AsString() == user) return {"my"};
    if (member["iv"].AsLong() != inviter) return {"nomatch"};
    if (RequiredNumber(fields, "lv") < UserConfiguration(request)["Share2Lv"].AsInt(5)) return {"low"};
    const Json added =
        request.Db.Row("INSERT OR IGNORE INTO invite_finishes VALUES (?, ?, ?) RETURNING uid", {user, inviter, Now()});
    return {added.IsNull() ? "already" : "finish"};
}

}  // namespace

Reply ServeMember(const Request& request) {
    const Fields fields = TransportFields(request.Query);
    CheckGame(fields, "appid");
    Required(fields, "uid");
    CheckPlayer(request, fields);
    const std::string& act = Required(fields, "act");
    if (act == "update") return Update(request, fields);
    if (act == "invite") return Invite(request, fields);
    if (act == "inviteReward") return InviteReward(request, fields);
    if (act == "inviteFinish") return InviteFinish(request, fields);
    throw Refusal(kBadRequest, "no such act");
}

}  // namespace backend
