#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/events/cardalbum/rules/CardAlbumDraw.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/rewards/Reward_SQ.h"

using namespace Strings;

// ---- Bonus cards

std::string uie_CardAlbum_Main::BonusCardKey(const std::string& sprite, int star) {
    return fmt::format("{0}{1}{2}", sprite, BONUS_KEY_LEVEL_SEP, star);
}

bool uie_CardAlbum_Main::TryParseBonusCardKey(const std::string& key, std::string& sprite, int& star) {
    sprite.clear();
    star = 0;
    const size_t at = key.rfind(BONUS_KEY_LEVEL_SEP);
    if (key.empty() || at == std::string::npos || at == 0) return false;
    const std::optional<int> level = ParseInt(std::string_view(key).substr(at + 3));
    if (!level || *level < 1) return false;
    sprite = key.substr(0, at);
    star = *level;
    return true;
}

int uie_CardAlbum_Main::GetBonusCardValue(const std::string& key) const {
    std::string sprite;
    int star = 0;
    if (!TryParseBonusCardKey(key, sprite, star)) return 0;
    const int multiple = CardAlbumRead::ParseTrailingNumber(sprite);
    if (multiple <= 0 || !CardGradeManager) return 0;
    return multiple * CardGradeManager->GetRecyclePointByStar(star);
}

void uie_CardAlbum_Main::AddBonusCard(const std::string& sprite, int star, int count) {
    if (!m_bonusCards || sprite.empty() || star < 1 || count < 1) return;
    m_bonusCards->Add(BonusCardKey(sprite, star), count);
}

int uie_CardAlbum_Main::BonusCardCount() const {
    return m_bonusCards ? m_bonusCards->TotalCount() : 0;
}

int uie_CardAlbum_Main::BonusCardPoint() const {
    if (!m_bonusCards) return 0;
    int points = 0;
    for (const std::string& key : m_bonusCards->GetAllKeys())
        points += m_bonusCards->GetCount(key) * GetBonusCardValue(key);
    return points;
}

int uie_CardAlbum_Main::RecyclePoint() const {
    int points = BonusCardPoint();
    if (m_getCards && CardGradeManager)
        for (const std::string& card : m_getCards->GetAllKeys()) {
            const int spare = m_getCards->GetCount(card) - 1;
            if (spare > 0 && cardDataDict.contains(card))
                points += spare * CardGradeManager->GetRecyclePointByStar(GetCardStar(card));
        }
    return points;
}

// ---- Paying a price with spare pieces

std::optional<std::vector<int>> uie_CardAlbum_Main::Reclaim_Solve(const std::vector<int>& values,
                                                                  const std::vector<int>& avail, int target) {
    const size_t n = values.size();
    if (target < 0 || avail.size() != n) return std::nullopt;
    const size_t width = static_cast<size_t>(target) + 1;
    std::vector<char> reach((n + 1) * width, 0);
    reach[n * width] = 1;
    for (size_t i = n; i-- > 0;)
        for (int t = 0; t <= target; ++t)
            for (int k = 0; k <= avail[i] && static_cast<int64_t>(k) * values[i] <= t; ++k) {
                if (reach[(i + 1) * width + t - k * values[i]]) {
                    reach[i * width + t] = 1;
                    break;
                }
                if (values[i] == 0) break;
            }
    if (!reach[target]) return std::nullopt;
    std::vector<int> counts(n, 0);
    int r = target;
    for (size_t i = 0; i < n; ++i) {
        for (int k = values[i] == 0 ? 0 : std::min(avail[i], r / values[i]); k >= 0; --k)
            if (reach[(i + 1) * width + r - k * values[i]]) {
                counts[i] = k;
                r -= k * values[i];
                break;
            }
    }
    return counts;
}

