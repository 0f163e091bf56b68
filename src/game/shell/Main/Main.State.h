#pragma once

#include <map>
#include <optional>

#include "framework/foundation/stores/nvEncryptBitCheck.h"
#include "game/shell/Main/Main.h"
#include "game/shell/services/AdService.h"
#include "game/shell/services/InterstitialPolicy.h"
#include "game/shell/services/Reminders.h"

/// What the root object keeps, and the steps that only its own files call.
struct Main::State : Object {
    // ---- Starting (Main.cpp)
    void OnStart();
    void onCloseStartStory();
    bool m_bQuayside = false, m_bTartlane = false, m_bFerndrop = false;

    // ---- Screens and items
    std::map<std::string, Ref<zViewBehaviour>, std::less<>> UIList;
    std::string m_sHelpItems;
    std::optional<std::string> m_sLobbyTheme;
    std::string ItemEventAtlas;

    // ---- Logs
    void InstallExceptionProviders();
    void SetUpStageLog();

    // ---- Tutorials
    nvEncryptBitCheck x_bitTutorialMask, x_bitPopUpMask;
    std::string m_sTutorial;
    /// A hint's story that came while a dialogue played.
    std::string m_sWaitingTutorial;
    Vec2 m_vec3TutorialTarget;

    // ---- Server policy
    void OnConfigRecvOK();
    void CheckLegacyData();
    bool m_bChkService = false, m_bSvrDenyIAP = false, m_bSvrDenyCloud = false;

    // ---- Purchases
    void ConnectPurchases();
    void StartPurchases();
    void StartCratelink();
    bool m_bRepairInApp = true;
    int m_nRefCheckCratelinkPurchasedListB = 0;

    // ---- The member server
    void SendStartReport();

    // ---- Background and quitting
    void OnBackGroundAdShow();
    void OnBackGroundAdClose();
    void OnBackgroundAdClosed(const std::string& result);
    bool WantsToQuit() const { return m_bQuit; }
    bool m_bMode = false, m_bClickBackground = false, m_bQuit = false, m_bExit = false;
    DateTime m_dtBackgroundTime, m_dtBackgroundAdTime;

    // ---- What opens unasked (Main.Adverts.cpp)
    static constexpr int kVisitAwayMinutes = 30;
    /// The game has come back to the front.
    void OnReturn(double secondsAway);
    int m_nInterruptions = 0;

    InterstitialPolicy interstitials;
    AdService adverts{interstitials};
    Reminders reminders;
};
