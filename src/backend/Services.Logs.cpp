#include "backend/Services.h"
#include "backend/Access.h"
#include "engine/core/Codecs.h"

namespace backend {
namespace {

constexpr int kLogsKept = 20'000;

void Merge(Json& object, const Wire::Fields& fields) {
    for (const auto& [name, value] : fields) object.Set(name, value);
}

/// Replaces Base64 values by their texts, so that the log can be read as it is.
void Decode(Wire::Fields& fields, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        auto text = Codecs::FromBase64(fields.Get(name));
        if (!text) throw Refusal(kBadRequest, "not Base64");
        fields.Set(name, std::move(*text));
    }
}

Reply Keep(const Request& request, std::string_view kind, const Wire::Fields& fields) {
    AddLog(request.Db, kind, fields);
    return {"OK"};
}

}  // namespace

void AddLog(Database& db, std::string_view kind, const Wire::Fields& fields) {
    Json line = Json::Object();
    Merge(line, fields);
    db.Run("INSERT INTO logs (time, kind, fields) VALUES (?, ?, ?)", {Now(), kind, line.ToString()});
    db.Run("DELETE FROM logs WHERE id <= last_insert_rowid() - ?", {kLogsKept});
}

Reply ServeLog(const Request& request) {
    CheckGame(request.Form);
    return Keep(request, "log", request.Form);
}

Reply ServeCardAlbumLog(const Request& request) {
    CheckGame(request.Query);
    Required(request.Form, "udate");
    return Keep(request, "cardalbum", request.Form);
}

Reply ServeGameLog(const Request& request) {
    Wire::Fields fields = Base64Fields(Required(request.Query, "q"));
    CheckGame(fields);
    Decode(fields, {"data", "etc"});
    return Keep(request, "game", fields);
}

Reply ServeReview(const Request& request) {
    const Wire::Fields fields = Base64Fields(Required(request.Query, "q"));
    CheckGame(fields);
    RequiredNumber(fields, "star");
    return Keep(request, "review", fields);
}

Reply ServeStageLog(const Request& request) {
    Wire::Fields fields = request.Form;
    CheckGame(fields, "appid");
    Decode(fields, {"stagelog", "dailylog"});
    return Keep(request, "stage", fields);
}

}  // namespace backend