ReclaimPlan uie_CardAlbum_Main::PlanReclaim(int price) const {
    ReclaimPlan plan;
    plan.Price = price;
    if (price <= 0) return plan;
    std::vector<ReclaimDenom> denoms;
    if (m_bonusCards) {
        std::vector<std::tuple<std::string, int, int>> bonus;
        for (const std::string& key : m_bonusCards->GetAllKeys()) {
            const int count = m_bonusCards->GetCount(key), value = GetBonusCardValue(key);
            if (count >= 1 && value >= 1) bonus.emplace_back(key, count, value);
        }
        std::sort(bonus.begin(), bonus.end(), [](const auto& a, const auto& b) {
            return std::get<2>(a) != std::get<2>(b) ? std::get<2>(a) > std::get<2>(b) : std::get<0>(a) < std::get<0>(b);
        });
        for (const auto& [key, count, value] : bonus)
            denoms.push_back({.Value = value, .Avail = count, .BonusKey = key});
    }
    std::map<int, std::vector<std::string>, std::greater<>> buckets;
    if (m_getCards && CardGradeManager)
        for (const std::string& card : m_getCards->GetAllKeys()) {
            const int value = CardGradeManager->GetRecyclePointByStar(GetCardStar(card));
            if (m_getCards->GetCount(card) >= 2 && value >= 1 && cardDataDict.contains(card))
                buckets[value].push_back(card);
        }
    for (const auto& [value, cards] : buckets) {
        int avail = 0;
        for (const std::string& card : cards) avail += m_getCards->GetCount(card) - 1;
        denoms.push_back({.Value = value, .Avail = avail, .BonusKey = std::nullopt});
    }
    if (denoms.empty()) return plan;
    int64_t total = 0;
    int largest = 0;
    std::vector<int> values, avail;
    for (const ReclaimDenom& d : denoms) {
        total += static_cast<int64_t>(d.Avail) * d.Value;
        largest = std::max(largest, d.Value);
        values.push_back(d.Value);
        avail.push_back(d.Avail);
    }
    std::vector<int> counts = avail;
    if (total > price) {
        for (int target = price; target < price + largest; ++target)
            if (std::optional<std::vector<int>> solved = Reclaim_Solve(values, avail, target)) {
                counts = std::move(*solved);
                break;
            }
    }
    for (size_t i = 0; i < denoms.size(); ++i) {
        int c = counts[i];
        if (c <= 0) continue;
        if (denoms[i].BonusKey) {
            plan.Bonus.push_back({*denoms[i].BonusKey, c, denoms[i].Value});
            plan.Stars += c * denoms[i].Value;
            plan.CardCount += c;
            plan.BonusCount += c;
            continue;
        }
        std::vector<std::string> cards = buckets[denoms[i].Value];
        std::sort(cards.begin(), cards.end(), [this](const std::string& a, const std::string& b) {
            const int ca = GetCardCount(a), cb = GetCardCount(b);
            return ca != cb ? ca > cb : a < b;
        });
        for (const std::string& card : cards) {
            if (c <= 0) break;
            const int spare = GetCardCount(card) - 1;
            if (spare <= 0) continue;
            const int take = std::min(spare, c);
            plan.Cards.push_back({card, take, denoms[i].Value});
            plan.CardCount += take;
            plan.Stars += take * denoms[i].Value;
            c -= take;
        }
    }
    return plan;
}

int uie_CardAlbum_Main::ApplyReclaim(const ReclaimPlan* plan) {
    if (!plan || !m_bonusCards || !m_getCards) return 0;
    for (const ReclaimPlan::Entry& entry : plan->Bonus)
        if (entry.Count > 0 && m_bonusCards->GetCount(entry.Key) < entry.Count) {
            Log::Warning("[CardAlbum] the plan no longer fits: bonus {} held {}, {} to take; nothing is taken",
                         entry.Key, m_bonusCards->GetCount(entry.Key), entry.Count);
            return 0;
        }
    for (const ReclaimPlan::Entry& entry : plan->Cards)
        if (entry.Count > 0 && GetCardCount(entry.Key) - entry.Count < 1) {
            Log::Warning("[CardAlbum] the plan no longer fits: {} held {}, {} to take; nothing is taken", entry.Key,
                         GetCardCount(entry.Key), entry.Count);
            return 0;
        }
    int stars = 0;
    for (const ReclaimPlan::Entry& entry : plan->Bonus)
        if (entry.Count > 0) {
            m_bonusCards->Remove(entry.Key, entry.Count);
            stars += entry.Count * entry.Value;
        }
    for (const ReclaimPlan::Entry& entry : plan->Cards)
        if (entry.Count > 0) {
            m_getCards->Remove(entry.Key, entry.Count);
            stars += entry.Count * entry.Value;
        }
    return stars;
}

