#include "game/shops/parades/ParadeRules.h"

#include "engine/core/Numbers.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/player/Player/Player.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/events/CParadeManager.h"
#include "game/tables/town/TownTables.h"

namespace ParadeRules {

namespace {

constexpr const char* kWeeklyKey = "Parade_WeekOfYear";
constexpr const char* kCardAlbumParade = "cardalbum_parade";

CParadeManager& Parades() {
    return *GameDataManager::inst()->ParadeManager;
}

}  // namespace

int StepCount(const std::string& parade) {
    return parade.empty() || !Parades().IsExistParade(parade)
               ? 0
               : static_cast<int>(Parades().GetParadeItems(parade).size());
}

bool IsTimeUp(const nvEncryptDictionary& saved) {
    return nvDateTime::IsEnded(saved.GetLong("Timer"));
}

bool IsCleared(const nvEncryptDictionary& saved) {
    if (saved.GetInt("Clear") == 1) return true;
    const int steps = StepCount(saved.GetString("ID"));
    return steps > 0 && saved.GetInt("Step") >= steps;
}

void Start(nvEncryptDictionary& saved, const CParade& parade) {
    saved.RemoveAll();
    saved.Update("ID", parade.ID);
    saved.Update("PopUp", 1);
    saved.Update("Timer", nvDateTime::GetUnixTimeStamp(Numbers::ToLong(parade.xBuyTime.AsDouble() * 3600)));
}

const CParade* SelectWeekly(nvEncryptDictionary& saved, int level, bool paying) {
    if (!IsTimeUp(saved)) return IsCleared(saved) ? nullptr : Parades().GetParade(saved.GetString("ID"));
    const int today = nvDateTime::DayOfWeek();
    for (const auto& [id, parade] : Parades().GetParadeList()) {
        const int week = parade.xWeek.AsInt(), week2 = parade.xWeek2.AsInt();
        if (week < 0 || !id.starts_with("parade") || parade.xLimitLv.AsInt() > level) continue;
        if (parade.xIAPLimitLv.AsInt() > 0 && paying && level < parade.xIAPLimitLv.AsInt()) continue;
        if (week != today && week2 != today) continue;
        const std::string key = nvDateTime::Today() + "_" + id;
        // Once a date: a parade that ended today does not start again today.
        if (Player::DB2->GetString(kWeeklyKey) == key) continue;
        Player::DB2->SetString(kWeeklyKey, key);
        Start(saved, parade);
        return &parade;
    }
    return nullptr;
}

const CParade* SelectCardAlbum(nvEncryptDictionary& saved, int level, bool albumOn, const std::string& theme) {
    const CParade* parade = Parades().GetParade(kCardAlbumParade);
    if (!parade || level < parade->xLimitLv.AsInt() || !albumOn || theme.empty()) return nullptr;
    if (!IsTimeUp(saved)) return IsCleared(saved) ? nullptr : parade;
    if (saved.GetString("Theme") == theme) return nullptr;
    Start(saved, *parade);
    saved.Update("Theme", theme);
    return parade;
}

bool OfferFloor(nvEncryptDictionary& saved, int currentFloor) {
    const CShopManager& floors = *GameDataManager::inst()->ShopManager;
    for (int floor = saved.GetInt("floorP") + 1; floor < currentFloor; ++floor) {
        const std::string id = floors.GetParade("f" + std::to_string(floor));
        if (id.size() <= 2 || !Parades().IsExistParade(id)) continue;
        Start(saved, *Parades().GetParade(id));
        saved.Update("floorP", floor);
        return true;
    }
    return false;
}

}  // namespace ParadeRules
