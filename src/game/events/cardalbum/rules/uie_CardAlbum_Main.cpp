#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"

#include <algorithm>
#include <climits>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/Sprite.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/assets/nvAddressableSpriteAtlas.h"
#include "game/events/cardalbum/rules/CCardAlbumStatsTracker.h"
#include "game/events/cardalbum/rules/CardAlbumDraw.h"
#include "game/events/common/nvUIEvent.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/rewards/RewardQueueItem.h"

using namespace Strings;

REGISTER_COMPONENT(uie_CardAlbum_Main, nvUIEventMain);

const std::array<const char*, kCardAlbumThemeColorCount> uie_CardAlbum_Main::THEME_COLOR_FIELDS = {
    "bcol", "pcol", "gbcol", "gfcol", "tcol", "scol"};

const std::vector<std::string> uie_CardAlbum_Main::EMPTY_CARD_LIST;

std::shared_ptr<RewardCeremonyOptions> uie_CardAlbum_Main::CeremonyRewardOptions() {
    // A fresh set each time, since the queue may write into the options it is given.
    std::shared_ptr<RewardCeremonyOptions> options = RewardCeremonyOptions::Default();
    options->skipBackgroundDim = true;
    options->displayPosition = RewardDisplayPosition::LowerThird;
    return options;
}

void uie_CardAlbum_Main::Describe(Schema<uie_CardAlbum_Main>& schema) {}

uie_CardAlbum_Main::uie_CardAlbum_Main() : m_draw(std::make_unique<CardAlbumDraw>(*this)) {
    m_fnSavedCount = [this](const std::string& card) { return GetCardCount(card); };
}

uie_CardAlbum_Main::~uie_CardAlbum_Main() {
    if (inst.Get() == this) inst = nullptr;
}

std::string uie_CardAlbum_Main::PickTheme(const std::vector<std::string>& themes, int64_t runEnd) {
    if (themes.empty()) return {};
    // Three days before its end every run is well inside its own week, whatever the time zone. Before a run has its
    // end, today's week stands for it.
    const int64_t inside = runEnd > 0 ? runEnd - 3 * 86400 : nvDateTime::GetUnixTimeStamp();
    const int64_t weeks = (inside - THEME_EPOCH) / (7 * 86400) - (inside < THEME_EPOCH ? 1 : 0);
    const int64_t n = static_cast<int64_t>(themes.size());
    return themes[static_cast<size_t>(((weeks % n) + n) % n)];
}

bool uie_CardAlbum_Main::IsSafeThemeId(std::string_view theme) {
    // A theme names sprites and files, so it may not reach outside them.
    return theme.find('/') == std::string_view::npos && theme.find('\\') == std::string_view::npos &&
           theme.find("..") == std::string_view::npos;
}

std::string uie_CardAlbum_Main::GetTheme() const {
    return m_sLoadedTheme.empty() ? ScheduledTheme() : m_sLoadedTheme;
}

std::string uie_CardAlbum_Main::ScheduledTheme() const {
    nvUIEvent* event = const_cast<uie_CardAlbum_Main*>(this)->Event();
    std::string theme = FallbackTheme;
    if (event) {
        std::vector<std::string> themes;
        for (const nvEncrypt& entry : event->xTheme.ToList())
            if (!Trim(entry.AsString()).empty()) themes.push_back(Trim(entry.AsString()));
        theme = themes.size() > 1 ? PickTheme(themes, GetTimer()) : Trim(event->xTheme.AsString());
    }
    if (IsSafeThemeId(theme)) return theme;
    Log::Warning("[CardAlbum] a theme id may not hold a path: {}", theme);
    return {};
}

void uie_CardAlbum_Main::SaveDB() {
    if (!xEventData) return;
    xEventData->Save();
    if (const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst()) centre->SaveGame();
}

// ---- Start-up

