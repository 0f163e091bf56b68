#include "game/town/uiLobby/LobbyButtons.h"

#include "game/passes/btnCheckIn30Pass.h"
#include "game/passes/btnEventBrand.h"
#include "game/passes/btnSeasonPass.h"
#include "game/passes/btnShopPackage.h"

void CButtonShopPackage::Describe(Schema<CButtonShopPackage>& schema) {
    schema.Field("U", &CButtonShopPackage::U)
        .Field("ID", &CButtonShopPackage::ID)
        .Field("UI", &CButtonShopPackage::UI)
        .Optional("Package", &CButtonShopPackage::Package);
}

void CButtonEventBrand::Describe(Schema<CButtonEventBrand>& schema) {
    schema.Field("U", &CButtonEventBrand::U)
        .Field("ID", &CButtonEventBrand::ID)
        .Field("UI", &CButtonEventBrand::UI)
        .Optional("Brand", &CButtonEventBrand::Brand);
}

void CButtonSeasonPass::Describe(Schema<CButtonSeasonPass>& schema) {
    schema.Field("U", &CButtonSeasonPass::U)
        .Field("ID", &CButtonSeasonPass::ID)
        .Optional("Pass", &CButtonSeasonPass::Pass);
}

void CButtonCheckIn30Pass::Describe(Schema<CButtonCheckIn30Pass>& schema) {
    schema.Field("U", &CButtonCheckIn30Pass::U)
        .Field("ID", &CButtonCheckIn30Pass::ID)
        .Field("UI", &CButtonCheckIn30Pass::UI)
        .Optional("Pass", &CButtonCheckIn30Pass::Pass);
}
