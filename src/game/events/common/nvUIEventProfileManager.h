#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "framework/foundation/cells/nvItem.h"

/// A decoration of a profile card: a row of "uie_rank_item", whose id is a category ("bg", "char", "frame",
/// "emoji"), "/" and the item's name.
struct nvUIEventProfile {
    nvEncrypt xID, xLockLv;
    /// Not empty for a paid decoration, which made-up rivals choose less often.
    std::vector<nvItemPtr> xPayunit;
};

struct nvUIEventProfileNickname {
    std::string ID, Me;
    std::vector<std::string> NicknameList;
};

/// Made-up ranking cards: the player's own and rivals near the player's level. A card is the text
/// "nickname|level|||background|character|frame|emoji"; an emoji of one blank is none.
class nvUIEventProfileManager {
public:
    static constexpr const char* kItemTable = "uie_rank_item";
    static constexpr const char* kNicknameTable = "uie_rank_nickname";
    using Groups = std::map<std::string, std::vector<const nvUIEventProfile*>, std::less<>>;

    /// The first card is the player's; `count` is at least 1.
    std::vector<std::string> GetProfileList(int count, int level);

    std::string BuildMyProfile(const std::string& nickname, int level, const Groups& groups) const;
    std::string BuildFakeProfile(const std::string& nickname, int level, const Groups& groups) const;
    /// One blank for a category without items.
    std::string PickItemName(std::string_view category, int level, const Groups& groups, bool fake) const;
    static std::string ExtractItemName(std::string_view itemId);
    const nvUIEventProfile* GetRankItem(std::string_view itemId) const { return m_dicProfile.Find(itemId); }

private:
    void init();
    Groups GroupItems() const;

    bool m_bLoaded = false;
    OrderedMap<std::string, nvUIEventProfile> m_dicProfile;
    OrderedMap<std::string, nvUIEventProfileNickname> m_dicProfileNickname;
};