void uie_CardAlbum_Main::UIEvent_Init() {
    inst = this;
    InitCardData();
    cardAlbumEventItemManager = std::make_unique<CCardAlbumEventItemManager>(this);
    CardPackManager = std::make_unique<CCardAlbumCardPackManager>();
    RecycleManager = std::make_unique<CCardAlbumRecycleManager>();
    m_stats = std::make_unique<CCardAlbumStatsTracker>(*this);
    m_stats->InitCycleStart();
    RegisterExternalCalls();
    // The event's own button in the side list shows a mark while there are new cards (or unclaimed card bonuses).
    if (!RefreshNewButton) {
        RefreshNewButton = [this] {
            SendAction(nvUIEventAction::Action, nvUIEventButtonMessage{"NewCard", GetNewBadgeCount()});
        };
    }
    m_sThemePrefix = GetTheme() + "_";
    if (!xEventData) return;

    const std::string savedPrefix = GetStringDB(DB_CARDS_PREFIX);
    const bool discard = IsSavedCardsFromOtherTheme();
    if (discard) {
        for (const char* key : {DB_NEW_CARDS, DB_GET_CARDS, DB_BONUS_CLAIMED}) SetStringDB(key, "");
    } else {
        ExpandDBKeys();
    }
    SetStringDB(DB_CARDS_PREFIX, m_sThemePrefix);
    MakeContainers();
    PurgeLegacyMiniAlbumKeys();
    xEventData->OnSave.Subscribe(this, [this] { OnPostSave_StripKeys(); });
    RestoreScatteredCardKeys(discard);
    if (discard) {
        Log::Warning(
            "[CardAlbum] the saved cards belong to another theme, so the collection starts again: theme={}, "
            "saved for {}",
            GetTheme(), savedPrefix);
        ResetCollectionData();
        SetIntDB(DB_START_BONUS, 0);
        SaveDB();
    }
    if (RefreshNewButton) RefreshNewButton();
    SyncProgressWithRewarded();
    History_Flush();
    if (const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst()) centre->NotifyQuestInvenChanged();
}

void uie_CardAlbum_Main::MakeContainers() {
    m_newCards = std::make_unique<nvUIEventHashSet>(xEventData, DB_NEW_CARDS);
    m_getCards = std::make_unique<nvUIEventAlbum>(xEventData, DB_GET_CARDS);
    m_bonusClaimed = std::make_unique<nvUIEventHashSet>(xEventData, DB_BONUS_CLAIMED);
    m_bonusCards = std::make_unique<nvUIEventAlbum>(xEventData, DB_BONUS_CARDS);
}

bool uie_CardAlbum_Main::IsSavedCardsFromOtherTheme() const {
    if (GetStringDB(DB_GET_CARDS).empty() && GetStringDB(DB_NEW_CARDS).empty()) return false;
    const std::string prefix = GetStringDB(DB_CARDS_PREFIX);
    if (!prefix.empty()) return prefix != m_sThemePrefix;
    const std::string legacy = GetStringDB(DB_LEGACY_CYCLE_THEME);
    return !legacy.empty() && legacy != GetTheme();
}

void uie_CardAlbum_Main::ExpandDBKeys() {
    for (const char* key : {DB_NEW_CARDS, DB_GET_CARDS, DB_BONUS_CLAIMED}) {
        const std::string text = GetStringDB(key);
        if (text.find(THEME_TOKEN) != std::string::npos) SetStringDB(key, Replace(text, THEME_TOKEN, m_sThemePrefix));
    }
}

void uie_CardAlbum_Main::OnPostSave_StripKeys() {
    if (!xEventData || m_sThemePrefix.size() < 2) return;
    // The containers have just written their texts; fold the theme's prefix so that the save stays short.
    for (const char* key : {DB_NEW_CARDS, DB_GET_CARDS, DB_BONUS_CLAIMED}) {
        const std::string text = xEventData->GetString(key);
        if (text.find(m_sThemePrefix) != std::string::npos)
            xEventData->Update(key, Replace(text, m_sThemePrefix, THEME_TOKEN));
    }
    if (xEventData->GetString(DB_CARDS_PREFIX) != m_sThemePrefix) xEventData->Update(DB_CARDS_PREFIX, m_sThemePrefix);
}

void uie_CardAlbum_Main::PurgeLegacyMiniAlbumKeys() {
    for (const std::string& entry : m_newCards->GetAllKeys()) {
        const size_t first = entry.find('_');
        if (first == std::string::npos || first == entry.rfind('_')) m_newCards->Remove(entry);
    }
}

