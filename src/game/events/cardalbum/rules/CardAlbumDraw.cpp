#include "game/events/cardalbum/rules/CardAlbumDraw.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "framework/foundation/random/nvRandom.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/events/cardalbum/rules/CCardAlbumStatsTracker.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/common/center/nvUIEventCenterCommon.h"

using namespace Strings;

CardAlbumDraw::CardAlbumDraw(uie_CardAlbum_Main& main) : m_main(main) {
    m_fnHeldCount = [this](const std::string& card) { return GetHeldCount(card); };
    Random = [](uint32_t bound) { return static_cast<uint32_t>(nvRandom::Rand(static_cast<int>(bound))); };
    DrawTable = [](const std::string& table, int level) -> std::string {
        const Ref<nvRivetMng> tables = nvRivetMng::inst();
        if (!tables) return {};
        const nvProbabilityItemPtr row = tables->GetProbability(table, level);
        return row ? row->sItem : std::string();
    };
}

CardPackResult CardAlbumDraw::Open(const std::string& rewardId, int count, const std::string& source,
                                   const std::string& opening) {
    const std::string packId = nvUIEventCenterCommon::ToActualCardPackId(rewardId);
    if (std::optional<CardPackResult> pending = PendingOpen_Load(packId, opening)) {
        m_dicBonus = pending->Bonus;
        pending->Replayed = true;
        return *pending;
    }
    CardPackResult result;
    result.PackName = packId;
    result.Opening = opening;
    result.CardIds = GetCardsFromCardPack(packId);
    result.Bonus = m_dicBonus;
    CreateCardNewStatusMap(result.CardIds, result.NewMap, result.DupMap);
    CollectPackStats(source, packId, count, result.CardIds, result.DupMap);
    PendingOpen_Save(result);
    // The record and the grant go to disk in the grant's one save: a pack is never granted without its record.
    SaveCardsToDB(result.CardIds);
    return result;
}

// ---- The draw

const std::vector<std::string>& CardAlbumDraw::GetCardsFromCardPack(const std::string& packId) {
    m_nPityHits = 0;
    std::vector<std::string>& slots = m_slots;
    slots.clear();
    m_dicBonus.clear();
    m_dicPackDrawn.clear();
    m_dicPityStreak.clear();
    if (std::optional<std::string> forced = ForcedCard_Take(packId)) {
        slots.push_back(*forced);
        return slots;
    }
    const CCardAlbumCardPackManager* packs = m_main.Packs();
    if (!packs) return slots;
    const std::string table = packs->GetRateTableKey(packId);
    const CardAlbumItems& segments = packs->GetStarRateList(packId);
    CCardAlbumCardGradeManager* grades = m_main.Grades();
    for (const nvItemPtr& segment : segments) {
        const int level = segment->xRate.AsInt();
        const int fixedStar = level < 1 ? ParseStarFromItemId(segment->xID.AsString()) : 0;
        const bool newOnly = segment->EqualAttr("N");
        for (int n = 0; n < segment->xNum.AsInt(); ++n) {
            const int star = level < 1 ? fixedStar : GetStarFromProbability(table, level);
            const int pity = grades ? grades->GetPityByStar(star) : 0;
            const int streak = GetPityStreakLocal(star);
            const bool pityDue = pity > 0 && streak >= pity;
            std::optional<std::string> card;
            if (pityDue || newOnly) card = DrawCardByStar(star, true);
            if (newOnly && !card) {
                if (std::optional<BonusSlot> bonus = TryMakeBonus(star)) {
                    const int slot = static_cast<int>(slots.size());
                    slots.push_back(bonus->Sprite);
                    m_dicBonus[slot] = std::move(*bonus);
                    continue;
                }
            }
            if (!card) card = DrawCardByStar(star, false);
            if (!card) continue;
            const int held = GetHeldCount(*card);
            if (!newOnly) {
                SetPityStreakLocal(star, held > 0 ? streak + 1 : 0);
                if (held == 0 && pityDue) ++m_nPityHits;
            }
            const auto drawn = std::find_if(m_dicPackDrawn.begin(), m_dicPackDrawn.end(),
                                            [&](const auto& entry) { return entry.first == *card; });
            if (drawn == m_dicPackDrawn.end())
                m_dicPackDrawn.emplace_back(*card, 1);
            else
                ++drawn->second;
            slots.push_back(std::move(*card));
        }
    }
    return slots;
}

