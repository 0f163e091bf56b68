#include "game/devtools/uiTestModeSetting/uiTestModeSetting.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/devtools/DevTools.h"
#include "game/devtools/testRows.h"
#include "game/devtools/uiTestModeSetting/Rows.h"
#include "game/events/collect/CollectEventTables.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventRegister.h"
#include "game/events/mergeevent/CEventMergeManager.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyCookie.h"
#include "game/player/money/MoneyPanel.h"
#include "game/player/money/MoneyStar.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/TableRow.h"
#include "game/tables/events/BoardEventTables.h"
#include "game/tables/orders/OrderTables.h"
#include "game/tables/shops/ProductTables.h"

REGISTER_COMPONENT(uiTestModeSetting, GamePopup);

void uiTestModeSetting::Describe(Schema<uiTestModeSetting>& schema) {
    schema.Optional("ExitPanel", &uiTestModeSetting::ExitPanel)
        .Optional("FloorLvText", &uiTestModeSetting::FloorLvText)
        .Optional("FloorText", &uiTestModeSetting::FloorText)
        .Optional("FloorSilder", &uiTestModeSetting::FloorSilder)
        .Optional("FloorLvRewardText", &uiTestModeSetting::FloorLvRewardText)
        .Optional("FloorLvRewardSilder", &uiTestModeSetting::FloorLvRewardSilder)
        .Optional("UIEventList", &uiTestModeSetting::UIEventList)
        .Optional("CardPackList", &uiTestModeSetting::CardPackList)
        .Optional("EventRowList", &uiTestModeSetting::EventRowList)
        .Optional("EventRowPrefab", &uiTestModeSetting::EventRowPrefab)
        .Optional("LanguageButton", &uiTestModeSetting::LanguageButton)
        .Optional("LanguageDisableImage", &uiTestModeSetting::LanguageDisableImage)
        .Optional("CloudGroup", &uiTestModeSetting::CloudGroup)
        .Optional("CloudPrefab", &uiTestModeSetting::CloudPrefab)
        .Optional("ChangeNameUI", &uiTestModeSetting::ChangeNameUI)
        .Optional("ChangeNameInput", &uiTestModeSetting::ChangeNameInput)
        .Optional("CSDataIdx", &uiTestModeSetting::CSDataIdx)
        .Optional("IAPDropDown", &uiTestModeSetting::IAPDropDown)
        .Optional("IDText", &uiTestModeSetting::IDText)
        .Optional("TestTimeDisplayText", &uiTestModeSetting::TestTimeDisplayText)
        .Optional("TestTimeOffsetText", &uiTestModeSetting::TestTimeOffsetText)
        .Optional("TestTimeToggle", &uiTestModeSetting::TestTimeToggle)
        .Optional("UIETestToggle", &uiTestModeSetting::UIETestToggle)
        .Optional("VibrationListGroup", &uiTestModeSetting::VibrationListGroup)
        .Optional("VibrationListPrefab", &uiTestModeSetting::VibrationListPrefab)
        .Optional("testVibrationTimeText", &uiTestModeSetting::testVibrationTimeText)
        .Optional("testVibrationPowerText", &uiTestModeSetting::testVibrationPowerText)
        .Optional("testVibrationSharpnessesText", &uiTestModeSetting::testVibrationSharpnessesText)
        .Optional("vibrationTimeSlider", &uiTestModeSetting::vibrationTimeSlider)
        .Optional("vibrationPowerSlider", &uiTestModeSetting::vibrationPowerSlider)
        .Optional("vibrationSharpnessSlider", &uiTestModeSetting::vibrationSharpnessSlider)
        .Optional("Money", &uiTestModeSetting::Money)
        .Optional("Star", &uiTestModeSetting::Star)
        .Optional("Cookie", &uiTestModeSetting::Cookie)
        .Handler("OnClickChargeDiamond", &uiTestModeSetting::OnClickChargeDiamond)
        .Handler("OnClickChargeGold", &uiTestModeSetting::OnClickChargeGold)
        .Handler("OnClickChargeEnegry", &uiTestModeSetting::OnClickChargeEnegry)
        .Handler("OnClickChargeStar", &uiTestModeSetting::OnClickChargeStar)
        .Handler("OnClickChargeCookie", &uiTestModeSetting::OnClickChargeCookie)
        .Handler("OnClickOpenUI", &uiTestModeSetting::OnClickOpenUI)
        .Handler("OnClickOpenUI2", &uiTestModeSetting::OnClickOpenUI2)
        .Handler("OnClickDataInit", &uiTestModeSetting::OnClickDataInit)
        .Handler("OnClickInitData", &uiTestModeSetting::OnClickInitData)
        .Handler("OnClickDanceTimeInit", &uiTestModeSetting::OnClickDanceTimeInit)
        .Handler("OnClickDailyQuestInit", &uiTestModeSetting::OnClickDailyQuestInit)
        .Handler("OnClickPigBank", &uiTestModeSetting::OnClickPigBank)
        .Handler("OnClickCopyBank", &uiTestModeSetting::OnClickCopyBank)
        .Handler("OnClickBiggerPrize", &uiTestModeSetting::OnClickBiggerPrize)
        .Handler("OnClickOpenPackageEtc", &uiTestModeSetting::OnClickOpenPackageEtc)
        .Handler("OnClickEndCollectEvent", &uiTestModeSetting::OnClickEndCollectEvent)
        .Handler("OnClickEndCollectEvent2", &uiTestModeSetting::OnClickEndCollectEvent2)
        .Handler("OnToggleUIETestMode", &uiTestModeSetting::OnToggleUIETestMode)
        .Handler("OnClickDownloadSetting", &uiTestModeSetting::OnClickDownloadSetting)
        .Handler("OnClickDownloadArray", &uiTestModeSetting::OnClickDownloadArray)
        .Handler("OnClickDownloadRate", &uiTestModeSetting::OnClickDownloadRate)
        .Handler("OnClickDownloadLanguage", &uiTestModeSetting::OnClickDownloadLanguage)
        .Handler("OnSlideFloor", &uiTestModeSetting::OnSlideFloor)
        .Handler("OnSlideFloorLvReward", &uiTestModeSetting::OnSlideFloorLvReward)
        .Handler("OnClickIAPTest", &uiTestModeSetting::OnClickIAPTest)
        .Handler("OnClickExit", &uiTestModeSetting::OnClickExit)
        .Handler("TestTime_AddDay", &uiTestModeSetting::TestTime_AddDay)
        .Handler("TestTime_SubDay", &uiTestModeSetting::TestTime_SubDay)
        .Handler("TestTime_AddHour", &uiTestModeSetting::TestTime_AddHour)
        .Handler("TestTime_SubHour", &uiTestModeSetting::TestTime_SubHour)
        .Handler("TestTime_AddMin", &uiTestModeSetting::TestTime_AddMin)
        .Handler("TestTime_SubMin", &uiTestModeSetting::TestTime_SubMin)
        .Handler("TestTime_Reset", &uiTestModeSetting::TestTime_Reset)
        .Handler("OnChangeVibrationSlider", &uiTestModeSetting::OnChangeVibrationSlider)
        .Handler("TestVibration", &uiTestModeSetting::TestVibration)
        .Handler("OnClickCloudNewSave", &uiTestModeSetting::OnClickCloudNewSave)
        .Handler("OnChangeSaveNameOK", &uiTestModeSetting::OnChangeSaveNameOK)
        .Handler("OnClickSaveData", &uiTestModeSetting::OnClickSaveData)
        .Handler("OnClickLoadData", &uiTestModeSetting::OnClickLoadData)
        .Handler("OnClickCSDataLoad", &uiTestModeSetting::OnClickCSDataLoad)
        .Handler("OnBackKeyClicked", &uiTestModeSetting::OnBackKeyClicked);
}

