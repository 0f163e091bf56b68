#include <algorithm>

#include "backend/Services.h"
#include "engine/core/Regex.h"

namespace backend {
namespace {

/// The packaged rows by id, with the saved ones laid over them.
Json RowsOf(const Request& request, const std::string& name, const Json& table) {
    Json rows = Json::Object();
    for (const Json& values : table["__vals"].Items()) {
        Json row = Json::Object();
        for (int column = 0; column < table["__keys"].Count(); ++column) {
            row.Set(table["__keys"][column].AsString(), values[column]);
        }
        rows.Set(row["id"].AsString(), row);
    }
    const Json saved = request.Db.Run("SELECT id, fields FROM array_rows WHERE bid = ? ORDER BY rowid", {name});
    for (const Json& row : saved.Items()) rows.Set(row["id"].AsString(), Json::Parse(row["fields"].AsString()));
    return rows;
}

Reply Load(const Request& request) {
    const std::string& name = Required(request.Query, "bid");
    const std::string wanted = request.Query.Get("id"), pattern = request.Query.Get("filter");
    const auto filter = Regex::TryCompile(pattern.empty() ? "." : pattern, Regex::IgnoreCase);
    if (!filter) throw Refusal(kBadRequest, "the filter is not a pattern");

    const Json table = PackagedDocument(request, "RivetArray")[name];
    const Json rows = RowsOf(request, name, table);
    std::vector<std::string> keys{"id"};  // Always sent: the game keys the rows by it.
    for (const auto& [id, row] : rows.Members()) {
        for (const auto& [key, value] : row.Members()) {
            if (std::ranges::count(keys, key) == 0 && filter->IsMatch(key)) keys.push_back(key);
        }
    }

    Json values = Json::Array();
    for (const auto& [id, row] : rows.Members()) {
        if (!wanted.empty() && id != wanted) continue;
        Json cells = Json::Array();
        for (const std::string& key : keys) cells.Add(row[key]);
        values.Add(cells);
    }
    return {Json::Object({{"__keys", Json::ArrayOf(keys)}, {"__vals", values}, {"__encrypts", table["__encrypts"]}})
                .ToString()};
}

Reply Save(const Request& request) {
    const std::string& name = Required(request.Form, "bid");
    const Json rows = Json::Parse(Required(request.Form, "json"));
    if (!rows.IsObject()) throw Refusal(kBadRequest, "rows come as an object by id");
    for (auto [id, row] : rows.Members()) {
        if (!row.IsObject()) throw Refusal(kBadRequest, "a row is an object");
        row.Set("id", id);
        request.Db.Run("REPLACE INTO array_rows VALUES (?, ?, ?)", {name, id, row.ToString()});
    }
    return {"OK"};
}

Reply SaveThumbnail(const Request& request) {
    const Wire::Fields& form = request.Form;
    request.Db.Run("REPLACE INTO thumbnails VALUES (?, ?, ?, CAST(? AS BLOB))",
                   {Required(form, "bid"), Required(form, "id"), RequiredNumber(form, "size"), Required(form, "png")});
    return {"OK"};
}

Reply LoadThumbnail(const Request& request) {
    const Json found = request.Db.Run("SELECT png FROM thumbnails WHERE bid = ? AND id = ?",
                                      {Required(request.Query, "bid"), Required(request.Query, "id")});
    if (found.Count() == 0) throw Refusal(kNotFound, "no such thumbnail");
    return {.Body = found[0]["png"].AsString(), .ContentType = "image/png"};
}

}  // namespace

Reply ServeArrays(const Request& request) {
    CheckGame(request.Form.empty() ? request.Query : request.Form);
    if (request.Form.Get("act") == "save") return Save(request);
    if (request.Form.Get("act") == "thumbpng") return SaveThumbnail(request);
    if (request.Query.Get("act") == "load") return Load(request);
    if (request.Query.Get("act") == "thumbpng") return LoadThumbnail(request);
    throw Refusal(kBadRequest, "no such act");
}

}  // namespace backend
