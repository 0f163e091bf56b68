#include "game/shops/partners/AlmediaManager.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/player/ItemEnergy.h"
#include "game/player/Player/Player.h"

namespace {

constexpr const char* REWARD_MEDIA_DEFAULTS[] = {
    "tapjoy_int",      "adjoe_int",    "mistplay_int",   "tnk_int",      "adpopcorn_int",
    "gnacompany_int",  "buzzad_int",   "skyflag_int",    "freecash_int", "scrambly_int",
    "kashkick_int",    "myappfre_int", "appsamurai_int", "tarusx_int",   "thespotlight_int",
    "adsionadspw_int", "zucks_int",    "seedapp_int",    "fukuru_int",   "youngonetj_int"};

}  // namespace

bool AlmediaManager::IsEntryUnlocked() {
    const nvRivetMng* rivet = nvRivetMng::inst();
    if (!rivet || !Player::inst() || !rivet->GetBool(FLAG_KEY, false)) return false;
    return Player::inst()->GetLevel() >= rivet->GetInt(LEVEL_KEY, 0);
}

const std::map<std::string, std::vector<nvItemPtr>>& AlmediaManager::GetRewardMediaTable() {
    static const std::map<std::string, std::vector<nvItemPtr>> table = [] {
        std::map<std::string, std::vector<nvItemPtr>> built;
        if (nvRivetMng::inst()) {
            for (const auto& [id, row] : nvRivetMng::inst()->GetObjectArray(ARRAY_REWARD_MEDIA).Members()) {
                const std::string code = Strings::ToLower(row["code"].AsString());
                if (code.empty()) continue;
                built[code] = row["items"].Count() > 0 ? nvRivetMng::JSONToItemArray(row["items"], true)
                                                       : std::vector<nvItemPtr>();
            }
        }
        if (built.empty())
            for (const char* code : REWARD_MEDIA_DEFAULTS) built[code] = {};
        return built;
    }();
    return table;
}

std::vector<nvItemPtr> AlmediaManager::GetLinkRewardItems() {
    const auto& table = GetRewardMediaTable();
    const auto found = table.find(DEFAULT_REWARD_CODE);
    return found == table.end() ? std::vector<nvItemPtr>() : found->second;
}

void AlmediaManager::GiveItemDirect(const std::string& id, int count) {
    if (count < 1) return;
    Player& player = *Player::inst();
    if (id.find('_') != std::string::npos) {
        player.AddItem(id, count);
    } else if (id.find("diamond") != std::string::npos) {
        player.AddDiamond(count);
    } else if (id.find("gold") != std::string::npos) {
        player.AddGold(count);
    } else if (id.find("energy") != std::string::npos) {
        player.Energy->AddEnergy(count);
    } else {
        nvRivetMng::inst()->SendLog("NoItem", Format("{0}={1}", id, count));
    }
}
