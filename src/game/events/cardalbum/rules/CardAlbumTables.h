#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "framework/foundation/cells/nvItem.h"

class uie_CardAlbum_Main;

using CardAlbumItems = std::vector<nvItemPtr>;

/// How the album reads its tables: an item list of rows (id, count, rate, attribute) with counts of at least 1, an
/// absent value as 0, "" or empty, and colours as "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa", "#" optional.
namespace CardAlbumRead {
CardAlbumItems Items(const Json& row, std::string_view column);
std::string Text(const Json& row, std::string_view column);
/// The text, trimmed.
std::string Trimmed(const Json& row, std::string_view column);
int Int(const Json& row, std::string_view column);
bool Bool(const Json& row, std::string_view column);
/// Null, a JSON null or an empty value is no colour; so is a text of fewer than 2 characters or one that does not
/// parse. The colour is white when there is none.
bool TryParseHtmlCol(const Json& node, Color& colour);
/// The number formed by the digits at the end of the text; 0 for none.
int ExtractTrailingInt(std::string_view text);
/// The whole text as a number when it is one, else its trailing digits; 0 for none.
int ParseTrailingNumber(std::string_view text);
/// The rows of a table in their order, as (row key, row).
/// Where the rows come from: the game's tables unless set.
extern std::function<Json(std::string_view)> Source;
std::vector<std::pair<std::string, Json>> Rows(std::string_view table);
}  // namespace CardAlbumRead

/// A mini album's reward and colour, or the album's final reward ("Final_" + theme).
struct CCardAlbumEventItem {
    nvEncrypt xID = std::string();
    CardAlbumItems xRewardItem;
    Color xCardCol = Color::White();
};

/// The rewards of the theme's mini albums and of the whole album.
class CCardAlbumEventItemManager {
public:
    explicit CCardAlbumEventItemManager(uie_CardAlbum_Main* main);
    /// The same from a theme alone, for what runs without a main.
    explicit CCardAlbumEventItemManager(const std::string& theme);

    /// Null for none.
    const CCardAlbumEventItem* GetItem(const std::string& key) const;
    int GetTotalRewardCount(bool exceptFinalReward) const;
    /// Null when the theme has no final reward row.
    const CardAlbumItems* GetFinalRewardItems() const;
    /// The mini albums' keys, in table order.
    const std::vector<std::string>& MiniAlbumKeys() const { return m_keys; }

    uie_CardAlbum_Main* mainRef = nullptr;

private:
    void Build(const std::string& theme);

    std::unordered_map<std::string, CCardAlbumEventItem> m_items;
    std::vector<std::string> m_keys;
    std::string m_theme;
};

struct CCardAlbumCardPackItem {
    nvEncrypt xLinkRate = std::string();
    CardAlbumItems xStarRate;
    nvEncrypt xNStar = 0;
    std::string Frame;
    bool IsTutorial = false;
    CardAlbumItems xEndReward;
    /// Trimmed and in lower case: "new", "joker", or an ordinary pack.
    std::string ItemType;
};

/// Every row of "uie_cardPack".
class CCardAlbumCardPackManager {
public:
    static constexpr const char* TABLE = "uie_cardPack";
    static constexpr const char* DEFAULT_RATE_TABLE = "CardPack_N_1";
    CCardAlbumCardPackManager();

    const CCardAlbumCardPackItem* GetCardPack(const std::string& id) const;
    std::string GetRateTableKey(const std::string& id) const;
    /// Empty when the pack or its list is missing.
    const CardAlbumItems& GetStarRateList(const std::string& id) const;
    const CardAlbumItems& GetEndReward(const std::string& id) const;
    const OrderedMap<std::string, CCardAlbumCardPackItem>& All() const { return m_packs; }

private:
    OrderedMap<std::string, CCardAlbumCardPackItem> m_packs;
};

struct CCardAlbumCardGradeItem {
    std::string Id;
    std::string Grade;
    nvEncrypt xStar = 0;
    std::string Frame;
    /// Draws of the star in a row that gave a card already held before pity makes the next one new; below 1 = none.
    nvEncrypt xPity = 0;
    /// Recycle stars of one spare copy.
    nvEncrypt xRecyclePoint = 0;
    /// Draw-group rows (frame, count, weight, pool).
    CardAlbumItems xWeight;
    /// Cards of this star in the loaded theme.
    int32_t CardCount = 0;
};

/// The grade rows of one grade code, by row key and by star; the first row of each star wins.
class CCardAlbumCardGradeManager {
public:
    static constexpr const char* TABLE = "uie_cardAlbum_CardGrade";
    explicit CCardAlbumCardGradeManager(std::string code);

    static bool HasCode(std::string_view table, const std::string& code);
    CCardAlbumCardGradeItem* GetCardGrade(const std::string& key);
    const CCardAlbumCardGradeItem* GetCardGradeByStar(int star) const;
    int GetRecyclePointByStar(int star) const;
    int GetPityByStar(int star) const;
    std::string GetFrameByStar(int star) const;
    const OrderedMap<std::string, CCardAlbumCardGradeItem>& All() const { return m_dic; }
    OrderedMap<std::string, CCardAlbumCardGradeItem>& All() { return m_dic; }

    std::string Code;

private:
    OrderedMap<std::string, CCardAlbumCardGradeItem> m_dic;
    std::unordered_map<int, std::string> m_dicByStar;
};

/// One offer of the recycle-star shop.
struct CCardAlbumRecycleItem {
    std::string sID;
    CardAlbumItems xReward;
    CardAlbumItems xItems;
    nvEncrypt xRecycleStar = 0;
};

class CCardAlbumRecycleManager {
public:
    static constexpr const char* TABLE = "uie_cardAlbum_Recycle";
    CCardAlbumRecycleManager();
    int GetFirstPrice() const;
    const std::vector<CCardAlbumRecycleItem>& Items() const { return m_items; }

private:
    std::vector<CCardAlbumRecycleItem> m_items;
};