void uiTestModeSetting::onCreate() {
    m_lUpdateTime = 0;
    SetVibrationTest();
    SetVibrationListTest();
    BuildSaveSlots();
    SetActiveIfAny(ExitPanel, false);
    SetActiveIfAny(LanguageDisableImage, false);
    SetActiveIfAny(ChangeNameUI, false);
    TestTime_Init();
    if (UIETestToggle) {
        if (const auto centre = nvUIEventCenter::inst()) UIETestToggle->SetOnWithoutNotify(centre->IsDeviceTestMode);
        UIETestToggle->OnValueChanged.Subscribe(this, [this](bool on) { OnToggleUIETestMode(on); });
    }
    if (FloorSilder) FloorSilder->OnValueChanged.Subscribe(this, [this](float value) { OnSlideFloor(value); });
    if (FloorLvRewardSilder) {
        FloorLvRewardSilder->OnValueChanged.Subscribe(this, [this](float value) { OnSlideFloorLvReward(value); });
    }
    BuildRows();
    BuildPurchases();
    if (IDText) IDText->SetText(Format("ID: {0}", Player::inst()->GetID()));
}

// ---- The lists of rows

namespace {

/// Named after what it starts, so that a script finds it.
template <class Row>
Row& RowOf(Node* group, Node* prefab, size_t& used, const std::string& name) {
    Node* row = RowAt(group, prefab, used++);
    row->SetName(name);
    if (Row* existing = row->GetComponent<Row>()) return *existing;
    if (const auto other = row->GetComponent<testRow>()) other->DestroyComponent();
    return *row->AddComponent<Row>();
}

}  // namespace

