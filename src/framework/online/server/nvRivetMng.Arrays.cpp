#include "framework/online/server/nvRivetMng.h"
#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"
#include "engine/core/Format.h"
#include "engine/core/Regex.h"
#include "engine/core/Strings.h"
#include "engine/io/Wire.h"

namespace {

using Codecs::UrlEscape;

constexpr const char* kPath = "real_array.php";
constexpr float kLoadTimeOut = 60, kSaveTimeOut = 30;

onRecvHTTP WithTag(std::any tag, nvRivetMng::SaveCallback onSave) {
    return [tag = std::move(tag), onSave = std::move(onSave)](const HttpReply& reply) {
        if (onSave) onSave(tag, reply);
    };
}

}  // namespace

const nvRivetArray& nvRivetMng::Real_GetArraySource(Text table) {
    if (const nvRivetArray* known = m_dicRealArraySource.Find(table)) return *known;
    nvRivetArray& source = m_dicRealArraySource.Set(table, JSONSource(table));
    for (int row = 0; row < source.ValueList.Count(); ++row)
        source.DicIdxs[source.ValueList[row][source.ID].AsString()] = row;
    return source;
}

/// Null for every column. A malformed pattern matches none.
const std::vector<bool>* nvRivetMng::ColumnFlags(Text table, Text pattern) {
    if (Strings::IsBlank(pattern)) return nullptr;
    const auto [entry, isNew] = m_dicRealArrayFilter.try_emplace({table, pattern});
    if (isNew) {
        const auto filter = Regex::TryCompile(pattern, Regex::IgnoreCase);
        const Json& keys = Real_GetArraySource(table).KeyList;
        for (int column = 0; column < keys.Count(); ++column) {
            entry->second.push_back(filter && filter->IsMatch(keys[column].AsString()));
        }
    }
    return &entry->second;
}

Json nvRivetMng::Real_LoadArrayLocal(Text table, Text rowId, Text pattern) {
    const nvRivetArray& source = Real_GetArraySource(table);
    if (source.ID == -1) return Json::Object();
    Json& rows = m_dicRealArray[{table, rowId, pattern}];
    if (!rows.IsNull()) return rows;

    rows = Json::Object();
    const std::vector<bool>* columns = ColumnFlags(table, pattern);
    if (rowId.empty()) {
        for (const Json& row : source.ValueList.Items()) {
            rows.Set(row[source.ID].AsString(), Real_JSONSourceToObject(source, row, columns));
        }
    } else if (source.DicIdxs.contains(rowId)) {
        rows.Set(rowId, Real_JSONSourceToObject(source, source.ValueList[source.DicIdxs.at(rowId)], columns));
    }
    return rows;
}

void nvRivetMng::Real_LoadArray(std::any tag, Text table, Text rowId, LoadCallback onLoad, Text pattern,
                                RvRealArray mode) {
    if (!onLoad) return;
    if (mode == RvRealArray::No || (mode == RvRealArray::Switch && m_isMobileDevice)) {
        return onLoad(tag, Real_LoadArrayLocal(table, rowId, pattern));
    }
    const std::string query = Format("?act=load&gid={0}&bid={1}&id={2}&filter={3}", AppID, UrlEscape(table),
                                     UrlEscape(rowId), UrlEscape(pattern));
    Send(HttpRequest::Get(ServerUrl + kPath + query, kLoadTimeOut),
         [tag, onLoad](const HttpReply& reply) { onLoad(tag, parseSourceToObject(Json::Parse(reply.value_or("")))); });
}

void nvRivetMng::Real_SaveArray(std::any tag, Text table, const Json& rows, SaveCallback onSave) {
    const HttpFields fields{{"act", "save"}, {"gid", AppID}, {"bid", table}, {"new", "1"}, {"json", rows.ToString()}};
    Send(HttpRequest::PostForm(ServerUrl + kPath, fields, kSaveTimeOut), WithTag(std::move(tag), std::move(onSave)));
}

void nvRivetMng::Real_SaveSingleArray(std::any tag, Text table, Text rowId, const Json& row, SaveCallback onSave) {
    Real_SaveArray(std::move(tag), table, Json::Object({{rowId, row}}), std::move(onSave));
}

void nvRivetMng::Real_SaveThumbPng(std::any tag, Text table, Text rowId, Text png, int size, SaveCallback onSave) {
    const Fields fields{
        {"act", "thumbpng"}, {"gid", AppID}, {"bid", table}, {"id", rowId}, {"size", std::to_string(size)}};
    UploadBinaryFile(ServerUrl + kPath, std::move(tag), fields, png, {}, std::move(onSave));
}

void nvRivetMng::UploadBinaryFile(Text url, std::any tag, const Fields& fields, Text bytes, const Fields& file,
                                  SaveCallback onSave) {
    const std::string boundary = Codecs::ToHex(Crypto::RandomBytes(16));
    const auto begin = [&](const std::string& name) {
        return Format("--{0}\r\nContent-Disposition: form-data; name=\"{1}\"", boundary, UrlEscape(name));
    };
    std::string body = begin(file.Get("fieldName", "png")) +
                       Format("; filename=\"{0}\"\r\nContent-Type: {1}\r\n\r\n",
                              UrlEscape(file.Get("fileName", "image.png")), file.Get("mimeType", "image/png")) +
                       bytes + "\r\n";
    for (const auto& [name, value] : fields) body += begin(name) + "\r\n\r\n" + value + "\r\n";
    body += "--" + boundary + "--\r\n";
    Send(HttpRequest::Post(url, std::move(body), "multipart/form-data; boundary=" + boundary, kSaveTimeOut),
         WithTag(std::move(tag), std::move(onSave)));
}
