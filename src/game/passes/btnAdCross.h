#pragma once

#include <string>

#include "engine/scene/Component.h"

struct CAdCross;
class nvHourTimer;

/// The town's button for the offer to try another app, one row of the table "ad_cross" at a time. The row's state
/// (0 new, 1 shown, 2 opened, 3 over, -1 not for this player) lives in the player's store under "AdCross_" and the
/// row's id.
class btnAdCross : public Component {
public:
    static void Describe(Schema<btnAdCross>& schema);

    void Check();
    void OnClickOpenAdCross();
    bool IsRewardReady() const;
    /// The row's offer is over: its button stays hidden.
    static void SetOver(const CAdCross& row);
    const CAdCross* Current() const { return m_cAdCross; }

private:
    bool CheckRow(const CAdCross& row);
    int CheckState(const CAdCross& row) const;
    void SetState(const CAdCross& row, int state) const;
    void Open(const CAdCross& row);
    static std::string Key(const CAdCross& row, const char* field);

    Ref<Node> NewImage;
    Ref<nvHourTimer> EventTimer;
    const CAdCross* m_cAdCross = nullptr;
    std::string m_sAutoRewardID;
};
