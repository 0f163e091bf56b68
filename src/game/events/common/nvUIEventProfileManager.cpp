#include "game/events/common/nvUIEventProfileManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/foundation/random/nvRandom.h"
#include "framework/services/language/nvLangMng.h"
#include "game/tables/TableRow.h"

namespace {

constexpr const char* kNoEmoji = " ";

std::string CardText(const std::string& nickname, int level, const std::string& background,
                     const std::string& character, const std::string& frame, const std::string& emoji) {
    return Format("{0}|{1}|||{2}|{3}|{4}|{5}", nickname, level, background, character, frame, emoji);
}

}  // namespace

void nvUIEventProfileManager::init() {
    if (m_bLoaded) return;
    m_bLoaded = true;
    for (const TableRow& row : TableRow::Take(kItemTable)) {
        m_dicProfile.Set(row.Id, {.xID = row.Id, .xLockLv = row.Int("lockLv"), .xPayunit = row.Items("payunit")});
    }
    for (const TableRow& row : TableRow::Take(kNicknameTable)) {
        m_dicProfileNickname.Set(
            row.Id, {.ID = row.Id, .Me = row.Text("my"), .NicknameList = Strings::Split(row.Text("nickname"), "\n")});
    }
    Log::Debug("[nvUIEventProfileManager] {} decorations", m_dicProfile.size());
}

nvUIEventProfileManager::Groups nvUIEventProfileManager::GroupItems() const {
    Groups groups;
    for (const auto& [id, profile] : m_dicProfile) {
        const size_t slash = id.find('/');
        if (slash != std::string::npos) groups[id.substr(0, slash)].push_back(&profile);
    }
    for (auto& [category, items] : groups) {
        std::ranges::stable_sort(items, {}, [](const nvUIEventProfile* item) { return item->xLockLv.AsInt(); });
    }
    return groups;
}

std::vector<std::string> nvUIEventProfileManager::GetProfileList(int count, int level) {
    init();
    const Groups groups = GroupItems();
    const nvUIEventProfileNickname* names = nullptr;
    if (const auto language = nvLangMng::inst()) names = m_dicProfileNickname.Find(language->GetCurrentLanguage());
    if (!names) names = m_dicProfileNickname.Find("English");

    std::vector<std::string> rivals = names ? names->NicknameList : std::vector<std::string>{};
    for (int i = static_cast<int>(rivals.size()) - 1; i >= 1; --i) std::swap(rivals[i], rivals[nvRandom::Rand(i + 1)]);

    std::vector<std::string> cards{BuildMyProfile(names ? names->Me : std::string(), level, groups)};
    for (int i = 0; i + 1 < std::max(count, 1); ++i) {
        const std::string nickname =
            rivals.empty() ? Format("Player{0:000}", i + 1) : rivals[static_cast<size_t>(i) % rivals.size()];
        // Both bounds of a draw are included.
        const int spread = nvRandom::Rand(3, 5);
        const int rivalLevel = nvRandom::Rand(std::max(1, level - spread), level + spread);
        cards.push_back(BuildFakeProfile(nickname, rivalLevel, groups));
    }
    return cards;
}

std::string nvUIEventProfileManager::BuildMyProfile(const std::string& nickname, int level,
                                                    const Groups& groups) const {
    return CardText(nickname, level, PickItemName("bg", level, groups, false),
                    PickItemName("char", level, groups, false), PickItemName("frame", level, groups, false),
                    PickItemName("emoji", level, groups, false));
}

std::string nvUIEventProfileManager::BuildFakeProfile(const std::string& nickname, int level,
                                                      const Groups& groups) const {
    const std::string background = PickItemName("bg", level, groups, true);
    const std::string character = PickItemName("char", level, groups, true);
    const std::string frame = PickItemName("frame", level, groups, true);
    const std::string emoji = nvRandom::Rand(1.0f) < 0.5f ? PickItemName("emoji", level, groups, true) : kNoEmoji;
    return CardText(nickname, level, background, character, frame, emoji);
}

std::string nvUIEventProfileManager::PickItemName(std::string_view category, int level, const Groups& groups,
                                                  bool fake) const {
    const auto group = groups.find(category);
    if (group == groups.end() || group->second.empty()) {
        std::vector<std::string> present;
        for (const auto& [name, items] : groups) present.push_back(name);
        Log::Warning("[nvUIEventProfileManager] No decorations of {} among {}", category, Strings::Join(",", present));
        return kNoEmoji;
    }
    std::vector<const nvUIEventProfile*> candidates;
    for (const nvUIEventProfile* item : group->second) {
        if (item->xLockLv.AsInt() <= level) candidates.push_back(item);
    }
    if (candidates.empty()) return ExtractItemName(group->second.front()->xID.AsString());

    const int n = static_cast<int>(candidates.size());
    std::vector<float> weights;
    float total = 0;
    for (int i = 0; i < n; ++i) {
        float weight = std::ldexp(1.0f, i - n + 5);
        if (fake && !candidates[i]->xPayunit.empty()) weight /= 4;
        weights.push_back(weight);
        total += weight;
    }
    const float roll = nvRandom::Rand(0.0f, total);
    float sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += weights[i];
        if (sum >= roll) return ExtractItemName(candidates[i]->xID.AsString());
    }
    return ExtractItemName(candidates.back()->xID.AsString());
}

std::string nvUIEventProfileManager::ExtractItemName(std::string_view itemId) {
    const size_t slash = itemId.find('/');
    return std::string(slash == std::string_view::npos ? itemId : itemId.substr(slash + 1));
}
