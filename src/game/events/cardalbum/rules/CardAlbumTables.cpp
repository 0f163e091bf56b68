#include "game/events/cardalbum/rules/CardAlbumTables.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"

using namespace Strings;

namespace CardAlbumRead {

CardAlbumItems Items(const Json& row, std::string_view column) {
    if (!row.IsObject() || !row.Has(column)) return {};
    const Json& list = row[column];
    if (!list.IsArray()) return {};
    return nvRivetMng::JSONToItemArray(list, true);
}

std::string Text(const Json& row, std::string_view column) {
    if (!row.IsObject() || !row.Has(column)) return {};
    const Json& value = row[column];
    if (value.IsNull()) return {};
    if (value.IsString()) return value.AsString();
    if (value.IsNumber() || value.IsBool()) return value.ToString();
    return {};
}

std::string Trimmed(const Json& row, std::string_view column) {
    return Trim(Text(row, column));
}

int Int(const Json& row, std::string_view column) {
    if (!row.IsObject() || !row.Has(column)) return 0;
    const Json& value = row[column];
    if (value.IsNumber()) return value.AsInt();
    if (value.IsString()) return ParseInt(Trim(value.AsString())).value_or(0);
    return 0;
}

bool Bool(const Json& row, std::string_view column) {
    if (!row.IsObject() || !row.Has(column)) return false;
    const Json& value = row[column];
    if (value.IsBool()) return value.AsBool();
    if (value.IsNumber()) return value.AsInt() != 0;
    if (value.IsString()) return Trim(value.AsString()) == "true";
    return false;
}

bool TryParseHtmlCol(const Json& node, Color& colour) {
    colour = Color::White();
    std::string text = node.IsString() ? Trim(node.AsString()) : (node.IsNull() ? std::string() : node.ToString());
    if (text.size() < 2) return false;
    if (text[0] != '#') text = "#" + text;
    const size_t digits = text.size() - 1;
    if (digits != 3 && digits != 4 && digits != 6 && digits != 8) return false;
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    const std::optional<Color> parsed = Color::Parse(text);
    if (!parsed) return false;
    colour = *parsed;
    return true;
}

int ExtractTrailingInt(std::string_view text) {
    size_t start = text.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
    if (start == text.size()) return 0;
    // Long runs of digits are cut to their last nine, which is more than any id needs.
    if (text.size() - start > 9) start = text.size() - 9;
    return ParseInt(text.substr(start)).value_or(0);
}

int ParseTrailingNumber(std::string_view text) {
    if (text.empty()) return 0;
    if (const std::optional<int> whole = ParseInt(text)) return *whole;
    return ExtractTrailingInt(text);
}

std::function<Json(std::string_view)> Source;

std::vector<std::pair<std::string, Json>> Rows(std::string_view table) {
    Json rows;
    if (Source)
        rows = Source(table);
    else if (nvRivetMng::inst())
        rows = nvRivetMng::inst()->GetObjectArray(std::string(table));
    std::vector<std::pair<std::string, Json>> result;
    if (!rows.IsObject()) return result;
    for (const auto& [key, row] : rows.Members()) result.emplace_back(key, row);
    return result;
}

}  // namespace CardAlbumRead

// ---- Mini albums and the final reward

CCardAlbumEventItemManager::CCardAlbumEventItemManager(uie_CardAlbum_Main* main) : mainRef(main) {
    Build(main ? main->GetTheme() : std::string());
}

CCardAlbumEventItemManager::CCardAlbumEventItemManager(const std::string& theme) {
    Build(theme);
}

void CCardAlbumEventItemManager::Build(const std::string& theme) {
    m_theme = Trim(theme);
    if (m_theme.empty()) return;
    // A row is the theme's when its key begins with the theme's prefix: "T1_" takes none of "T10_"'s rows.
    const std::string prefix = m_theme + "_";
    for (const auto& [rawKey, row] : CardAlbumRead::Rows("uie_cardAlbum_MiniAlbum")) {
        const std::string key = Trim(rawKey);
        if (!key.starts_with(prefix) || key.size() == prefix.size()) continue;
        CCardAlbumEventItem item;
        item.xID = nvEncrypt(key);
        item.xRewardItem = CardAlbumRead::Items(row, "reward");
        Color colour;
        item.xCardCol = CardAlbumRead::TryParseHtmlCol(row.Has("cardcol") ? row["cardcol"] : Json(), colour)
                            ? colour
                            : Color::White();
        if (!m_items.contains(key)) m_keys.push_back(key);
        m_items[key] = std::move(item);
    }
    for (const auto& [key, row] : CardAlbumRead::Rows("uie_cardAlbum")) {
        if (Trim(key) != m_theme) continue;
        CCardAlbumEventItem item;
        item.xID = nvEncrypt("Final_" + m_theme);
        item.xRewardItem = CardAlbumRead::Items(row, "reward");
        m_items["Final_" + m_theme] = std::move(item);
    }
}

const CCardAlbumEventItem* CCardAlbumEventItemManager::GetItem(const std::string& key) const {
    const auto found = m_items.find(key);
    return found == m_items.end() ? nullptr : &found->second;
}

int CCardAlbumEventItemManager::GetTotalRewardCount(bool exceptFinalReward) const {
    return static_cast<int>(m_keys.size()) + (exceptFinalReward ? 0 : 1);
}

const CardAlbumItems* CCardAlbumEventItemManager::GetFinalRewardItems() const {
    const CCardAlbumEventItem* item = GetItem("Final_" + m_theme);
    return item ? &item->xRewardItem : nullptr;
}

