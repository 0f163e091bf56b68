#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"

class nvEncryptDictionary;
class nvHourTimer;
struct CShopItem;

/// The town's button for an anniversary package ("pack_1anniv01" or "pack_1anniv02"), kept in the player's dictionary
/// "Anniversary1Pkg" or "Anniversary2Pkg": the state (-1 not offered, 0 new, 1 shown, 2 looked at, 3 over), the date
/// of the day's first check, the offer's end ("Timer"), the day on which the record is wiped ("ETimer") and the
/// campaign code of the shop row ("RCode"): a campaign whose record was wiped does not run a second time. The first
/// check that finds it new opens its package once by itself in a free town.
class btnPackage : public Component {
public:
    static void Describe(Schema<btnPackage>& schema);

    enum State { Outside = -1, New = 0, Shown = 1, LookedAt = 2, Over = 3 };

    void Check();
    void OnClickOpenPackage();
    /// The offer's state now; the first check of a date stores it.
    int CheckState();
    void SetState(int state);
    /// The screen that sells the package, empty for an id that has none.
    static std::string ScreenOf(const std::string& packageId);

    std::string PackageID;
    Ref<nvHourTimer> EventTimer;

private:
    bool TimerEnded() const;
    bool Open();

    CShopItem* m_cShop = nullptr;
    std::shared_ptr<nvEncryptDictionary> xDBPkg;
};