void uie_CardAlbum_Main::RestoreScatteredCardKeys(bool discard) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : *xEventData)
        if (key.size() >= 2 && key[0] == '@' && std::isdigit(static_cast<unsigned char>(key[1]))) keys.push_back(key);
    if (keys.empty()) return;
    bool added = false;
    for (const std::string& key : keys) {
        const std::string card = m_sThemePrefix + key.substr(1);
        const int count = xEventData->GetInt(key);
        if (!discard && count > 0 && cardDataDict.contains(card)) {
            m_getCards->Add(card, count);
            added = true;
        }
        xEventData->RemoveItem(key);
    }
    if (added && IsPlay()) RecordHistoryNewCard();
    SaveDB();
}

std::string uie_CardAlbum_Main::ReadThemeText(const Json& row, std::string_view field) {
    return CardAlbumRead::Text(row, field);
}

CardAlbumItems uie_CardAlbum_Main::ReadStartBonus(const Json& row) {
    CardAlbumItems items = CardAlbumRead::Items(row, "start_bonus");
    if (items.empty()) items.push_back(nvItem::Make("capack2_03", 1));
    return items;
}

std::vector<std::string> uie_CardAlbum_Main::GetAllMiniAlbumIDs() const {
    return GetAllMiniAlbumIDs(GetTheme());
}

std::vector<std::string> uie_CardAlbum_Main::GetAllMiniAlbumIDs(const std::string& theme) {
    std::vector<std::string> ids;
    if (theme.empty()) return ids;
    const std::string prefix = theme + "_";
    for (const auto& [rawKey, row] : CardAlbumRead::Rows("uie_cardAlbum_MiniAlbum")) {
        const std::string key = Trim(rawKey);
        if (!key.starts_with(prefix)) continue;
        const std::string id = key.substr(prefix.size());
        if (id.empty() || id.find('_') != std::string::npos) continue;
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    std::stable_sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) {
        return CardAlbumRead::ExtractTrailingInt(a) < CardAlbumRead::ExtractTrailingInt(b);
    });
    return ids;
}

void uie_CardAlbum_Main::InitCardData() {
    const std::string theme = ScheduledTheme();
    if (m_sLoadedTheme == theme && !cardDataDict.empty()) return;
    // From here on the album is of this theme: what the loading below asks of it is of this theme.
    m_sLoadedTheme = theme;
    cardDataDict.clear();
    m_listCardIDs.clear();
    const std::vector<std::string> albums = GetAllMiniAlbumIDs(theme);
    // A card is the theme's when its first segment is the theme: "T1_..." is not a card of "T10".
    for (const auto& [key, row] : CardAlbumRead::Rows("uie_cardAlbum_Card")) {
        std::string id = CardAlbumRead::Trimmed(row, "id");
        if (id.empty()) id = Trim(key);
        if (theme.empty() || !id.starts_with(theme + "_")) continue;
        const std::vector<std::string> parts = Split(id, '_');
        if (parts.size() < 2 || parts[1].empty()) {
            Log::Warning("Invalid cardID format: {}", id);
            continue;
        }
        const std::string& album = parts[1];
        if (!albums.empty() && std::find(albums.begin(), albums.end(), album) == albums.end()) continue;
        CardData card;
        card.xCardID = nvEncrypt(id);
        card.xTheme = nvEncrypt(theme);
        card.xMiniAlbum = nvEncrypt(album);
        if (!cardDataDict.contains(id)) m_listCardIDs.push_back(id);
        cardDataDict[id] = std::move(card);
    }
    Json themeRow;
    for (const auto& [key, row] : CardAlbumRead::Rows("uie_cardAlbum"))
        if (Trim(key) == theme) themeRow = row;
    CardGradeManager = std::make_unique<CCardAlbumCardGradeManager>(ReadThemeText(themeRow, "cardGrade"));
    ApplyStarArrangement(ReadThemeText(themeRow, "starRate"));
    m_sBonusRateTable = CardAlbumRead::Trimmed(themeRow, "gift_box");
    m_nBonusTableState = -1;
    const int bonus = ParseInt(CardAlbumRead::Trimmed(themeRow, "xbonus")).value_or(1);
    m_nFinalRewardBonusMax = bonus > 1 ? bonus : 1;
    m_arrStartBonus = ReadStartBonus(themeRow);
    for (int i = 0; i < kCardAlbumThemeColorCount; ++i) {
        Color colour;
        const bool has = themeRow.IsObject() && themeRow.Has(THEME_COLOR_FIELDS[i]) &&
                         CardAlbumRead::TryParseHtmlCol(themeRow[THEME_COLOR_FIELDS[i]], colour);
        m_arrThemeColor[i] = has ? std::optional<Color>(colour) : std::nullopt;
    }
    ApplyCardWeights();
    BuildCardCaches();
    for (auto& [key, grade] : CardGradeManager->All()) grade.CardCount = GetCardCountByStar(grade.xStar.AsInt());
}

