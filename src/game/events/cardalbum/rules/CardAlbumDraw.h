#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/events/cardalbum/rules/CardAlbumRecords.h"

class uie_CardAlbum_Main;

/// What one pack gives, slot by slot. A slot holds a card id, or, where `Bonus` has an entry, a bonus card's sprite.
struct CardPackResult {
    std::string PackName;
    /// Which pack of its kind this is, as the reward that holds it names it; empty when nothing names it.
    std::string Opening;
    std::vector<std::string> CardIds;
    /// True where the card was not held before the pack and this is its first copy in it.
    std::unordered_map<int, bool> NewMap;
    /// Copies of the card held before this one; -1 at bonus slots.
    std::unordered_map<int, int32_t> DupMap;
    std::unordered_map<int, BonusSlot> Bonus;
    /// True when this is the saved result of an opening that was under way, shown again and granted no more.
    bool Replayed = false;

    bool IsBonus(int slot) const { return Bonus.contains(slot); }
    bool IsNew(int slot) const {
        const auto found = NewMap.find(slot);
        return found != NewMap.end() && found->second;
    }
    int Dup(int slot) const {
        const auto found = DupMap.find(slot);
        return found == DupMap.end() ? (IsBonus(slot) ? -1 : 0) : found->second;
    }
};

/// The draw and the grant of card packs. One lives with the album's main.
///
/// `Open` is the whole of a pack's rules, and makes it once: the draw, the record of the opening and the grant are
/// written to disk in one save before anything is shown, and a pack opened again before its cards were collected
/// gives back the same record with no new draw and no grant. `Collected` ends the opening. The record names the pack
/// by its id and by the opening that the reward holding it carries, so another pack of the same kind draws anew.
class CardAlbumDraw {
public:
    static constexpr const char* PENDING_OPEN_KEY = "PendingOpen";
    static constexpr const char* PENDING_HEAD_SEP = "|";
    static constexpr const char* PENDING_SLOT_SEP = "/";
    static constexpr const char* PENDING_FIELD_SEP = ",";
    static constexpr const char* PENDING_BONUS_MARK = "*";
    static constexpr const char* PENDING_OPENING_SEP = "#";
    static constexpr const char* FORCED_CARD_KEY = "ForcedCards";
    static constexpr const char* FORCED_FIELD_SEP = ",";
    static constexpr const char* FORCED_ENTRY_SEP = "/";

    explicit CardAlbumDraw(uie_CardAlbum_Main& main);

    /// Draws, records and grants a pack, or replays the record of its unfinished opening. `count` is the number of
    /// packs the reward holds (for the statistics); `source` where it came from; `opening` names this pack among
    /// those of its id (its record replays only for it).
    CardPackResult Open(const std::string& packId, int count, const std::string& source,
                        const std::string& opening = {});
    /// The player collected the shown cards: the opening will not be replayed.
    void Collected() { PendingOpen_Clear(); }

    // ---- The steps of `Open`, in its order
    /// Slots of a fresh draw; fills `m_dicBonus`. The list is the draw's own, valid until the next draw: once its
    /// lists have grown, a draw allocates nothing.
    const std::vector<std::string>& GetCardsFromCardPack(const std::string& packId);
    void CreateCardNewStatusMap(const std::vector<std::string>& slots, std::unordered_map<int, bool>& newMap,
                                std::unordered_map<int, int32_t>& dupMap) const;
    void CollectPackStats(const std::string& source, const std::string& packId, int count,
                          const std::vector<std::string>& slots, const std::unordered_map<int, int32_t>& dupMap) const;
    /// The grant: cards, bonus cards and pity streaks, then one save.
    void SaveCardsToDB(const std::vector<std::string>& slots);

    // ---- The record of an opening
    void PendingOpen_Save(const CardPackResult& result);
    std::optional<CardPackResult> PendingOpen_Load(const std::string& packId, const std::string& opening = {});
    void PendingOpen_Clear();
    /// Whether the record of that pack's opening waits to be shown again (its cards are granted, not collected).
    bool HasPendingOpen(const std::string& rewardId, const std::string& opening) const;
    static std::string PendingOpen_Encode(const CardPackResult& result);
    static std::optional<CardPackResult> PendingOpen_Decode(const std::string& text, const std::string& packId,
                                                            const std::string& opening = {});
    /// The head of a record: the pack id, and "#" and the opening when there is one.
    static std::string PendingOpen_Head(const std::string& packId, const std::string& opening);

    // ---- Reserved cards: the next opening of the pack gives that card
    void ReserveForcedCard(const std::string& packId, const std::string& cardId);
    /// Forgets the cards reserved for the pack, without saving.
    void ForcedCard_Drop(const std::string& packId);
    std::optional<std::string> ForcedCard_Take(const std::string& packId);

    bool TryDrawBonusCard(int star, std::string& sprite);
    /// Bonus slots of the last pack drawn or replayed.
    const std::unordered_map<int, BonusSlot>& LastBonus() const { return m_dicBonus; }
    int PityHits() const { return m_nPityHits; }

    /// Where a draw's random numbers come from: below `bound`, uniformly. The game's shared generator by default.
    std::function<uint32_t(uint32_t bound)> Random;
    /// One draw of a probability table at a level, as its row id; empty for none. The game's tables by default.
    std::function<std::string(const std::string& table, int level)> DrawTable;

private:
    int GetStarFromProbability(const std::string& table, int level);
    static int ParseStarFromItemId(const std::string& id);
    int GetPityStreakLocal(int star);
    void SetPityStreakLocal(int star, int streak);
    std::optional<std::string> DrawCardByStar(int star, bool newOnly);
    int CountUnownedInGroup(const CardDrawGroup& group) const;
    int GetHeldCount(const std::string& cardId) const;
    std::optional<BonusSlot> TryMakeBonus(int star);

    uie_CardAlbum_Main& m_main;
    std::unordered_map<int, BonusSlot> m_dicBonus;
    // Small lists reused from draw to draw, since a pack holds a few cards of a few stars.
    std::vector<std::string> m_slots;
    std::vector<std::pair<std::string, int32_t>> m_dicPackDrawn;
    std::vector<std::pair<int, int32_t>> m_dicPityStreak;
    int m_nPityHits = 0;
    std::vector<int32_t> m_arrGroupAvail;
    std::function<int(const std::string&)> m_fnHeldCount;
};