int CardAlbumDraw::ParseStarFromItemId(const std::string& id) {
    return CardAlbumRead::ParseTrailingNumber(id);
}

int CardAlbumDraw::GetStarFromProbability(const std::string& table, int level) {
    const std::string id = DrawTable ? DrawTable(table, level) : std::string();
    if (id.empty()) return 1;
    const int star = ParseStarFromItemId(id);
    return star < 2 ? 1 : star;
}

int CardAlbumDraw::GetPityStreakLocal(int star) {
    for (const auto& [cached, streak] : m_dicPityStreak)
        if (cached == star) return streak;
    const int streak = m_main.GetPityStreak(star);
    m_dicPityStreak.emplace_back(star, streak);
    return streak;
}

void CardAlbumDraw::SetPityStreakLocal(int star, int streak) {
    for (auto& [cached, value] : m_dicPityStreak)
        if (cached == star) {
            value = streak;
            return;
        }
    m_dicPityStreak.emplace_back(star, streak);
}

int CardAlbumDraw::GetHeldCount(const std::string& cardId) const {
    int held = m_main.GetCardCount(cardId);
    for (const auto& [card, drawn] : m_dicPackDrawn)
        if (card == cardId) held += drawn;
    return held;
}

int CardAlbumDraw::CountUnownedInGroup(const CardDrawGroup& group) const {
    int count = 0;
    for (const std::string& card : group.CardIDs) count += GetHeldCount(card) == 0 ? 1 : 0;
    return count;
}