void uie_CardAlbum_Main::ReloadThemeData() {
    InitCardData();
    m_sThemePrefix = GetTheme() + "_";
    cardAlbumEventItemManager = std::make_unique<CCardAlbumEventItemManager>(this);
    SetMaxProgress(static_cast<int>(GetAllMiniAlbumIDs().size()));
}

// ---- Stars, groups and caches

bool uie_CardAlbum_Main::HasStarRateCode(std::string_view table, const std::string& code) {
    for (const auto& [key, row] : CardAlbumRead::Rows(table))
        if (key.starts_with(code)) return true;
    return false;
}

void uie_CardAlbum_Main::SetCardStar(CardData& card, int star) {
    card.xStar = nvEncrypt(star);
    card.xGrade = nvEncrypt(std::string(star == 4 ? "gold" : star == 5 ? "royal" : "normal"));
}

void uie_CardAlbum_Main::ApplyStarArrangement(const std::string& starCode) {
    const std::string code = !starCode.empty() && HasStarRateCode("uie_cardAlbum_StarRate", starCode) ? starCode : "";
    std::unordered_map<int, CardAlbumItems> lists;
    for (const auto& [key, row] : CardAlbumRead::Rows("uie_cardAlbum_StarRate")) {
        if (!key.starts_with(code)) continue;
        const int n = CardAlbumRead::ExtractTrailingInt(key);
        if (n < 1) continue;
        lists[n] = CardAlbumRead::Items(row, "starRate");
    }
    std::unordered_map<int, std::vector<CardData*>> byAlbum;
    for (const std::string& id : m_listCardIDs) {
        CardData& card = cardDataDict[id];
        byAlbum[CardAlbumRead::ExtractTrailingInt(card.xMiniAlbum.AsString())].push_back(&card);
    }
    for (auto& [number, cards] : byAlbum) {
        std::stable_sort(cards.begin(), cards.end(), [](const CardData* a, const CardData* b) {
            return CardAlbumRead::ExtractTrailingInt(a->xCardID.AsString()) <
                   CardAlbumRead::ExtractTrailingInt(b->xCardID.AsString());
        });
        size_t p = 0;
        if (const auto found = lists.find(number); found != lists.end()) {
            for (const nvItemPtr& entry : found->second) {
                if (p >= cards.size()) break;
                int star = CardAlbumRead::ExtractTrailingInt(entry->xID.AsString());
                if (star < 2) star = 1;
                const size_t n = std::min<size_t>(std::max(entry->xNum.AsInt(), 0), cards.size() - p);
                for (size_t i = 0; i < n; ++i) SetCardStar(*cards[p + i], star);
                p += n;
            }
        }
        for (; p < cards.size(); ++p) SetCardStar(*cards[p], 1);
    }
}

int uie_CardAlbum_Main::ParsePool(const nvItemPtr& row, int rowIndex) {
    if (row && !row->xAttr.IsNull())
        if (const std::optional<int> pool = ParseInt(Trim(row->xAttr.AsString()))) return *pool;
    return rowIndex + 1;
}

