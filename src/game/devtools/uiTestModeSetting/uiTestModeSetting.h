#pragma once

#include <map>

#include "game/shell/GamePopup.h"

class DateTime;
class TimeSpan;
class Dropdown;
class InputField;
class Label;
class MoneyPanel;
class MoneyStar;
class MoneyCookie;
class Slider;
class Toggle;
class nvEncryptDB;
class nvEncryptDictionary;
class testCloudStorage;
struct nvVibrationManagerSO;
struct nvVibrationObject;

/// The developer panel of the test mode: currency grants, data resets, the town level, fresh downloads of the
/// configuration and tables, the clock's test offset, the vibration tuner, a store purchase, shortcuts to screens, rows
/// that start or reset each timed event and package, card packs, and copies of the save kept on the server.
class uiTestModeSetting : public GamePopup {
public:
    enum class VibrationEditType { None = 0, Time = 1, Power = 2, Sharpness = 3 };

    static void Describe(Schema<uiTestModeSetting>& schema);

    /// The shifted date and time, with the day of the week; and the offset, or that there is none.
    static std::string ClockText(const DateTime& now);
    static std::string OffsetText(const TimeSpan& offset, bool on);

    void onCreate() override;
    void onOpen() override { Open(); }
    void Open();
    void Close() override;
    void OnClose() override;
    void OnBackKeyClicked() override;
    /// Shows the offer to restart, which stays until the restart.
    void showChangedExit();

    // ---- Controls (uiTestModeSetting.Controls.cpp)
    void OnClickChargeDiamond(int n);
    void OnClickChargeGold(int n);
    void OnClickChargeEnegry(int n);
    void OnClickChargeStar(int n);
    void OnClickChargeCookie(int n);
    void OnClickOpenUI(const std::string& name);
    void OnClickOpenUI2(const std::string& name);
    void OnClickDataInit(int kind);
    void OnClickInitData(const std::string& kind);
    void OnClickDanceTimeInit();
    void OnClickDailyQuestInit();
    void OnClickPigBank(const std::string& step);
    void OnClickCopyBank(const std::string& step);
    /// Starts a ladder package again from its first tier: its record, and the shop records of its three tiers.
    void OnClickBiggerPrize(const std::string& id);
    /// Opens a package's popup, ending a day from now.
    void OnClickOpenPackageEtc(const std::string& id);
    void OnClickEndCollectEvent();
    void OnClickEndCollectEvent2();
    void OnToggleUIETestMode(bool on);
    void OnClickDownloadSetting();
    void OnClickDownloadArray();
    void OnClickDownloadRate();
    void OnDownloadResult(const std::string& code, const std::string& result);
    void OnClickDownloadLanguage();
    void OnSlideFloor(float value);
    void OnSlideFloorLvReward(float value);
    void updateFloor();
    void OnClickIAPTest();
    void OnIAPPurchase(const std::string& result, const std::string& product);
    void OnClickExit();
    void OnConfirmQuit(const std::string& result);

    // ---- The clock's offset and the vibration tuner (uiTestModeSetting.Tools.cpp)
    void TestTime_RefreshDisplay();
    void TestTime_OnToggle(bool on);
    void TestTime_AddDay();
    void TestTime_SubDay();
    void TestTime_AddHour();
    void TestTime_SubHour();
    void TestTime_AddMin();
    void TestTime_SubMin();
    void TestTime_Reset();
    void OnChangeVibrationSlider(int type);
    void OnChangeVibrationInfo();
    void TestVibration();
    void OnClickVibrationTest(const std::string& name);