// ---- Card packs

namespace {
const CardAlbumItems kNoItems;

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

CCardAlbumCardPackManager::CCardAlbumCardPackManager() {
    for (const auto& [key, row] : CardAlbumRead::Rows(TABLE)) {
        CCardAlbumCardPackItem pack;
        pack.xLinkRate = nvEncrypt(CardAlbumRead::Trimmed(row, "linkRate"));
        pack.xStarRate = CardAlbumRead::Items(row, "starRate");
        pack.xNStar = nvEncrypt(CardAlbumRead::Int(row, "grade"));
        pack.Frame = CardAlbumRead::Text(row, "frame");
        pack.IsTutorial = CardAlbumRead::Bool(row, "isTutorial");
        pack.xEndReward = CardAlbumRead::Items(row, "endReward");
        pack.ItemType = Lower(CardAlbumRead::Trimmed(row, "itemType"));
        m_packs.Set(key, std::move(pack));
    }
}

const CCardAlbumCardPackItem* CCardAlbumCardPackManager::GetCardPack(const std::string& id) const {
    return m_packs.Find(id);
}

std::string CCardAlbumCardPackManager::GetRateTableKey(const std::string& id) const {
    const CCardAlbumCardPackItem* pack = GetCardPack(id);
    const std::string key = pack ? pack->xLinkRate.AsString() : std::string();
    return key.empty() ? DEFAULT_RATE_TABLE : key;
}

const CardAlbumItems& CCardAlbumCardPackManager::GetStarRateList(const std::string& id) const {
    const CCardAlbumCardPackItem* pack = GetCardPack(id);
    return pack ? pack->xStarRate : kNoItems;
}

const CardAlbumItems& CCardAlbumCardPackManager::GetEndReward(const std::string& id) const {
    const CCardAlbumCardPackItem* pack = GetCardPack(id);
    return pack ? pack->xEndReward : kNoItems;
}

// ---- Grades

bool CCardAlbumCardGradeManager::HasCode(std::string_view table, const std::string& code) {
    for (const auto& [key, row] : CardAlbumRead::Rows(table))
        if (CardAlbumRead::Text(row, "code") == code) return true;
    return false;
}

CCardAlbumCardGradeManager::CCardAlbumCardGradeManager(std::string code) : Code(std::move(code)) {
    if (!Code.empty() && !HasCode(TABLE, Code)) {
        Log::Warning("[CardGrade] no row of {} has code={}, so every row is used", TABLE, Code);
        Code.clear();
    }
    for (const auto& [key, row] : CardAlbumRead::Rows(TABLE)) {
        if (!Code.empty() && CardAlbumRead::Text(row, "code") != Code) continue;
        CCardAlbumCardGradeItem item;
        item.Id = key;
        item.Grade = CardAlbumRead::Text(row, "grade");
        const int star = CardAlbumRead::Int(row, "star");
        item.xStar = nvEncrypt(star);
        item.Frame = CardAlbumRead::Text(row, "frame");
        item.xPity = nvEncrypt(CardAlbumRead::Int(row, "maxCard"));
        item.xRecyclePoint = nvEncrypt(CardAlbumRead::Int(row, "rpoint"));
        item.xWeight = CardAlbumRead::Items(row, "weight");
        if (m_dicByStar.contains(star)) {
            Log::Warning("[CardGrade] a second row of star {} is ignored: {} (code={})", star, key, Code);
            continue;
        }
        m_dicByStar[star] = key;
        m_dic.Set(key, std::move(item));
    }
}

CCardAlbumCardGradeItem* CCardAlbumCardGradeManager::GetCardGrade(const std::string& key) {
    return m_dic.Find(key);
}

const CCardAlbumCardGradeItem* CCardAlbumCardGradeManager::GetCardGradeByStar(int star) const {
    const auto found = m_dicByStar.find(star);
    return found == m_dicByStar.end() ? nullptr : m_dic.Find(found->second);
}

int CCardAlbumCardGradeManager::GetRecyclePointByStar(int star) const {
    const CCardAlbumCardGradeItem* item = GetCardGradeByStar(star);
    return item ? item->xRecyclePoint.AsInt() : 0;
}

int CCardAlbumCardGradeManager::GetPityByStar(int star) const {
    const CCardAlbumCardGradeItem* item = GetCardGradeByStar(star);
    return item ? item->xPity.AsInt() : 0;
}

std::string CCardAlbumCardGradeManager::GetFrameByStar(int star) const {
    const CCardAlbumCardGradeItem* item = GetCardGradeByStar(star);
    return item && !item->Frame.empty() ? item->Frame : "frame_normal";
}

// ---- The recycle-star shop

CCardAlbumRecycleManager::CCardAlbumRecycleManager() {
    for (const auto& [key, row] : CardAlbumRead::Rows(TABLE)) {
        CCardAlbumRecycleItem item;
        item.sID = CardAlbumRead::Text(row, "id");
        if (item.sID.empty()) item.sID = key;
        item.xReward = CardAlbumRead::Items(row, "reward");
        item.xItems = CardAlbumRead::Items(row, "items");
        item.xRecycleStar = nvEncrypt(CardAlbumRead::Int(row, "recycle_star"));
        m_items.push_back(std::move(item));
    }
}

int CCardAlbumRecycleManager::GetFirstPrice() const {
    return m_items.empty() ? 0 : m_items.front().xRecycleStar.AsInt();
}
