#include "game/shell/options/uiOption.h"

#include "engine/animation/Tween.h"
#include "engine/core/Format.h"
#include "engine/ui/Label.h"
#include "framework/online/ads/nvAdsMng.h"
#include "framework/online/purchases/nvCratelinkMng.h"
#include "framework/online/server/ServerPass.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/vibration/nvVibration.h"
#include "game/passes/btnSNSReward.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/town/uiLobby/uiLobby.h"
#include "platform/Device.h"
#include "platform/Platform.h"

REGISTER_COMPONENT(uiOption, GamePopup);

namespace {

constexpr float kSocialRewardTime = 2.5f;

std::string VersionLine() {
    const Device& device = Platform::Get<Device>();
    const char* platform = device.IsAndroid()  ? "Android"
                           : device.IsIPhone() ? "iOS"
                           : device.IsEditor() ? "Engine editor on Windows"
                                               : "";
    std::string version = Format(nvLangMng::GetText("OPTION_VERSION"), device.AppVersion());
    if (*platform) version += fmt::format(" · {}", platform);
    return version + "\n" + nvLangMng::GetText("OPTION_MAKERS");
}

/// Gives whether it is on now.
bool Flip(const nvEncrypt& option) {
    option.SetInt(option.AsInt() == 1 ? 0 : 1);
    Player::inst()->Save(false);
    return option.AsInt() == 1;
}

}  // namespace

void uiOption::Describe(Schema<uiOption>& schema) {
    schema.Field("MusicOffImage", &uiOption::MusicOffImage)
        .Field("SoundOffImage", &uiOption::SoundOffImage)
        .Field("VibrationOnImage", &uiOption::VibrationOnImage)
        .Field("VibrationOffImage", &uiOption::VibrationOffImage)
        .Field("PushOffImage", &uiOption::PushOffImage)
        .Field("VersionText", &uiOption::VersionText)
        .Field("GDPRButton", &uiOption::GDPRButton)
        .Field("CloudLoading", &uiOption::CloudLoading)
        .Field("CloudInfoText", &uiOption::CloudInfoText)
        .Field("CSIDText", &uiOption::CSIDText)
        .Field("XIDText", &uiOption::XIDText)
        .Optional("CSButton", &uiOption::CSButton)
        .Optional("DataMoveButton", &uiOption::DataMoveButton)
        .Optional("SNSGroup", &uiOption::SNSGroup)
        .Handler("OnClickMusic", &uiOption::OnClickMusic)
        .Handler("OnClickSound", &uiOption::OnClickSound)
        .Handler("OnClickVibration", &uiOption::OnClickVibration)
        .Handler("OnClickPushNotification", &uiOption::OnClickPushNotification)
        .Handler("OnClickGDPRReset", &uiOption::OnClickGDPRReset)
        .Handler("OnClickShare", &uiOption::OnClickShare)
        .Handler("OnClickCS", &uiOption::OnClickCS)
        .Handler("OnClickDataMove", &uiOption::OnClickDataMove)
        .Handler("OnClickMoreGame", &uiOption::OnClickMoreGame)
        .Handler("OnClickCloudStorage", &uiOption::OnClickCloudStorage)
        .Handler("onClickOpenUI", &uiOption::onClickOpenUI)
        .Handler("onClickButton", &uiOption::onClickButton);
}

void uiOption::onCreate() {
    VersionText->SetText(VersionLine());
    Money = GetComponentInChildren<MoneyPanel>(Inactive::Include);
    if (!SNSGroup) return;
    for (const Ref<btnSNSReward>& button : SNSGroup->GetComponentsInChildren<btnSNSReward>()) button->Check(this);
}

void uiOption::onOpen() {
    if (isVisible()) return;
    show();
    Breadcrumb("open");
    ShowSwitches();
    ShowAccount();
    CloudCancelStale();
    RefreshCloudInfo();
    SetActiveIfAny(Money, false);
    m_bSNSRewardRefresh = false;
    nvLangMng::inst()->OnChangeLanguage.Subscribe(this, &uiOption::RefreshCloudInfo);
    Main::OnForeGroundMode.Subscribe(this, &uiOption::OnForeGroundMode);
}