std::optional<std::string> CardAlbumDraw::DrawCardByStar(int star, bool newOnly) {
    const std::vector<CardDrawGroup>* groups = m_main.GetCardGroupsByStar(star);
    if (!groups || groups->empty()) return std::nullopt;
    const int open = uie_CardAlbum_Main::GetOpenPool(*groups, m_fnHeldCount);
    if (m_arrGroupAvail.size() < groups->size()) m_arrGroupAvail.resize(groups->size() * 2);
    int64_t total = 0;
    for (size_t i = 0; i < groups->size(); ++i) {
        const CardDrawGroup& group = (*groups)[i];
        const int avail = group.Pool > open ? 0
                          : newOnly         ? CountUnownedInGroup(group)
                                            : static_cast<int>(group.CardIDs.size());
        m_arrGroupAvail[i] = avail;
        total += static_cast<int64_t>(avail) * std::max(group.Weight, 0);
    }
    if (total < 1) return std::nullopt;
    const int64_t r = Random(static_cast<uint32_t>(std::min<int64_t>(total, UINT32_MAX)));
    int64_t sum = 0;
    for (size_t i = 0; i < groups->size(); ++i) {
        const int avail = m_arrGroupAvail[i];
        if (avail == 0) continue;
        sum += static_cast<int64_t>(avail) * std::max((*groups)[i].Weight, 0);
        if (r >= sum) continue;
        int n = static_cast<int>(Random(static_cast<uint32_t>(avail)));
        for (const std::string& card : (*groups)[i].CardIDs) {
            if (newOnly && GetHeldCount(card) > 0) continue;
            if (n-- == 0) return card;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<BonusSlot> CardAlbumDraw::TryMakeBonus(int star) {
    std::string sprite = fmt::format("bonus_x{0}", 1);
    int multiple = 1;
    const std::string row = fmt::format("bonuscard_0{0}", star);
    if (const CCardAlbumCardPackManager* packs = m_main.Packs()) {
        const CardAlbumItems& segments = packs->GetStarRateList(row);
        if (!segments.empty() && DrawTable) {
            const std::string drawn = DrawTable(packs->GetRateTableKey(row), segments.front()->xRate.AsInt());
            const int number = CardAlbumRead::ParseTrailingNumber(drawn);
            if (!drawn.empty() && number >= 1) {
                sprite = drawn;
                multiple = number;
            }
        }
    }
    const int points = multiple * (m_main.Grades() ? m_main.Grades()->GetRecyclePointByStar(star) : 0);
    if (points < 1) return std::nullopt;
    return BonusSlot{.Sprite = sprite, .Points = points, .Star = star, .FromSlot = -1};
}

bool CardAlbumDraw::TryDrawBonusCard(int star, std::string& sprite) {
    const std::optional<BonusSlot> slot = TryMakeBonus(star);
    sprite = slot ? slot->Sprite : std::string();
    return slot.has_value();
}

void CardAlbumDraw::CreateCardNewStatusMap(const std::vector<std::string>& slots, std::unordered_map<int, bool>& newMap,
                                           std::unordered_map<int, int32_t>& dupMap) const {
    newMap.clear();
    dupMap.clear();
    std::unordered_map<std::string, int> earlier;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        if (m_dicBonus.contains(i)) {
            newMap[i] = false;
            dupMap[i] = -1;
            continue;
        }
        const int before = earlier[slots[i]]++;
        newMap[i] = !m_main.IsCardOwned(slots[i]) && before == 0;
        dupMap[i] = m_main.GetCardCount(slots[i]) + before;
    }
}

void CardAlbumDraw::CollectPackStats(const std::string& source, const std::string& packId, int count,
                                     const std::vector<std::string>& slots,
                                     const std::unordered_map<int, int32_t>& dupMap) const {
    CCardAlbumStatsTracker* stats = m_main.Stats();
    if (!stats) return;
    int draws = 0, duplicates = 0;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        if (m_dicBonus.contains(i)) continue;
        ++draws;
        const auto found = dupMap.find(i);
        if (found != dupMap.end() && found->second > 0) ++duplicates;
    }
    stats->OnPackOpened(source, packId, draws, duplicates, count < 2 ? 1 : count, m_nPityHits);
}

void CardAlbumDraw::SaveCardsToDB(const std::vector<std::string>& slots) {
    int gained = 0;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        if (const auto bonus = m_dicBonus.find(i); bonus != m_dicBonus.end()) {
            m_main.AddBonusCard(bonus->second.Sprite, bonus->second.Star, 1);
            gained +=
                m_main.GetBonusCardValue(uie_CardAlbum_Main::BonusCardKey(bonus->second.Sprite, bonus->second.Star));
            continue;
        }
        if (!m_main.AddCard(slots[i]) && m_main.GetCardCount(slots[i]) > 1 && m_main.Grades())
            gained += m_main.Grades()->GetRecyclePointByStar(m_main.GetCardStar(slots[i]));
    }
    if (gained > 0 && m_main.Stats()) m_main.Stats()->OnShardGain(gained);
    for (const auto& [star, streak] : m_dicPityStreak) m_main.SetPityStreak(star, streak);
    m_dicPityStreak.clear();
    m_main.SaveDB();
    if (m_main.OnCardsChanged) m_main.OnCardsChanged();
}

// ---- The record of an opening

std::string CardAlbumDraw::PendingOpen_Head(const std::string& packId, const std::string& opening) {
    return opening.empty() ? packId : packId + PENDING_OPENING_SEP + opening;
}

std::string CardAlbumDraw::PendingOpen_Encode(const CardPackResult& result) {
    std::string text = PendingOpen_Head(result.PackName, result.Opening) + PENDING_HEAD_SEP;
    for (int i = 0; i < static_cast<int>(result.CardIds.size()); ++i) {
        if (i > 0) text += PENDING_SLOT_SEP;
        if (const auto bonus = result.Bonus.find(i); bonus != result.Bonus.end()) {
            text += fmt::format("{}{},{},{},{}", PENDING_BONUS_MARK, bonus->second.Sprite, bonus->second.Points,
                                bonus->second.Star, bonus->second.FromSlot);
        } else {
            const auto dup = result.DupMap.find(i);
            text += fmt::format("{},{},{}", result.CardIds[i], result.IsNew(i) ? 1 : 0,
                                dup == result.DupMap.end() ? 0 : dup->second);
        }
    }
    return text;
}

