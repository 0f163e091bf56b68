#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"

class nvEncryptDictionary;
class nvHourTimer;
struct CButtonSeasonPass;
struct CPass;

/// The town's button for a season pass: a dated step pass whose progress is the days on which the player came to the
/// town while it ran. A run starts on the first visit inside the row's "event_date" and lasts until 31 days after its
/// last day; a day later its record ("SPass_" and the code) is wiped. Several entries may name one button: the first
/// that shows it keeps it.
class btnSeasonPass : public Component {
public:
    static void Describe(Schema<btnSeasonPass>& schema);

    /// States of a run as "State" stores them; `Outside` is only ever a result.
    enum State { Outside = -1, New = 0, Running = 1, Ended = 3 };

    void Check(const CButtonSeasonPass& entry);
    void OnClickOpenPass();
    void OnBuyPass();
    /// After its screen closes: the run ends there when everything is taken.
    void CheckPassRewards();
    void CheckPassNew();
    /// The run's state today; a new state is stored at most once a day.
    int checkState();
    void SetState(int state);
    bool isEndTimer() const;
    std::string PassCode() const;
    /// Rewards waiting over the days counted, never past the pass's last step.
    int GetNewRewardCount();

private:
    Ref<Node> SeasonGroup, NewImage;
    Ref<nvHourTimer> EventTimer;

    const CButtonSeasonPass* m_cButtonPass = nullptr;
    const CPass* m_cPass = nullptr;
    std::shared_ptr<nvEncryptDictionary> xDicPass;
    bool m_bBuyPass = false;
};
