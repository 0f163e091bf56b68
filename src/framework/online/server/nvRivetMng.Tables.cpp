#include "framework/online/server/nvRivetMng.h"
#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "engine/io/Paths.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/foundation/files/nvStorage.h"
#include "framework/foundation/files/nvStreamingAssets.h"

namespace {

nvRivetArray ColumnsOf(const Json& source) {
    nvRivetArray table;
    if (!source.Has("__keys")) return table;
    table.KeyList = source["__keys"];
    table.ValueList = source["__vals"];

    const std::vector<std::string> keys = table.KeyList.AsStrings();
    const std::string protectedKeys = source["__encrypts"].AsString();
    for (const std::string& key : keys) table.EncryptFlags.push_back(Strings::Contains(protectedKeys, "," + key + ","));
    table.ID = static_cast<int>(std::ranges::find(keys, "id") - keys.begin());
    return table;
}

void Release(OrderedMap<std::string, Json>& cache, const std::string& id) {
    cache.Get(id).Clear();
    cache.Remove(id);
}

int WeightOf(const nvItem& item) {
    constexpr int kDefaultWeight = 100;
    const int rate = item.xRate.AsInt();
    return rate == 0 ? kDefaultWeight : rate;
}

}  // namespace

// ---- Loading

void nvRivetMng::CheckPackagedTables() {
    for (const char* name : {"Rivet", "RivetArray", "RivetProbability", "RivetUConfig"}) {
        const std::string path = GetRivetPath(name);
        const std::optional<Json> tables = Json::TryParse(nvStreamingAssets::LoadDecText(path));
        if (tables && tables->IsObject() && !tables->Members().empty()) continue;
        throw std::runtime_error(fmt::format("The game's file {} is damaged. Install the game again.",
                                             (Paths::Content() / path.substr(1)).string()));
    }
}

Json nvRivetMng::loadJson(Text name) const {
    if (Json stored = nvStorage::LoadJSON(name + TestVer); stored.IsObject()) return stored;
    if (IsSplitArray && name == "RivetArray") return Json::Object();
    return nvStreamingAssets::LoadDecJSON(GetRivetPath(name));
}

Json nvRivetMng::LoadPackagedTables(Text path) const {
    return IsZipUse ? nvStreamingAssets::LoadDecZIP(path) : nvStreamingAssets::LoadDecJSON(path);
}

void nvRivetMng::LoadArray() {
    if (!m_jsonObject.IsNull()) return;
    m_dicObject.Clear();
    m_dicArray.Clear();
    m_jsonObject = loadJson("RivetArray");
}

void nvRivetMng::LoadProbability() {
    if (!std::exchange(m_bProbabilityLoaded, true)) m_cProbabilityCenter.Set(loadJson("RivetProbability"));
}

void nvRivetMng::LoadBundleInfo() {
    m_dicArrayToBundle.Clear();
    m_dicBundleCache.Clear();
    const Json bundles = nvStreamingAssets::LoadDecJSON(GetRivetPath("Rivet_bundles"));
    for (const auto& [bundle, tables] : bundles.Members()) {
        for (const std::string& id : tables.AsStrings()) m_dicArrayToBundle.Set(id, bundle);
    }
}

std::string nvRivetMng::GetBundleFilePath(Text bundle) {
    return GetRivetPath("b" + nvBase64::MD5(bundle));
}

std::string nvRivetMng::GetArrayFilePath(Text id) {
    return GetRivetPath("a" + nvBase64::MD5(id));
}

Json nvRivetMng::LoadRivetCache(bool reload) {
    if (reload || m_jsonRivetCache.IsNull()) {
        m_jsonRivetCache = nvStreamingAssets::LoadDecJSON(GetRivetPath("Rivet" + SplitStr() + ".check"));
    }
    return m_jsonRivetCache;
}