std::optional<CardPackResult> CardAlbumDraw::PendingOpen_Decode(const std::string& text, const std::string& packId,
                                                                const std::string& opening) {
    const size_t head = text.find(PENDING_HEAD_SEP);
    if (text.empty() || head == std::string::npos || head == 0 ||
        text.substr(0, head) != PendingOpen_Head(packId, opening))
        return std::nullopt;
    CardPackResult result;
    result.PackName = packId;
    result.Opening = opening;
    const auto number = [](const std::string& field) { return ParseInt(Trim(field)).value_or(0); };
    const std::vector<std::string> entries = Split(std::string_view(text).substr(head + 1), PENDING_SLOT_SEP);
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const std::vector<std::string> fields = Split(entries[i], PENDING_FIELD_SEP);
        if (fields.size() < 3) return std::nullopt;
        if (fields[0].starts_with(PENDING_BONUS_MARK)) {
            BonusSlot slot{.Sprite = fields[0].substr(1),
                           .Points = number(fields[1]),
                           .Star = number(fields[2]),
                           .FromSlot = fields.size() > 3 ? number(fields[3]) : -1};
            result.CardIds.push_back(slot.Sprite);
            result.Bonus[i] = std::move(slot);
            result.NewMap[i] = false;
            result.DupMap[i] = -1;
        } else {
            result.CardIds.push_back(fields[0]);
            result.NewMap[i] = number(fields[1]) != 0;
            result.DupMap[i] = number(fields[2]);
        }
    }
    if (result.CardIds.empty()) return std::nullopt;
    return result;
}

void CardAlbumDraw::PendingOpen_Save(const CardPackResult& result) {
    if (result.CardIds.empty()) return;
    m_main.SetStringDB(PENDING_OPEN_KEY, PendingOpen_Encode(result));
}

std::optional<CardPackResult> CardAlbumDraw::PendingOpen_Load(const std::string& packId, const std::string& opening) {
    const std::string text = m_main.GetStringDB(PENDING_OPEN_KEY);
    std::optional<CardPackResult> result = PendingOpen_Decode(text, packId, opening);
    if (!result && !text.empty()) PendingOpen_Clear();
    return result;
}

bool CardAlbumDraw::HasPendingOpen(const std::string& rewardId, const std::string& opening) const {
    return PendingOpen_Decode(m_main.GetStringDB(PENDING_OPEN_KEY), nvUIEventCenterCommon::ToActualCardPackId(rewardId),
                              opening)
        .has_value();
}

void CardAlbumDraw::PendingOpen_Clear() {
    if (m_main.GetStringDB(PENDING_OPEN_KEY).empty()) return;
    m_main.SetStringDB(PENDING_OPEN_KEY, "");
    m_main.SaveDB();
}

// ---- Reserved cards

void CardAlbumDraw::ReserveForcedCard(const std::string& packId, const std::string& cardId) {
    if (packId.empty() || cardId.empty()) return;
    const std::string entry = nvUIEventCenterCommon::ToActualCardPackId(packId) + FORCED_FIELD_SEP + cardId;
    const std::string text = m_main.GetStringDB(FORCED_CARD_KEY);
    m_main.SetStringDB(FORCED_CARD_KEY, text.empty() ? entry : text + FORCED_ENTRY_SEP + entry);
    m_main.SaveDB();
}

void CardAlbumDraw::ForcedCard_Drop(const std::string& packId) {
    const std::string text = m_main.GetStringDB(FORCED_CARD_KEY);
    if (packId.empty() || text.empty()) return;
    const std::string head = nvUIEventCenterCommon::ToActualCardPackId(packId) + FORCED_FIELD_SEP;
    std::vector<std::string> kept;
    for (std::string& entry : Split(text, FORCED_ENTRY_SEP))
        if (!entry.starts_with(head)) kept.push_back(std::move(entry));
    m_main.SetStringDB(FORCED_CARD_KEY, Join(FORCED_ENTRY_SEP, kept));
}

std::optional<std::string> CardAlbumDraw::ForcedCard_Take(const std::string& packId) {
    const std::string text = m_main.GetStringDB(FORCED_CARD_KEY);
    if (packId.empty() || text.empty()) return std::nullopt;
    std::vector<std::string> entries = Split(text, FORCED_ENTRY_SEP);
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::vector<std::string> fields = Split(entries[i], FORCED_FIELD_SEP);
        if (fields.size() != 2 || fields[0] != packId || fields[1].empty()) continue;
        const std::string card = fields[1];
        entries.erase(entries.begin() + static_cast<long>(i));
        m_main.SetStringDB(FORCED_CARD_KEY, Join(FORCED_ENTRY_SEP, entries));
        return card;
    }
    return std::nullopt;
}
