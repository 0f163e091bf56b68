#pragma once

#include "engine/scene/Component.h"

class nvHourTimer;

/// The town's button for the VIP package: it shows while the offer runs, counts down to its end, and opens the offer
/// by itself the first time it is seen in a free town.
class btnVipPackage : public Component {
public:
    static void Describe(Schema<btnVipPackage>& schema);

    virtual void Check();
    void OnClickVipPackage();

protected:
    /// The offer's state, its start, its end and its popup; the cauldron's button differs only in when it opens.
    virtual int State();
    virtual void SetState(int state);
    virtual int64_t EndTimer();
    virtual bool OpenOffer();
    /// Whether the offer opens by itself only in a free town.
    virtual bool WaitsForFreeTown() const { return true; }
    /// States in which the button shows.
    virtual bool ShownIn(int state) const { return state == 1 || state == 2; }

    Ref<nvHourTimer> EventTimer;
};

/// The cauldron's package: the VIP button that opens its offer whatever the town holds, also shown when new.
class btnCauldronPackage : public btnVipPackage {
protected:
    bool WaitsForFreeTown() const override { return false; }
    bool ShownIn(int state) const override { return state >= 0 && state <= 2; }
};