void uie_CardAlbum_Main::ApplyCardWeights() {
    m_dictGroupsByStar.clear();
    std::unordered_map<int, std::vector<CardData*>> byStar;
    for (const std::string& id : m_listCardIDs) byStar[cardDataDict[id].xStar.AsInt()].push_back(&cardDataDict[id]);
    for (auto& [star, cards] : byStar) {
        const CCardAlbumCardGradeItem* grade = CardGradeManager->GetCardGradeByStar(star);
        if (!grade) continue;
        std::sort(cards.begin(), cards.end(), [](const CardData* a, const CardData* b) {
            const int albumA = CardAlbumRead::ExtractTrailingInt(a->xMiniAlbum.AsString());
            const int albumB = CardAlbumRead::ExtractTrailingInt(b->xMiniAlbum.AsString());
            if (albumA != albumB) return albumA < albumB;
            const std::string idA = a->xCardID.AsString(), idB = b->xCardID.AsString();
            const int numberA = CardAlbumRead::ExtractTrailingInt(idA),
                      numberB = CardAlbumRead::ExtractTrailingInt(idB);
            if (numberA != numberB) return numberA < numberB;
            return idA < idB;
        });
        std::vector<CardDrawGroup> groups;
        const CardAlbumItems& rows = grade->xWeight;
        for (size_t i = 0; i < rows.size(); ++i)
            groups.push_back({.Weight = rows[i]->xRate.AsInt(), .Pool = ParsePool(rows[i], static_cast<int>(i))});
        int e = static_cast<int>(cards.size()) - 1;
        for (int i = static_cast<int>(rows.size()) - 1; i >= 0 && e >= 0; --i) {
            const int n = std::clamp(rows[i]->xNum.AsInt(), 0, e + 1);
            for (int k = e - n + 1; k <= e; ++k) {
                cards[k]->GroupIndex = i;
                cards[k]->Frame = rows[i]->xID.AsString();
                groups[i].CardIDs.push_back(cards[k]->xCardID.AsString());
            }
            e -= n;
        }
        if (e >= 0) {
            CardDrawGroup rest{.Weight = 1, .Pool = static_cast<int>(rows.size()) + 1};
            for (int k = 0; k <= e; ++k) {
                cards[k]->GroupIndex = static_cast<int>(rows.size());
                cards[k]->Frame = grade->Frame;
                rest.CardIDs.push_back(cards[k]->xCardID.AsString());
            }
            groups.push_back(std::move(rest));
        }
        for (CardData* card : cards) card->Weight = std::max(groups[card->GroupIndex].Weight, 0);
        m_dictGroupsByStar[star] = std::move(groups);
    }
}

void uie_CardAlbum_Main::BuildCardCaches() {
    m_dictCardsByStar.clear();
    m_dictCardsByMiniAlbum.clear();
    for (const std::string& id : m_listCardIDs) {
        const CardData& card = cardDataDict[id];
        m_dictCardsByStar[card.xStar.AsInt()].push_back(id);
        m_dictCardsByMiniAlbum[card.xMiniAlbum.AsString()].push_back(id);
    }
    for (auto& [album, cards] : m_dictCardsByMiniAlbum)
        std::stable_sort(cards.begin(), cards.end(), [](const std::string& a, const std::string& b) {
            return CardAlbumRead::ExtractTrailingInt(a) < CardAlbumRead::ExtractTrailingInt(b);
        });
}

const CardData* uie_CardAlbum_Main::GetCardData(const std::string& cardId) const {
    const auto found = cardDataDict.find(cardId);
    return found == cardDataDict.end() ? nullptr : &found->second;
}

int uie_CardAlbum_Main::GetCardStar(const std::string& cardId) const {
    const CardData* card = GetCardData(cardId);
    return card ? card->xStar.AsInt() : 0;
}

const std::vector<std::string>& uie_CardAlbum_Main::GetCardsByStar(int star) const {
    const auto found = m_dictCardsByStar.find(star);
    return found == m_dictCardsByStar.end() ? EMPTY_CARD_LIST : found->second;
}

int uie_CardAlbum_Main::GetCardCountByStar(int star) const {
    return static_cast<int>(GetCardsByStar(star).size());
}

const std::vector<CardDrawGroup>* uie_CardAlbum_Main::GetCardGroupsByStar(int star) const {
    const auto found = m_dictGroupsByStar.find(star);
    return found == m_dictGroupsByStar.end() ? nullptr : &found->second;
}