    // ---- Copies of the save on the server (uiTestModeSetting.Saves.cpp)
    void OnChangeSaveList();
    int AddCloudData(const std::string& record);
    void SetLoadCheckID(const std::string* id);
    void SetSaveCheckID(const std::string* id);
    void OnSaveListResult(const std::string& reply);
    void OnClickCloudNewSave();
    /// Uploads the slot list and, with `bData`, the game first; `onDone` hears whether every upload was taken.
    void SaveData(int id, const std::string& name, const std::string& record, bool bData, bool bDelete);
    void OnSaveDataOkResult(bool saved, const std::string& reply);
    void RefreshCloudList();
    std::string GetSaveData() const;
    void OpenChangeSaveName(testCloudStorage* row);
    void OnChangeSaveNameOK();
    void DeleteData(const std::string& id);
    void OnClickSaveData();
    void OnSaveDataOk(const std::string& result);
    void OnClickLoadData();
    void OnLoadDataRequest(const std::string& result);
    void OnLoadDataOk(const std::string& reply);
    void OnClickCSDataLoad();
    void OnLoadCSDataOk(const std::string& reply);
    void OnLoadDataOkQuit(const std::string& result);
    /// Loads a slot's copy: the reply must hold a whole store, else nothing is written.
    void LoadSlot(const std::string& id);

    nvEncryptDB* SaveDB = nullptr;

private:
    void BuildSaveSlots();
    void BuildRows();
    void BuildPurchases();
    void TestTime_Init();
    void SetVibrationTest();
    void SetVibrationListTest();
    void AskReset(const std::string& what, std::function<void()> change, bool restart);
    void FeatureReset(const std::string& what, std::function<void()> change);
    void StartDownload(void (*download)());
    Routine RefreshClock();
    Vec2 PressedPosition() const;
    /// Writes a received copy of the store "Main" for the next start, and stops every save until the restart.
    bool TakeGameData(const std::string& data);

    // Frame
    Ref<Node> ExitPanel;
    // Town level
    Ref<Label> FloorLvText, FloorText, FloorLvRewardText;
    Ref<Slider> FloorSilder, FloorLvRewardSilder;
    // Lists of rows
    Ref<Node> UIEventList, CardPackList, EventRowList, EventRowPrefab;
    Ref<Node> LanguageButton, LanguageDisableImage;
    // Save slots
    Ref<Node> CloudGroup, CloudPrefab, ChangeNameUI;
    Ref<InputField> ChangeNameInput, CSDataIdx;
    // Purchase
    Ref<Dropdown> IAPDropDown;
    Ref<Label> IDText, TestTimeDisplayText, TestTimeOffsetText;
    Ref<Toggle> TestTimeToggle, UIETestToggle;
    Ref<Node> VibrationListGroup, VibrationListPrefab;
    Ref<Label> testVibrationTimeText, testVibrationPowerText, testVibrationSharpnessesText;
    Ref<Slider> vibrationTimeSlider, vibrationPowerSlider, vibrationSharpnessSlider;
    Ref<MoneyPanel> Money;
    Ref<MoneyStar> Star;
    Ref<MoneyCookie> Cookie;

    // Save-slot state
    std::shared_ptr<nvEncryptDictionary> xSaveDataList;
    int m_nSaveDataCnt = 0;
    int m_nSaveDataIdx = 0;
    Ref<testCloudStorage> m_cChangeCloud;
    int64_t m_lUpdateTime = 0;

    // Purchase test
    bool m_bStartPurchase = false;
    std::map<std::string, std::string> m_dicIAP, m_dicIAPProduct;
    /// The store's id of each option of the drop-down.
    std::vector<std::string> m_products;

    // Vibration tuner
    nvVibrationManagerSO* vibrationManager = nullptr;
    nvVibrationObject* testVibrationObj = nullptr;
    VibrationEditType curVibrationEditType = VibrationEditType::None;
    float durationRate = 1, amplitudeRate = 1, sharpnessesRate = 1;
    int step_DurationRate = 0, step_AmplitudeRate = 0, step_SharpnessesRate = 0;
    int testVibrationIndex = 0;

    float m_fFloorAtOpen = 0, m_fRewardAtOpen = 0;
};
