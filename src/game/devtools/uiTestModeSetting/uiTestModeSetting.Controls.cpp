#include <fmt/format.h>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/chat/AIChatManager.h"
#include "game/devtools/DevTools.h"
#include "game/devtools/uiTestModeSetting/uiTestModeSetting.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyCookie.h"
#include "game/player/money/MoneyDiamond.h"
#include "game/player/money/MoneyEnergy.h"
#include "game/player/money/MoneyGold.h"
#include "game/player/money/MoneyPanel.h"
#include "game/player/money/MoneyStar.h"
#include "game/shell/Main/Main.h"
#include "game/shops/packages/uiPackageEtc.h"

namespace {

constexpr int64_t kHalfDay = 43200, kDay = 86400, kFiveDays = 432000;

std::string Text(std::string_view key) {
    return nvLangMng::GetText(key);
}

void ReopenBoard() {
    if (const auto board = Main::MergeUI()) board->Close();
    Main::OpenUI("Merge", false);
}

void CloseBoardOpenLobby() {
    if (const auto board = Main::MergeUI()) board->Close();
    Main::OpenUI("Lobby", false);
}

}  // namespace

Vec2 uiTestModeSetting::PressedPosition() const {
    return Input::PointerWorldPosition();
}

// ---- Currencies, granted as play grants them, flying in from the pressed button

void uiTestModeSetting::OnClickChargeDiamond(int n) {
    if (Money && Money->Diamond) Money->Diamond->Add(PressedPosition(), n);
}

void uiTestModeSetting::OnClickChargeGold(int n) {
    if (Money && Money->Gold) Money->Gold->Add(PressedPosition(), n);
}

void uiTestModeSetting::OnClickChargeEnegry(int n) {
    if (Money && Money->Energy) Money->Energy->Add(PressedPosition(), n);
}

void uiTestModeSetting::OnClickChargeStar(int n) {
    if (Star) Star->Add(PressedPosition(), n);
}

void uiTestModeSetting::OnClickChargeCookie(int n) {
    if (Cookie) Cookie->Add(PressedPosition(), n);
}

// ---- Screens

void uiTestModeSetting::OnClickOpenUI(const std::string& name) {
    Main::OpenUI(name);
}

void uiTestModeSetting::OnClickOpenUI2(const std::string& name) {
    Close();
    Main::OpenUI(name);
}

// ---- Data resets

void uiTestModeSetting::AskReset(const std::string& what, std::function<void()> change, bool restart) {
    const std::string label = Text(what);
    Main::Confirm(Format(Text(restart ? "TEST_RESET_ASK_RESTART" : "TEST_RESET_ASK"), label),
                  Owned(this, [this, label, change](const std::string& answer) {
                      if (answer != "OK") return;
                      showChangedExit();
                      change();
                      Main::Alert(Format(Text("TEST_RESET_DONE"), label));
                  }));
}

void uiTestModeSetting::OnClickDataInit(int kind) {
    nvEncryptDB* store = Player::DB2;
    const auto remove = [store](std::initializer_list<const char*> keys) {
        for (const char* key : keys) store->Remove(key);
    };
    switch (kind) {
        case 0:
            return AskReset(
                "TEST_RESET_ALL",
                [] {
                    Preferences::DeleteAll();
                    Preferences::Save();
                    // What is in memory must not bring the wiped data back before the restart.
                    nvEncryptDBMng::HoldUntilRestart();
                },
                true);
        case 2:
            return AskReset(
                "TEST_RESET_TOWN", [remove] { remove({"ShopLv_floor", "ShopLv_exp", "ShopLv_step", "ShopLv_deco"}); },
                true);
        case 3:
            return AskReset("TEST_RESET_ORDERS", [remove] { remove({"Quest_lv", "Quest_step", "Quest_clear"}); }, true);
        case 4:
            return AskReset("TEST_RESET_ROULETTE", [remove] { remove({"Roul_Cnt", "Roul_Day", "Roul_Date"}); }, true);
        default: return;
    }
}

void uiTestModeSetting::FeatureReset(const std::string& what, std::function<void()> change) {
    Main::Alert(Format(Text("TEST_RESET_DONE"), Text(what)), Owned(this, [change](const std::string&) { change(); }));
}

