#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"

class nvEncryptDictionary;
class nvHourTimer;
struct CButtonShopPackage;
struct CShopItem;

/// The town's button for a dated package of the shop table, one record of the town's `ShopPackageList`. Its record
/// is "Pkg_" and the shop id: the state (-1 not offered, 0 new, 1 shown, 2 looked at, 3 over), the date of the day's
/// first check, the offer's end ("Timer") and the day on which the record is wiped so that a later campaign may offer
/// it again ("ETimer"). The first check that finds it new opens its popup once by itself in a free town.
class btnShopPackage : public Component {
public:
    static void Describe(Schema<btnShopPackage>& schema);

    enum State { Outside = -1, New = 0, Shown = 1, LookedAt = 2, Over = 3 };

    void Check(const CButtonShopPackage& record);
    void OnClickOpenPackage();
    /// Checks the record that it serves again, as when its countdown ends.
    void Recheck();
    /// The offer's state now; the first check of a date stores it.
    int CheckState();
    void SetState(int state);
    const CShopItem* Row() const { return m_cShop; }

    Ref<Node> PackageGroup, NewImage;
    Ref<nvHourTimer> EventTimer;

private:
    bool TimerEnded() const;

    const CButtonShopPackage* m_cPackage = nullptr;
    CShopItem* m_cShop = nullptr;
    std::shared_ptr<nvEncryptDictionary> xDBPkg;
};
