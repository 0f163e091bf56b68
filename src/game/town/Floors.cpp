#include "game/town/Floors.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/text/nvInteger.h"
#include "game/player/Player/Player.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/town/TownTables.h"

std::string Floors::Id(int number) {
    return "f" + std::to_string(number);
}

int Floors::Number(std::string_view floor) {
    return nvInteger::Parse(floor);
}

std::string Floors::AtlasName(int number) {
    return Format("floor{0:00}", number);
}

std::string Floors::ManagerId(std::string_view floor) {
    return Format("manager_{0:00}", Number(floor));
}

std::string Floors::Title(std::string_view floor) {
    return Format("{0} / {1}", nvLangMng::GetText(Format("SHOP_{0}", floor)),
                  Format(nvLangMng::GetText("FLOOR_SHORT"), Number(floor)));
}

CShop* Floors::Shop(std::string_view floor) {
    return GameDataManager::inst()->ShopManager->GetShop(floor);
}

bool Floors::HasManager(const std::string& floor) {
    return Player::inst()->Manager_GetLevel(floor) > 0;
}

int Floors::PeopleFloors() {
    int floors = 0;
    for (const CShop* shop = Shop(Id(1)); shop && !shop->Guest.empty(); shop = Shop(Id(floors + 1))) ++floors;
    return floors;
}

bool Floors::IsListed(std::string_view boughtList, std::string_view decoration) {
    return Strings::Contains(Format(",{0}", boughtList), Format(",{0},", decoration));
}