void uiTestModeSetting::OnClickInitData(const std::string& kind) {
    Player& player = *Player::inst();
    if (kind == "scapsule") {
        return FeatureReset("TEST_RESET_CAPSULE", [this, &player] {
            player.xSupriseCapsule->RemoveAll();
            Close();
            ReopenBoard();
        });
    }
    if (kind == "aichat") {
        return FeatureReset("TEST_RESET_CHAT", [this] {
            if (const auto chat = AIChatManager::Find()) chat->ClearAllChatHistory();
            Close();
        });
    }
    if (kind == "cooltimezero") {
        return FeatureReset("TEST_RESET_COOLTIME", [this, &player] {
            player.xCooltimeZero->RemoveAll();
            Close();
            ReopenBoard();
        });
    }
    if (kind == "beginner") {
        return FeatureReset("TEST_RESET_BEGINNER", [this, &player] {
            Player::DB2->GetNewDictionary("BPass_beginner")->RemoveAll();
            player.PassReward_Clear("beginner", 100);
            player.PassReward_Clear("beginner_ad", 100);
            Close();
            CloseBoardOpenLobby();
        });
    }
}

void uiTestModeSetting::OnClickDanceTimeInit() {
    FeatureReset("TEST_RESET_DANCE", [this] {
        Player::inst()->xDanceTime->RemoveAll();
        Close();
        ReopenBoard();
    });
}

void uiTestModeSetting::OnClickDailyQuestInit() {
    Main::Alert(Format(Text("TEST_RESET_DONE"), Text("TEST_RESET_DAILY")));
    Player::inst()->xQDaily->RemoveAll();
}

namespace {

void StartBank(nvEncryptDictionary& bank, const std::string& step) {
    if (const auto board = Main::MergeUI()) board->Close();
    const int64_t now = nvDateTime::GetUnixTimeStamp();
    bank.RemoveAll();
    bank.Update("Timer", now + kHalfDay);
    bank.Update("ETimer", now + kFiveDays);
    bank.Update("Step", Strings::ToInt(step) - 1);
    Main::OpenUI("Merge", false);
}

}  // namespace

void uiTestModeSetting::OnClickPigBank(const std::string& step) {
    Close();
    StartBank(*Player::inst()->xPigBank, step);
}

void uiTestModeSetting::OnClickCopyBank(const std::string& step) {
    Close();
    StartBank(*Player::inst()->xCopyBank, step);
}

void uiTestModeSetting::OnClickBiggerPrize(const std::string& id) {
    nvEncryptDictionary& tiers = *Player::DB2->GetNewDictionary("Pkg_" + id);
    tiers.RemoveAll();
    tiers.Update("State", 1);
    tiers.Update("Timer", nvDateTime::GetUnixTimeStamp() + kDay);
    const std::string base = Strings::TrimEnd(id, "0123456789");
    for (int tier = 1; tier <= 3; ++tier) Player::inst()->CShop_Reset(base + std::to_string(tier));
    Close();
    CloseBoardOpenLobby();
}

void uiTestModeSetting::OnClickOpenPackageEtc(const std::string& id) {
    if (const auto popup = Main::PackageEtcUI()) popup->Open(id, nvDateTime::GetUnixTimeStamp() + kDay);
}

void uiTestModeSetting::OnClickEndCollectEvent() {
    GameSnd::Play("click");
    Player& player = *Player::inst();
    if (player.CEvt_state.AsInt() != 129) return Main::Alert("#TEST_NO_COLLECT");
    Close();
    player.CEvt_edate.SetLong(nvDateTime::GetUnixTimeStamp() - 1);
    if (const auto board = Main::MergeUI(); board && board->isVisible()) board->CheckCollectEventStart();
}

void uiTestModeSetting::OnClickEndCollectEvent2() {
    GameSnd::Play("click");
    Player& player = *Player::inst();
    if (player.CEvt2_state.AsInt() != 129) return Main::Alert("#TEST_NO_COLLECT");
    Close();
    player.CEvt2_edate.SetLong(nvDateTime::GetUnixTimeStamp() - 1);
    if (const auto board = Main::MergeUI(); board && board->isVisible()) board->CheckCollectEvent2Start();
}

void uiTestModeSetting::OnToggleUIETestMode(bool on) {
    if (nvUIEventCenter* centre = nvUIEventCenter::inst()) centre->IsDeviceTestMode = on;
}