void uiTestModeSetting::BuildRows() {
    if (UIEventList && EventRowPrefab) {
        size_t used = 0;
        // Every event of the registry, so that an event added later has its row without a line here.
        if (nvUIEventCenter* centre = nvUIEventCenter::inst()) {
            for (const auto* entry : centre->GetRegisterList()) {
                if (nvUIEvent* event = centre->GetEvent(entry->EventName)) {
                    RowOf<prefabUIEvent>(UIEventList, EventRowPrefab, used, entry->EventName).Set(this, event);
                }
            }
        }
        HideRowsFrom(UIEventList, used);
        Layout::Rebuild(*UIEventList);
    }
    if (EventRowList && EventRowPrefab) {
        size_t used = 0;
        GameDataManager& tables = *GameDataManager::inst();
        for (auto& [id, record] : *tables.CollectEventList) {
            RowOf<testCollectionEvent>(EventRowList, EventRowPrefab, used, id).Set(this, id, record);
        }
        for (auto& [id, record] : *tables.CollectEvent2List) {
            RowOf<testCollectionEvent2>(EventRowList, EventRowPrefab, used, id).Set(this, id, record);
        }
        for (auto& [id, record] : *tables.QuestEventManager) {
            RowOf<testAwardEvent>(EventRowList, EventRowPrefab, used, id).Set(this, id, record);
        }
        for (auto& [id, record] : *tables.BoardEventList) {
            RowOf<testBoardEvent>(EventRowList, EventRowPrefab, used, id).Set(this, id, record);
        }
        std::set<std::string> merges;
        const std::string today = nvDateTime::Today();
        for (auto& [id, schedule] : *tables.EventMergeManager) {
            CEventMerge* merge = tables.EventMergeManager->GetEvent(schedule);
            if (!merge || schedule.EndDate < today || !merges.insert(merge->ID).second) continue;
            RowOf<testEventMerge>(EventRowList, EventRowPrefab, used, merge->ID).Set(this, *merge);
        }
        for (auto& [id, record] : *tables.PackageShopList) {
            RowOf<testPackageShop>(EventRowList, EventRowPrefab, used, id).Set(this, id, record);
        }
        HideRowsFrom(EventRowList, used);
        Layout::Rebuild(*EventRowList);
    }
    if (CardPackList && EventRowPrefab) {
        size_t used = 0;
        for (const std::string& pack : nvRivetMng::inst()->GetObjectArray("uie_cardPack").Keys()) {
            if (!pack.starts_with("capack")) continue;
            RowOf<TestMode_CardPack>(CardPackList, EventRowPrefab, used, pack).Set(this, pack, Money.Get());
        }
        HideRowsFrom(CardPackList, used);
        Layout::Rebuild(*CardPackList);
    }
}