Json nvRivetMng::LoadFromBundle(Text id) {
    const std::string* bundle = m_dicArrayToBundle.Find(id);
    if (!bundle) return {};
    Json& tables = m_dicBundleCache[*bundle];
    if (tables.IsNull()) tables = LoadPackagedTables(GetBundleFilePath(*bundle));
    return tables[id];
}

Json nvRivetMng::LoadFromSplitFile(Text id) {
    if (m_jsonSplitCache.IsNull()) m_jsonSplitCache = LoadPackagedTables(GetRivetPath("Rivet_split"));
    return m_jsonSplitCache[id];
}

Json nvRivetMng::GetJSON(Text id) {
    Json source = m_jsonObject[id];
    if (source.IsNull()) source = LoadFromBundle(id);
    return source.IsNull() ? LoadFromSplitFile(id) : source;
}

// ---- Reading

/// Only one form of each table stays in memory. The emptied source stays too, or an older packaged one would show.
Json nvRivetMng::TakeSource(Text id) {
    Json source = GetJSON(id);
    Json taken = Json::Object();
    for (const auto& [key, value] : source.Members()) taken.Set(key, value);
    source.Clear();
    return taken;
}

Json nvRivetMng::GetObjectArray(Text id) {
    if (const Json* rows = m_dicObject.Find(id)) return *rows;
    return m_dicObject.Set(id, parseSourceToObject(TakeSource(id)));
}

Json nvRivetMng::GetArray(Text id) {
    if (const Json* rows = m_dicArray.Find(id)) return *rows;
    const nvRivetArray table = ColumnsOf(TakeSource(id));
    Json rows = Json::Array();
    for (const Json& row : table.ValueList.Items()) rows.Add(JSONSourceToObject(table, row));
    if (table.ID >= 0) m_dicArray.Set(id, rows);
    return rows;
}

void nvRivetMng::RemoveObjectArray(Text id) {
    Release(m_dicObject, id);
}

void nvRivetMng::RemoveArray(Text id) {
    Release(m_dicArray, id);
}

nvRivetArray nvRivetMng::JSONSource(Text id) {
    return ColumnsOf(GetJSON(id));
}

Json nvRivetMng::JSONSourceToObject(const nvRivetArray& table, int row) {
    return JSONSourceToObject(table, table.ValueList[row]);
}

Json nvRivetMng::JSONSourceToObject(const nvRivetArray& table, const Json& row) {
    return Real_JSONSourceToObject(table, row, nullptr);
}

Json nvRivetMng::Real_JSONSourceToObject(const nvRivetArray& table, const Json& row, const std::vector<bool>* columns) {
    Json object = Json::Object();
    for (int column = 0; column < table.KeyList.Count(); ++column) {
        if (!columns || columns->at(column)) object.Set(table.KeyList[column].AsString(), row[column]);
    }
    return object;
}

Json nvRivetMng::parseSourceToObject(const Json& source) {
    const nvRivetArray table = ColumnsOf(source);
    Json rows = Json::Object();
    for (const Json& row : table.ValueList.Items()) rows.Set(row[table.ID].AsString(), JSONSourceToObject(table, row));
    return rows;
}

// ---- Item lists

nvItemPtr nvRivetMng::JSONToItem(const Json& list, int index, bool atLeastOne) {
    const Json& row = list[index];
    const nvEncrypt count = atLeastOne && row[1].AsInt() < 1 ? nvEncrypt(1) : AsEncrypt(row[1]);
    return nvItem::Make(AsEncrypt(row[0]), count, AsEncrypt(row[2]), AsEncrypt(row[3]));
}

nvRivetMng::Items nvRivetMng::JSONToItemArray(const Json& list, bool atLeastOne) {
    Items items;
    for (int index = 0; index < list.Count(); ++index) items.push_back(JSONToItem(list, index, atLeastOne));
    return items;
}