void uiOption::Close() {
    if (!isVisible()) return;
    Main::OnForeGroundMode.Unsubscribe(this);
    nvLangMng::inst()->OnChangeLanguage.Unsubscribe(this);
    GamePopup::Close();
    if (m_bSNSRewardRefresh) Main::LobbyUI()->CheckSNSRewardNew();
}

void uiOption::ShowSwitches() {
    Player& player = *Player::inst();
    MusicOffImage->SetActive(!GameSnd::IsMusic());
    SoundOffImage->SetActive(!GameSnd::IsSound());
    VibrationOnImage->SetActive(player.xOptVibration.AsInt() != 0);
    VibrationOffImage->SetActive(player.xOptVibration.AsInt() == 0);
    PushOffImage->SetActive(player.xOptPush.AsInt() == 0);
}

void uiOption::ShowAccount() {
    const int level = Player::inst()->GetLevel();
    GDPRButton->SetActive(nvRivetMng::inst()->IsEEAUser());
    SetActiveIfAny(CSButton, level >= Main::RvInt(Platform::Get<Device>().IsIPhone() ? "iOSCSCode" : "androidCSCode"));
    SetActiveIfAny(DataMoveButton, Main::RvBool("dataMove") && level >= Main::RvInt("dataMoveLv"));

    // Not the id itself, which with the install date would be enough to find: a tag that only the server's key gives,
    // and by which support finds the player.
    const std::string id = Player::inst()->GetID();
    ServerPass::WithKey(this, id, [this, id](const ServerPass::Signer&) {
        const std::string tag = ServerPass::SupportTag(id);
        if (CSIDText && !tag.empty()) CSIDText->SetText(Format(nvLangMng::GetText("OPTION_CSID"), tag));
    });
    XIDText->SetActive(nvCratelinkMng::inst()->IsXID());
    XIDText->SetText(Format(nvLangMng::GetText("OPTION_XID"), nvCratelinkMng::inst()->GetDisplayID()));
}

void uiOption::OnClickMusic() {
    GameSnd::Play("click");
    GameSnd::SetMusic(!GameSnd::IsMusic());
    GameSnd::IsMusic() ? GameSnd::ResumeMusic() : GameSnd::PauseMusic();
    ShowSwitches();
}

void uiOption::OnClickSound() {
    GameSnd::Play("click");
    GameSnd::SetSound(!GameSnd::IsSound());
    ShowSwitches();
}

void uiOption::OnClickVibration() {
    GameSnd::Play("click");
    nvVibration::SetEnable(Flip(Player::inst()->xOptVibration));
    nvVibration::Vibrate(100);
    ShowSwitches();
}

void uiOption::OnClickPushNotification() {
    GameSnd::Play("click");
    Flip(Player::inst()->xOptPush);
    ShowSwitches();
}

void uiOption::OnClickGDPRReset() {
    GameSnd::Play("click");
    nvRivetMng::inst()->ResetGDPR();
    nvAdsMng::inst()->ResetGDPR();
    GDPRButton->SetActive(false);
}

void uiOption::OnClickShare() {
    OnClose();
    Main::OpenShareUI(false);
}

void uiOption::OnClickCS() {
    Close();
    Main::OpenUI("CS");
}

void uiOption::OnClickDataMove() {
    Close();
    Main::OpenUI("DataMove");
}

void uiOption::OnClickMoreGame() {
    GameSnd::Play("click");
    Main::MoreGame();
}

void uiOption::onClickOpenUI(const std::string& screen) {
    Main::OpenUI(screen);
}

void uiOption::onClickButton(const std::string& name) {
    GameSnd::Play("click");
    Main::onAction(name);
}

void uiOption::RewardSNS(btnSNSReward* button) {
    m_cBtnSNSReward = button;
}

void uiOption::OnForeGroundMode() {
    if (!m_cBtnSNSReward || !Money) return;
    Money->SetActive(true);
    Main::LockScreen();
    Tween::DelayedCall(this, kSocialRewardTime, [this] {
        Main::UnLockScreen();
        Money->SetActive(false);
    }).SetUnscaled();
    std::exchange(m_cBtnSNSReward, nullptr)->SetReward(Money);
    m_bSNSRewardRefresh = true;
}
