#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Object.h"

class Player;

/// Keeps the player's save in the cloud, and offers a better one from there to a player who has only just begun.
///
/// Once an installation, it loads both cloud saves into the preferences. From those it offers a restore, once a run and
/// a few times at most. Nothing is saved to the cloud until that is settled, so a new game never overwrites an old one.
class CloudSync : public Object {
public:
    static constexpr float CLOUD_REQ_TIMEOUT = 30;
    static constexpr const char* CLOUD_FILE_AUTO = "AutoSave";
    static constexpr const char* CLOUD_FILE_USER = "UserSave";

    explicit CloudSync(Player& player) : m_player(player) {}

    /// Scans now, or when the automatic login succeeds.
    void Start();
    /// True when it made an offer.
    bool CheckCloudRestore();
    /// True when it started one.
    bool CloudAutoSave();

    /// A restored save waits in the preferences for the restart.
    bool IsRestored() const { return m_bCloudRestored; }
    void MarkRestored() { m_bCloudRestored = true; }
    bool IsBusy() const { return IsRestored() || CloudAutoSave_IsWaiting() || CloudScan_IsWaiting(); }

    void SetManualBusy(bool busy) { m_bCloudManualBusy = busy; }
    void ResumeDeferredScan();

private:
    /// One of the two cloud saves, and the preferences that keep it.
    struct Slot {
        const char *sKey, *sInfoKey, *sDataKey;
    };
    struct CCloudCandidate {
        Slot slot;
        Json json;
        int nLv = 0;
        int64_t lUtime = 0;
    };
    static constexpr Slot kAuto{"AUTO", "AutoSaveInfo", "AutoSaveData"};
    static constexpr Slot kUser{"USER", "UserSaveInfo", "UserSaveData"};

    void OnLoginResult(const std::string& sResult);
    void OnLoginResultOk();
    static bool CloudScan_IsAutoLoginTrying();
    void CloudScan_Load(const char* sFileName);
    void OnCloudLoadOk(const std::string& sResult, const std::string& sFileName);
    void CloudScan_Store(const std::string& sResult, const Slot& slot);
    void CloudScan_Finish();
    bool CloudScan_IsWaiting() const;

    /// The cloud saves that are whole and ahead of the player; damaged ones are dropped.
    std::vector<CCloudCandidate> CloudRestore_Collect();
    static const CCloudCandidate& CloudRestore_PickDominant(const CCloudCandidate& automatic,
                                                            const CCloudCandidate& manual);
    static std::string CloudRestore_GetInfoText(const CCloudCandidate& candidate);
    void CloudRestore_Confirm(const CCloudCandidate& cPick);
    void CloudRestore_Select(const CCloudCandidate& automatic, const CCloudCandidate& manual);
    void CloudRestore_Apply(const Slot& slot);
    void CloudRestore_GiveUp();
    static void CloudRestore_ClearBlob();

    void OnResultSaveOK(const std::string& sResult, const std::string& sFileName);
    bool CloudAutoSave_IsWaiting() const;

    Player& m_player;
    bool m_bCloudRestored = false;
    /// A scan or an offer is under way, or was left open in this run.
    bool m_bCloudRestorePending = false;
    bool m_bCloudManualBusy = false, m_bCloudScanDeferred = false;

    std::string m_sCloudScanWaiting;
    double m_fCloudScanTime = 0;
    bool m_bCloudScanFailed = false;

    bool m_bCloudAutoSaving = false;
    double m_fCloudAutoSaveTime = 0;
};
