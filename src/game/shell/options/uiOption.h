#pragma once

#include "game/shell/GamePopup.h"

class Json;
class Label;
class MoneyPanel;
class btnSNSReward;

/// The options: sound, vibration, reminders, consent, the player's ids, and saving to or loading from the cloud.
class uiOption : public GamePopup {
public:
    static void Describe(Schema<uiOption>& schema);

    void onCreate() override;
    void onOpen() override;
    void Close() override;
    /// Pays that button's reward when the player comes back from its link.
    void RewardSNS(btnSNSReward* button);

private:
    // ---- Switches and entries (uiOption.cpp)
    void ShowSwitches();
    void ShowAccount();
    void OnClickMusic();
    void OnClickSound();
    void OnClickVibration();
    void OnClickPushNotification();
    void OnClickGDPRReset();
    void OnClickShare();
    void OnClickCS();
    void OnClickDataMove();
    void OnClickMoreGame();
    void onClickOpenUI(const std::string& screen);
    void onClickButton(const std::string& name);
    void OnForeGroundMode();

    // ---- The cloud: sign in, read the cloud's save, then upload ours or offer to load a better one
    // (uiOption.Cloud.cpp)
    void OnClickCloudStorage();
    void BeginCloudStep();
    void OnLoginResult(const std::string& result);
    void checkCloud();
    void OnLoadResult(const std::string& result, const std::string& file);
    void OfferCloudSave(Json save);
    void OnCloudSelectResult(const std::string& result);
    void OnConfirmCloudLoad();
    void saveCloud();
    void OnSaveResult(const std::string& result, const std::string& file);
    void CloudEnd(const std::string& message = {});
    void CloudCancelStale();
    void RefreshCloudInfo();

    Ref<Node> MusicOffImage, SoundOffImage, VibrationOnImage, VibrationOffImage, PushOffImage;
    Ref<Node> GDPRButton, CloudLoading, CSButton, DataMoveButton, SNSGroup;
    Ref<Label> VersionText, CloudInfoText, CSIDText, XIDText;
    Ref<MoneyPanel> Money;

    /// A better cloud save, held until the player decides.
    std::string m_sLoadData;
    bool m_bCloudBusy = false;
    double m_fCloudReqTime = 0;
    Ref<btnSNSReward> m_cBtnSNSReward;
    bool m_bSNSRewardRefresh = false;
};
