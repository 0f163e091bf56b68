#include "engine/io/Preferences.h"
#include "framework/foundation/cloud/nvCloud.h"
#include "framework/foundation/codecs/nvBaseN.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/DeviceIdentity.h"
#include "framework/online/marketing/nvAFlyerMng.h"
#include "framework/online/marketing/nvFBaseMessageingMng.h"
#include "framework/online/nvLocalNotiMng.h"
#include "framework/online/purchases/nvCratelinkMng.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/language/nvLangMng.h"
#include "game/account/nvMemberMng.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.State.h"

namespace {

constexpr const char* kRefreshDue = "MUTimer";

void setUpdateMemberTimer() {
    Player::DB2->SetLong(kRefreshDue, nvDateTime::GetUnixTimeStamp(Main::RvInt("memberServerHour", 1) * int64_t{3600}));
}

void OnRecvInviteResult(const std::string& reply) {
    nvMemberMng::GetOrCreate()->Invite_Check(reply);
}

void OnChangeToken(const std::string& token) {
    Player::inst()->MemSvr_Update({{"fbToken", token}}, OnRecvInviteResult);
}

void OnMessageReceived(const std::string& action, const Main::LogFields& data) {
    if (action != "invite_finish" || !data.Contains("Title")) return;
    nvMemberMng::GetOrCreate()->Invite_GetRewardNumServer();
    nvLocalNotiMng::inst()->SendPush("CH1", data.Get("Title"), data.Get("Body"), "small_icon", "large_invite_finish",
                                     nvDateTime::Now());
}

/// The inviter whom the install campaign named; 0 for none, or for a code that is not one.
int InstallInviter() {
    try {
        return nvBaseRnd62::ToInt(Preferences::GetString("Invite"));
    } catch (const std::invalid_argument&) {
        return 0;
    }
}

std::string AdvertsWatched() {
    return std::to_string(Preferences::GetInt("RewardAdCnt"));
}

Main::LogFields StartFields(Player& player) {
    nvEncryptDB* store = Player::DB2;
    Main::LogFields fields{{"state", "S"},
                           {"geo", nvRivetMng::inst()->GetGEO()},
                           {"os", DeviceIdentity::PlatformLetter()},
                           {"lang", nvLangMng::inst()->GetCurrentLanguage()},
                           {"ver", DeviceIdentity::AppVersion()},
                           {"i3", std::to_string(store->GetInt("Inven_max"))},
                           {"i7", std::to_string(store->GetInt("Sort_dia"))},
                           {"s1", player.xQuest_id.AsString()},
                           {"ad", AdvertsWatched()},
                           {"udate", nvDateTime::GetDate()},
                           {"playCnt", std::to_string(store->AddInt("Play_cnt", Main::Num1()))}};
    if (player.GetLevel() <= 2 && Preferences::HasKey("Invite")) {
        fields["iv"] = std::to_string(InstallInviter());
        player.xInvite->Update("invite", InstallInviter());
    }
    if (const Ref<nvCloud> cloud = nvCloud::inst(); cloud && cloud->IsLogin()) {
        fields["aID"] = cloud->ID();
        fields["aName"] = cloud->Name();
    }
    if (const std::string token = nvFBaseMessageingMng::inst()->GetToken(); !token.empty()) fields["fbToken"] = token;
    if (store->GetInt("InApp_buy") > 0) {
        fields["iap"] = store->GetString("InApp_buy");
        fields["iapSum"] = store->GetString("InApp_sum");
    }
    return fields;
}

}  // namespace

void Main::State::SendStartReport() {
    Player& player = *Player::inst();
    nvFBaseMessageingMng& push = *nvFBaseMessageingMng::inst();
    push.OnMessageReceived.Subscribe(this, &OnMessageReceived);
    nvMemberMng::GetOrCreate()->Set(player.xInvite, player.xUID);
    push.Init();

    nvAFlyerMng::inst()->GetInvite();
    nvAFlyerMng::inst()->OnOneLink.Subscribe(this, [](const Json& parameters) {
        if (parameters["host"].AsString() == "cratelink") nvCratelinkMng::inst()->CheckSKUList();
    });

    player.MemSvr_Update(StartFields(player), OnRecvInviteResult);
    setUpdateMemberTimer();
    push.OnChangeToken.Subscribe(this, &OnChangeToken);
}

void Main::CheckUpdateMemberInfo() {
    const Ref<Player> player = Player::inst();
    if (!player || !nvDateTime::IsExpired(player->DB2->GetLong(kRefreshDue))) return;
    player->MemSvr_Update({{"ad", AdvertsWatched()}}, nullptr);
    setUpdateMemberTimer();
}

void Main::CheckInstallInvite() {
    Player& player = *Player::inst();
    const int inviter = InstallInviter();
    if (player.GetLevel() >= RvIntCfg("Share2Lv", 5) || inviter < 1) return;
    player.xInvite->Update("invite", inviter);
    player.MemSvr_Update({{"iv", std::to_string(inviter)}}, OnRecvInviteResult);
    StageLog("etc1");
}

void Main::SetLocalPush() {
    Self().reminders.SetLocalPush();
}