// ---- Fresh downloads, which take effect at the next start

void uiTestModeSetting::StartDownload(void (*download)()) {
    Main::StartLoading(0.85f, 10);
    download();
}

void uiTestModeSetting::OnClickDownloadSetting() {
    StartDownload([] { nvRivetMng::inst()->DownloadUConfig(); });
}

void uiTestModeSetting::OnClickDownloadArray() {
    StartDownload([] { nvRivetMng::inst()->DownloadArray(); });
}

void uiTestModeSetting::OnClickDownloadRate() {
    StartDownload([] { nvRivetMng::inst()->DownloadProbability(); });
}

void uiTestModeSetting::OnDownloadResult(const std::string& code, const std::string& result) {
    Main::StopLoading();
    if (result == "FAIL") return Main::Alert("#TEST_DOWNLOAD_FAILED");
    const std::string label = code == "UConfig"       ? Text("TEST_DOWNLOAD_SETTINGS")
                              : code == "Array"       ? Text("TEST_DOWNLOAD_TABLES")
                              : code == "Probability" ? Text("TEST_DOWNLOAD_ODDS")
                                                      : code;
    Main::Confirm(Format(Text("TEST_DOWNLOAD_DONE"), label),
                  Owned(this, [this](const std::string& answer) { OnConfirmQuit(answer); }));
}

void uiTestModeSetting::OnClickDownloadLanguage() {
    SetActiveIfAny(LanguageDisableImage, true);
    nvLangMng::inst()->RefreshLanguage(Owned(this, [this](const std::string& result) {
        if (!isVisible()) return;
        SetActiveIfAny(LanguageDisableImage, false);
        if (!LanguageButton) return;
        if (result == "ok") {
            Tween::Scale(LanguageButton, 1.2f, 0.4f).SetEase(Ease::InOutBack).SetLoops(2, LoopType::Yoyo);
        } else {
            GameSnd::Play("pingpong");
            Tween::ShakePosition(LanguageButton, {5, 5}, 0.7f, 20, 0);
        }
    }));
}

// ---- The town's level, which takes effect at the next start

void uiTestModeSetting::OnSlideFloor(float value) {
    if (FloorText) FloorText->SetText(std::to_string(static_cast<int>(value)));
    updateFloor();
}

void uiTestModeSetting::updateFloor() {
    if (!FloorSilder || !FloorLvText) return;
    const int level = static_cast<int>(FloorSilder->Value());
    FloorLvText->SetText(Format(Text("TEST_TOWN_LEVEL"), level));
}

void uiTestModeSetting::OnSlideFloorLvReward(float value) {
    if (FloorLvRewardText) FloorLvRewardText->SetText(Format(Text("TEST_TOWN_REWARD"), static_cast<int>(value)));
}

// ---- A store purchase, which grants nothing here

void uiTestModeSetting::OnClickIAPTest() {
    if (!IAPDropDown || m_products.empty()) return;
    const std::string& product =
        m_products[std::clamp(IAPDropDown->Value(), 0, static_cast<int>(m_products.size()) - 1)];
    GameSnd::Play("click");
    Main::StartLoading(0.85f, 10);
    m_bStartPurchase = true;
    if (const auto found = m_dicIAP.find(product); found != m_dicIAP.end()) nvIAPMng::inst()->Purchase(found->second);
}

void uiTestModeSetting::OnIAPPurchase(const std::string& result, const std::string& product) {
    if (!isVisible() || !m_bStartPurchase) return;
    Main::StopLoading();
    m_bStartPurchase = false;
    if (result != "OK") return;
    Player::inst()->InAppBuy_Pop(product);
    const auto id = m_dicIAPProduct.find(product);
    Main::Alert(Format(Text("TEST_PURCHASE_DONE"), id == m_dicIAPProduct.end() ? product : id->second));
}

// ---- Restarting

void uiTestModeSetting::showChangedExit() {
    SetActiveIfAny(ExitPanel, true);
}

void uiTestModeSetting::OnClickExit() {
    GameSnd::Play("click");
    OnConfirmQuit("OK");
}

void uiTestModeSetting::OnConfirmQuit(const std::string& result) {
    showChangedExit();
    if (result != "OK") return;
    nvEncryptDBMng::Save();
    Main::Restart();
}