void uiTestModeSetting::BuildPurchases() {
    if (!IAPDropDown) return;
    std::vector<std::string> options;
    for (const TableRow& row : TableRow::Read("inapp")) {
        const int price = row.Int("price");
        if (price < 1) continue;
        // The stand-in store sells every product under its table key.
        const std::string& product = row.Id;
        if (product.starts_with("xxx")) continue;
        m_dicIAPProduct[row.Id] = product;
        m_dicIAP[product] = row.Id;
        m_products.push_back(product);
        // Numbered, for the store's ids are no words of any language; the purchase's alert names the id.
        options.push_back(Format(nvLangMng::GetText("TEST_PRODUCT"), m_products.size(), Format("{0:n0}", price)));
    }
    IAPDropDown->SetOptions(std::move(options));
}

// ---- Opening and closing

void uiTestModeSetting::Open() {
    if (!Player::inst() || isVisible()) return;
    show();
    Player& player = *Player::inst();
    nvRivetMng::inst()->OnDownloadResult.Subscribe(
        this, [this](const std::string& code, const std::string& result) { OnDownloadResult(code, result); });
    if (FloorSilder) {
        FloorSilder->SetValueWithoutNotify(static_cast<float>(player.GetLevel()));
        m_fFloorAtOpen = FloorSilder->Value();
    }
    if (FloorLvRewardSilder) {
        FloorLvRewardSilder->SetValueWithoutNotify(static_cast<float>(player.GetFloorLevelReward()));
        m_fRewardAtOpen = FloorLvRewardSilder->Value();
    }
    OnSlideFloorLvReward(static_cast<float>(player.GetFloorLevelReward()));
    updateFloor();
    SetActiveIfAny(ChangeNameUI, false);
    RefreshCloudList();
    nvIAPMng::inst()->OnIAPPurchase.Subscribe(
        this, [this](const std::string& result, const std::string& product) { OnIAPPurchase(result, product); });
    StartRoutine(RefreshClock());
}

void uiTestModeSetting::Close() {
    if (!isVisible()) return;
    GamePopup::Close();
    nvRivetMng::inst()->OnDownloadResult.Unsubscribe(this);
    Player& player = *Player::inst();
    if (FloorSilder) {
        // Only a slider that was moved: one that could not show the level as it is changes nothing.
        const int level = static_cast<int>(FloorSilder->Value());
        if (FloorSilder->Value() != m_fFloorAtOpen && level != player.GetLevel()) {
            DevTools::SetLevel(level);
            player.Save(true);
            Main::Confirm(nvLangMng::GetText("TEST_CHANGED_RESTART"),
                          Owned(this, [this](const std::string& answer) { OnConfirmQuit(answer); }));
        }
    }
    if (FloorLvRewardSilder && FloorLvRewardSilder->Value() != m_fRewardAtOpen) {
        player.xShopLv_reward.SetInt(static_cast<int>(FloorLvRewardSilder->Value()));
    }
    nvIAPMng::inst()->OnIAPPurchase.Unsubscribe(this);
}

void uiTestModeSetting::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiTestModeSetting::OnBackKeyClicked() {
    if (ChangeNameUI && ChangeNameUI->ActiveSelf()) return ChangeNameUI->SetActive(false);
    OnClose();
}
