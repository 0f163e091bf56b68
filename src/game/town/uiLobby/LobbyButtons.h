#pragma once

#include <string>

#include "engine/scene/Schema.h"

class btnCheckIn30Pass;
class btnEventBrand;
class btnSeasonPass;
class btnShopPackage;

// The records by which the town's screen file lists its offer and pass buttons. `U` says that the entry is in use, `ID`
// names the offer or pass, and `UI` the screen that the button opens. Several records may share a button.

struct CButtonShopPackage {
    static void Describe(Schema<CButtonShopPackage>& schema);

    bool U = true;
    std::string ID, UI;
    Ref<btnShopPackage> Package;
};

struct CButtonEventBrand {
    static void Describe(Schema<CButtonEventBrand>& schema);

    bool U = true;
    std::string ID, UI;
    Ref<btnEventBrand> Brand;
};

struct CButtonSeasonPass {
    static void Describe(Schema<CButtonSeasonPass>& schema);

    bool U = true;
    std::string ID;
    Ref<btnSeasonPass> Pass;
};

struct CButtonCheckIn30Pass {
    static void Describe(Schema<CButtonCheckIn30Pass>& schema);

    bool U = true;
    std::string ID, UI;
    Ref<btnCheckIn30Pass> Pass;
};