// ---- The card bonus of each owned card

bool uie_CardAlbum_Main::IsCardBonusEnabled() {
    if (m_nBonusTableState == -1) {
        bool rows = false;
        if (!m_sBonusRateTable.empty()) {
            if (m_draw && m_draw->DrawTable && !nvRivetMng::inst()) {
                rows = true;
            } else if (const Ref<nvRivetMng> tables = nvRivetMng::inst()) {
                rows = !tables->GetRateList(m_sBonusRateTable, -1).empty();
            }
        }
        m_nBonusTableState = rows ? 1 : 0;
    }
    return m_nBonusTableState == 1;
}

nvItemPtr uie_CardAlbum_Main::DrawCardBonus(const std::string& cardId) {
    std::string drawn;
    int count = 1;
    if (const Ref<nvRivetMng> tables = nvRivetMng::inst()) {
        if (const nvProbabilityItemPtr row = tables->GetProbability(m_sBonusRateTable, -1)) {
            drawn = row->sItem;
            count = row->xItem ? row->xItem->xNum.AsInt() : row->nNum;
        }
    } else if (m_draw && m_draw->DrawTable) {
        drawn = m_draw->DrawTable(m_sBonusRateTable, -1);
    }
    if (drawn.empty() || drawn == "blank") {
        Log::Warning("[CardAlbum] the card bonus draw gave nothing: table={}, card={}", m_sBonusRateTable, cardId);
        return nullptr;
    }
    return nvItem::Make(drawn, std::max(count, 1));
}

bool uie_CardAlbum_Main::HasCardBonus(const std::string& cardId) {
    return IsCardOwned(cardId) && IsCardBonusUnclaimed(cardId);
}

bool uie_CardAlbum_Main::IsCardBonusUnclaimed(const std::string& cardId) {
    return m_bonusClaimed && !m_bonusClaimed->Contains(cardId) && IsCardBonusEnabled();
}

bool uie_CardAlbum_Main::TryClaimCardBonus(const std::string& cardId, nvItemPtr& item) {
    item = nullptr;
    if (!HasCardBonus(cardId)) return false;
    item = DrawCardBonus(cardId);
    if (!item) return false;
    m_bonusClaimed->Add(cardId);
    // The caller grants the item in this same frame and then saves: the claim reaches the disk only with its grant.
    if (RefreshNewButton) RefreshNewButton();
    return true;
}

std::vector<std::pair<std::string, nvItemPtr>> uie_CardAlbum_Main::ClaimCardBonuses(
    const std::vector<std::string>& ids) {
    std::vector<std::pair<std::string, nvItemPtr>> claimed;
    for (const std::string& id : ids) {
        if (!HasCardBonus(id)) continue;
        if (nvItemPtr item = DrawCardBonus(id)) {
            m_bonusClaimed->Add(id);
            claimed.emplace_back(id, std::move(item));
        }
    }
    // As with one claim, the caller grants them all and then saves.
    if (!claimed.empty() && RefreshNewButton) RefreshNewButton();
    return claimed;
}

int uie_CardAlbum_Main::GetUnclaimedBonusCount(const std::string& prefix) const {
    if (!m_bonusClaimed || !m_getCards) return 0;
    int count = 0;
    for (const std::string& card : m_getCards->GetAllKeys())
        if (card.starts_with(prefix) && !m_bonusClaimed->Contains(card) && cardDataDict.contains(card) &&
            m_getCards->GetCount(card) >= 1)
            ++count;
    return count;
}

int uie_CardAlbum_Main::GetNewBadgeCount() {
    if (IsCardBonusEnabled()) return GetUnclaimedBonusCount(m_sThemePrefix);
    return m_newCards ? m_newCards->Count() : 0;
}