const std::vector<std::string>& uie_CardAlbum_Main::GetCardsByMiniAlbum(const std::string& miniAlbum) const {
    const auto found = m_dictCardsByMiniAlbum.find(miniAlbum);
    return found == m_dictCardsByMiniAlbum.end() ? EMPTY_CARD_LIST : found->second;
}

bool uie_CardAlbum_Main::IsAlbumComplete(const std::string& miniAlbum) const {
    const std::vector<std::string>& cards = GetCardsByMiniAlbum(miniAlbum);
    return !cards.empty() && std::all_of(cards.begin(), cards.end(), [&](const auto& c) { return IsCardOwned(c); });
}

bool uie_CardAlbum_Main::AreAllAlbumsComplete() const {
    const std::vector<std::string> albums = GetAllMiniAlbumIDs();
    return !albums.empty() &&
           std::all_of(albums.begin(), albums.end(), [&](const auto& album) { return IsAlbumComplete(album); });
}

int uie_CardAlbum_Main::GetOpenPool(const std::vector<CardDrawGroup>& groups,
                                    const std::function<int(const std::string&)>& held) {
    int level = INT_MIN;
    while (true) {
        bool found = false;
        int pool = INT_MAX;
        for (const CardDrawGroup& group : groups)
            if (group.Pool > level && group.Pool <= pool) {
                pool = group.Pool;
                found = true;
            }
        if (!found) return level;
        for (const CardDrawGroup& group : groups)
            if (group.Pool == pool)
                for (const std::string& card : group.CardIDs)
                    if (held(card) == 0) return pool;
        level = pool;
    }
}

int uie_CardAlbum_Main::GetSavedOpenPool(const std::vector<CardDrawGroup>& groups) const {
    return GetOpenPool(groups, m_fnSavedCount);
}

int uie_CardAlbum_Main::GetOpenPoolByStar(int star) const {
    const std::vector<CardDrawGroup>* groups = GetCardGroupsByStar(star);
    return groups && !groups->empty() ? GetSavedOpenPool(*groups) : INT_MAX;
}

bool uie_CardAlbum_Main::IsCardPoolOpen(const std::string& cardId) const {
    const CardData* card = GetCardData(cardId);
    if (!card) return true;
    const std::vector<CardDrawGroup>* groups = GetCardGroupsByStar(card->xStar.AsInt());
    if (!groups || card->GroupIndex < 0 || card->GroupIndex >= static_cast<int>(groups->size())) return true;
    return (*groups)[card->GroupIndex].Pool <= GetSavedOpenPool(*groups);
}

std::string uie_CardAlbum_Main::PityStreakKey(int star) {
    return fmt::format("PityStreak_{0}", star);
}

int uie_CardAlbum_Main::GetPityStreak(int star) const {
    return GetIntDB(PityStreakKey(star));
}

void uie_CardAlbum_Main::SetPityStreak(int star, int streak) {
    if (GetPityStreak(star) != streak) SetIntDB(PityStreakKey(star), streak);
}

// ---- The collection

int uie_CardAlbum_Main::GetCardCount(const std::string& cardId) const {
    return m_getCards ? m_getCards->GetCount(cardId) : 0;
}

bool uie_CardAlbum_Main::AddCard(const std::string& cardId) {
    if (!m_getCards) return false;
    if (m_getCards->Add(cardId, 1) != 1) return false;
    m_newCards->Add(cardId);
    RecordHistoryNewCard();
    return true;
}

bool uie_CardAlbum_Main::IsCardOwned(const std::string& cardId) const {
    return GetCardCount(cardId) >= 1;
}

bool uie_CardAlbum_Main::IsCardNew(const std::string& cardId) const {
    return m_newCards && m_newCards->Contains(cardId);
}

bool uie_CardAlbum_Main::IsAlbumRewarded(const std::string& miniAlbum) {
    const std::string raw = GetStringDB(DB_MINIALBUM_REWARDED);
    if (raw != m_sRewardedAlbumsRaw) {
        m_setRewardedAlbums.clear();
        for (const std::string& entry : Split(raw, ',', Empties::Drop)) m_setRewardedAlbums.insert(Trim(entry));
        m_sRewardedAlbumsRaw = raw;
    }
    return m_setRewardedAlbums.contains(miniAlbum);
}