nvRivetMng::Items nvRivetMng::JSONToItemArray(const std::vector<Json>& lists) {
    Items items;
    for (const Json& list : lists) std::ranges::move(JSONToItemArray(list, true), std::back_inserter(items));
    return items;
}

std::vector<nvEncrypt> nvRivetMng::JSONToEncryptArray(const Json& list) {
    std::vector<nvEncrypt> cells;
    for (const Json& value : list.Items()) cells.push_back(AsEncrypt(value));
    return cells;
}

std::string nvRivetMng::JSONToString(const Json& node, int index, std::string_view fallback) {
    if (node.IsNull()) return std::string(fallback);
    return (node.IsArray() ? node[index][0] : node).AsString();
}

int nvRivetMng::JSONToNum(const Json& node, int index, int fallback) {
    if (node.IsNull()) return fallback;
    return (node.IsArray() ? node[index][1] : node).AsInt();
}

// ---- Draws

nvItemPtr nvRivetMng::GetProbability(const Items& items) {
    if (items.size() <= 1) return items.empty() ? nullptr : items.front();
    int64_t total = 0;
    for (const nvItemPtr& item : items) total += WeightOf(*item);
    int64_t drawn = m_rand.Rand(1, Numbers::ToInt(static_cast<double>(total)));
    for (const nvItemPtr& item : items) {
        drawn -= WeightOf(*item);
        if (drawn < 1) return item;
    }
    return nullptr;
}

nvProbabilityItemPtr nvRivetMng::GetProbability(std::string_view id, int level, nvWell512* generator) {
    return m_cProbabilityCenter.GetProbability(id, level, generator);
}

nvProbabilityItemPtr nvRivetMng::GetProbability(std::string_view id, int level, int redirectLevel,
                                                nvWell512* generator) {
    return m_cProbabilityCenter.GetProbability(id, level, redirectLevel, generator);
}

nvProbabilityItemPtr nvRivetMng::GetProbabilityFiltered(std::string_view id, int level,
                                                        const nvProbability::Filter& exclude, nvWell512* generator) {
    return m_cProbabilityCenter.GetProbabilityFiltered(id, level, exclude, generator);
}

std::vector<nvEncrypt> nvRivetMng::GetProbabilityList(const Items& given, std::string_view id, int level, int draws,
                                                      nvWell512* generator) {
    return m_cProbabilityCenter.GetProbabilityList(given, id, level, draws, generator);
}

std::deque<nvEncrypt> nvRivetMng::GetProbabilityQueue(const Items& given, std::string_view id, int level, int draws,
                                                      nvWell512* generator) {
    return m_cProbabilityCenter.GetProbabilityQueue(given, id, level, draws, generator);
}

std::deque<nvEncrypt> nvRivetMng::GetProbability(const Items& given, std::string_view id, int level, int draws,
                                                 nvWell512* generator) {
    return GetProbabilityQueue(given, id, level, draws, generator);
}

nvRivetMng::Items nvRivetMng::GetProbabilityItemList(Items given, std::string_view id, int level, int draws,
                                                     bool shuffle, nvWell512* generator) {
    return m_cProbabilityCenter.GetProbabilityItemList(std::move(given), id, level, draws, shuffle, generator);
}

std::vector<nvProbabilityItemPtr> nvRivetMng::GetRateList(std::string_view id, int level) const {
    return m_cProbabilityCenter.GetRateList(id, level);
}

bool nvRivetMng::SetProbabilityItemEnabled(std::string_view id, std::string_view item, bool enabled) {
    return m_cProbabilityCenter.SetItemEnabled(id, item, enabled) > 0;
}

bool nvRivetMng::RemoveProbabilityItem(std::string_view id, std::string_view item) {
    return m_cProbabilityCenter.RemoveItem(id, item) > 0;
}

bool nvRivetMng::ChangeProbabilityID(std::string_view id, std::string_view newId) {
    return m_cProbabilityCenter.ChangeProbabilityID(id, newId);
}