int uie_CardAlbum_Main::GetNewCardCount(const std::string& miniAlbum) {
    const std::string prefix = m_sThemePrefix + miniAlbum + "_";
    if (IsCardBonusEnabled()) return GetUnclaimedBonusCount(prefix);
    return m_newCards ? m_newCards->CountByPrefix(prefix) : 0;
}

int uie_CardAlbum_Main::GetMiniAlbumBonusCount(const std::string& miniAlbum) {
    if (miniAlbum.empty() || !IsCardBonusEnabled()) return 0;
    return GetUnclaimedBonusCount(m_sThemePrefix + miniAlbum + "_");
}

bool uie_CardAlbum_Main::HasUnclaimedBonus(const std::string& miniAlbum) {
    return GetMiniAlbumBonusCount(miniAlbum) > 0;
}

void uie_CardAlbum_Main::MarkMiniAlbumCardsSeen(const std::string& miniAlbum) {
    if (miniAlbum.empty() || !m_newCards) return;
    if (m_newCards->RemoveByPrefix(m_sThemePrefix + miniAlbum + "_") > 0) {
        SaveDB();
        if (RefreshNewButton) RefreshNewButton();
    }
}

// ---- Rewards

void uie_CardAlbum_Main::SetRewardSource(std::vector<std::shared_ptr<Reward_SQ>>* list, const std::string& source) {
    if (!list) return;
    for (const std::shared_ptr<Reward_SQ>& reward : *list)
        if (reward && reward->source.empty()) reward->source = source;
}

CardAlbumItems uie_CardAlbum_Main::MultiplyFinalRewards(const CardAlbumItems& items) const {
    const int m = GetFinalRewardMultiplier();
    if (m <= 1) return items;
    CardAlbumItems result;
    for (const nvItemPtr& item : items) {
        if (!item) {
            result.push_back(nullptr);
            continue;
        }
        const int count = item->xNum.AsInt() >= 2 ? item->xNum.AsInt() : 1;
        result.push_back(nvItem::Make(item->xID.AsString(), m * count, item->xRate.Clone(), item->xAttr.Clone()));
    }
    return result;
}

void uie_CardAlbum_Main::CycleDraw_Ensure() {
    if (!GetStringDB(CycleDrawKey()).empty() || !IsCardBonusEnabled()) return;
    const int n = static_cast<int>(m_listCardIDs.size()) * GetFinalRewardMultiplier();
    std::vector<std::string> entries;
    for (int i = 0; i < n; ++i)
        if (const nvItemPtr item = DrawCardBonus("cycle"))
            entries.push_back(item->xID.AsString() + ":" + item->xNum.AsString());
    SetStringDB(CycleDrawKey(), entries.empty() ? "-" : Join(",", entries));
}

CardAlbumItems uie_CardAlbum_Main::CycleDraw_GetItems() const {
    CardAlbumItems items;
    for (const std::string& entry : Split(GetStringDB(CycleDrawKey()), ',', Empties::Drop)) {
        const size_t colon = entry.rfind(':');
        if (colon == std::string::npos || colon == 0) continue;
        const std::optional<int> count = ParseInt(std::string_view(entry).substr(colon + 1));
        if (!count) continue;
        items.push_back(nvItem::Make(entry.substr(0, colon), std::max(*count, 1)));
    }
    return items;
}

CardAlbumItems uie_CardAlbum_Main::CycleDraw_GetMerged() const {
    CardAlbumItems merged;
    for (const nvItemPtr& item : CycleDraw_GetItems()) {
        const auto same = std::find_if(merged.begin(), merged.end(),
                                       [&](const nvItemPtr& m) { return m->xID.AsString() == item->xID.AsString(); });
        if (same == merged.end())
            merged.push_back(nvItem::Make(item->xID.AsString(), item->xNum.AsInt()));
        else
            (*same)->xNum.SetInt((*same)->xNum.AsInt() + item->xNum.AsInt());
    }
    return merged;
}
