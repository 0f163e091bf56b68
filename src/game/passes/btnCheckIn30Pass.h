#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"

class nvEncryptDictionary;
class nvHourTimer;
struct CButtonCheckIn30Pass;
struct CPass;

/// The town's button for a 30-day check-in pass: a dated season of the pass table in which each date of a visit counts
/// one day, and each day counted unlocks one free reward of the pass's day list. The first check inside the season
/// opens its popup once by itself; the button counts down to the season's end and hides once it is over or everything
/// is claimed. Its record is "SPass_" and the code; a day after the season's end the record is wiped, and the season
/// wiped is remembered, so that a clock put back into it cannot start it afresh.
class btnCheckIn30Pass : public Component {
public:
    static void Describe(Schema<btnCheckIn30Pass>& schema);

    /// States of a season as "State" stores them; `Outside` is only ever a result.
    enum State { Outside = -1, New = 0, Running = 1, Ended = 3 };

    void Check(const CButtonCheckIn30Pass& entry);
    void OnClickOpenPass();
    /// After its popup closes: the season ends there when every day is claimed.
    void CheckPassRewards();
    void CheckPassNew();
    void SetState(int state);
    /// The season's state today; a new state is stored at most once a day.
    int checkState();
    bool isEndTimer() const;
    /// True when days 1 to `days` are all claimed; true for fewer than one.
    bool isCheckRewarded(int days) const;
    const std::string& PassCode() const { return m_sPassCode; }
    const CPass* GetPass() const { return m_cPass; }

    Ref<Node> CheckInGroup, NewImage;
    Ref<nvHourTimer> EventTimer;

private:
    const CButtonCheckIn30Pass* m_cButtonPass = nullptr;
    const CPass* m_cPass = nullptr;
    std::string m_sPassCode;
    std::shared_ptr<nvEncryptDictionary> xDicPass;
};