int uie_CardAlbum_Main::GetOwnedCardCount(const std::string& miniAlbum) const {
    return m_getCards ? m_getCards->CountByPrefix(m_sThemePrefix + miniAlbum + "_") : 0;
}

int uie_CardAlbum_Main::GetTotalMiniAlbumCardCount(const std::string& miniAlbum) const {
    const size_t count = GetCardsByMiniAlbum(miniAlbum).size();
    return count > 0 ? static_cast<int>(count) : 12;
}

void uie_CardAlbum_Main::SyncProgressWithRewarded() {
    const std::vector<std::string> albums = GetAllMiniAlbumIDs();
    SetMaxProgress(static_cast<int>(albums.size()));
    int rewarded = 0;
    for (const std::string& album : albums) rewarded += IsAlbumRewarded(album) ? 1 : 0;
    SetProgress(rewarded);
}

void uie_CardAlbum_Main::ResetCollectionData() {
    History_Flush();
    for (const char* key : {DB_NEW_CARDS, DB_GET_CARDS, DB_BONUS_CLAIMED, DB_BONUS_CARDS}) SetStringDB(key, "");
    if (m_newCards) {
        m_newCards->Set();
        m_getCards->Set();
        m_bonusClaimed->Set();
        m_bonusCards->Set();
    }
    for (const char* key : {DB_MINIALBUM_REWARDED, DB_MINIALBUM_PENDING, DB_PENDING_OPEN, DB_FORCED_CARDS})
        SetStringDB(key, "");
    if (m_stats) m_stats->ResetCycle();
    AddIntDB(DB_HISTORY_CYCLE, 1);
    SetProgress(0);
    SetIntDB(EventKey::FinishReward, 0);
    SetIntDB(FinalRewardedKey(), 0);
    SetIntDB(FinalRewardPendingKey(), 0);
    SetStringDB(CycleDrawKey(), "");
    for (int star = 1; star <= 5; ++star) SetIntDB(PityStreakKey(star), 0);
    if (RefreshNewButton) RefreshNewButton();
}

uie_CardAlbum_Main::SpritePtr uie_CardAlbum_Main::GetThemedSprite(const std::string& name, CThemedSprite& cache) const {
    // Asked for every card that a pack shows: the loaded theme is compared in place, without a copy.
    if (cache.Sprite && !m_sLoadedTheme.empty() && cache.Theme == m_sLoadedTheme) return cache.Sprite;
    const std::string theme = GetTheme();
    if (cache.Sprite && cache.Theme == theme) return cache.Sprite;
    cache.Theme = theme;
    cache.Sprite = nullptr;
    if (!theme.empty() && IsSafeThemeId(theme))
        if (SpritePtr own = GetSprite(theme + "_" + name, true); own && !nvAddressableSpriteAtlas::IsNoSprite(own))
            cache.Sprite = std::move(own);
    if (!cache.Sprite) cache.Sprite = GetSprite(name, true);
    return cache.Sprite;
}

void uie_CardAlbum_Main::PrepareCardArt() const {
    std::set<Texture*> pages;
    // Cards are drawn small in the album's pages and as they fly there: their pages come with their smaller copies at
    // once, rather than being read again for them in the middle of a show.
    const auto prepare = [&pages](const SpritePtr& sprite) {
        if (!sprite || !sprite->texture || !pages.insert(sprite->texture.get()).second) return;
        sprite->texture->WillBeShrunk();
        sprite->texture->Prepare();
    };
    prepare(GetCardBack());
    for (const std::string& card : m_listCardIDs) prepare(GetSprite(card, true));
}

void uie_CardAlbum_Main::LetCardArtGo() const {
    std::set<Texture*> pages;
    const auto let = [&pages](const SpritePtr& sprite) {
        if (sprite && sprite->texture && pages.insert(sprite->texture.get()).second)
            sprite->texture->GiveUpUnlessDrawn();
    };
    let(GetCardBack());
    for (const std::string& card : m_listCardIDs) let(GetSprite(card, true));
}
