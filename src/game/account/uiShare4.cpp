#include "game/account/uiShare4.h"

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Clipboard.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/foundation/codecs/nvBaseN.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/account/nvMemberMng.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/tables/TableRow.h"

REGISTER_COMPONENT(uiShare4, GamePopup);

namespace {

constexpr float kClaimLock = 2.5f;

}  // namespace

void uiShare4::Describe(Schema<uiShare4>& schema) {
    schema.Field("RewardableGroup", &uiShare4::RewardableGroup)
        .Field("RewardableNumText", &uiShare4::RewardableNumText)
        .Field("HelpRewardGroup", &uiShare4::HelpRewardGroup)
        .Field("Loading", &uiShare4::Loading)
        .Field("Money", &uiShare4::Money)
        .Optional("RewardList", &uiShare4::RewardList)
        .Optional("RewardPrefab", &uiShare4::RewardPrefab)
        .Optional("AboutText", &uiShare4::AboutText)
        .Handler("OnClickReward", &uiShare4::OnClickReward)
        .Handler("OnClickShare", &uiShare4::OnClickShare)
        .Handler("OnClickTest", &uiShare4::OnClickTest)
        .Handler("OnClickCloseHelp", &uiShare4::OnClickCloseHelp);
}

std::string uiShare4::InviteLink(int inviteIndex) {
    return Main::RvStringCfg("InviteLink") + nvBaseRnd62::ToString(inviteIndex);
}

void uiShare4::onCreate() {
    Init();
    refreshRewardableNum();
}

void uiShare4::Init() {
    if (std::exchange(isInit, true)) return;
    xInvite = Player::inst()->xInvite;
    for (const TableRow& row : TableRow::Read("friend_invite")) {
        if (row.Id == "default3") listReward = row.Items("reward");
    }
    if (RewardList && RewardPrefab) {
        RewardPrefab->SetActive(false);
        for (const nvItemPtr& item : listReward) {
            if (!item) continue;
            const Ref<Node> slot = RewardPrefab->Clone(RewardList);
            slot->SetActive(true);
            if (const Ref<Node> picture = slot->FindDeep("icon")) {
                if (const Ref<Image> icon = picture->GetComponent<Image>())
                    icon->SetSprite(Main::GetSprite(item->xID.AsString()));
            }
            if (const Ref<Label> count = slot->GetComponentInChildren<Label>())
                count->SetText(item->xNum.AsInt() > 1 ? Format("x{0:n0}", item->xNum.AsInt()) : "");
        }
    }
    if (AboutText) AboutText->SetText(Format(nvLangMng::GetText("SHARE_ABOUT"), Main::RvIntCfg("Share2Lv", 5)));
    nvMemberMng::GetOrCreate()->OnRecvInviteReward.Subscribe(this, [this] { refreshRewardableNum(); });
}

void uiShare4::onOpen() {
    if (!Main::CheckNetwork()) return;
    if (!isVisible()) show();
    HelpRewardGroup->SetActive(false);
    refreshRewardableNum();
}

void uiShare4::OnBackKeyClicked() {
    if (HelpRewardGroup->ActiveSelf()) return OnClickCloseHelp();
    OnClose();
}

void uiShare4::refreshRewardableNum() {
    const Ref<nvMemberMng> members = nvMemberMng::inst();
    const int claimable = members ? members->Invite_GetRewardableNum() + members->Invite_Recv_GetRewardableNum() : 0;
    RewardableGroup->SetActive(claimable > 0);
    RewardableNumText->SetText(std::to_string(claimable));
}

void uiShare4::OpenHelp() {
    HelpRewardGroup->SetActive(true);
}

void uiShare4::OnClickCloseHelp() {
    GameSnd::Play("click");
    HelpRewardGroup->SetActive(false);
}

void uiShare4::OnClickReward() {
    GameSnd::Play("click");
    nvMemberMng& members = *nvMemberMng::GetOrCreate();
    if (members.Invite_IsAllRewarded()) return OpenHelp();
    std::string log;
    // The reward and the claim that pays it change the save together, so a kill keeps both or neither.
    rewardDiamond(log);
    const bool invited = members.Invite_Recv_GetRewardableNum() > 0;
    xInvite->Add(invited ? "invite_reciever_rewarded" : "rewarded", Main::Num1());
    Player& player = *Player::inst();
    player.Save(false);
    refreshRewardableNum();
    members.OnChangeInviteReward.Raise();
    Main::StageLog("etc3");
    player.ShareReward_log(log, invited);
}

void uiShare4::rewardDiamond(std::string& log) {
    const Vec2 from = GetNode()->Position();
    for (const nvItemPtr& item : listReward) {
        if (!item) continue;
        Money->Add(item, from);
        log += Format("{0}:{1},", item->xID.AsString(), item->xNum.AsInt());
    }
    SetLoadingAfterReward();
}

void uiShare4::SetLoadingAfterReward() {
    Loading->SetActive(true);
    Main::LockScreen();
    Invoke("UnSetLoadingAfterReward", kClaimLock, [this] { UnSetLoadingAfterReward(); });
}

void uiShare4::UnSetLoadingAfterReward() {
    Loading->SetActive(false);
    Main::UnLockScreen();
}

void uiShare4::OnClickShare() {
    GameSnd::Play("click");
    Main::StartLoading(0.85f, 10);
    const Player& player = *Player::inst();
    nvMemberMng::GetOrCreate()->Query("invite", player.GetID(), {},
                                      Owned(this, [this](const std::string& reply) { OnRecvInvite(reply); }));
}

void uiShare4::OnRecvInvite(const std::string& reply) {
    Main::StopLoading();
    if (!reply.empty() && reply != "noid") {
        const Json answer = Json::Parse(nvBase64::DecodeCrypt(reply));
        if (answer.IsObject() && answer["result"].AsString() == "ok" && answer["invite"].AsInt() > 0) {
            m_nIntiveIdx = answer["invite"].AsInt();
            xInvite->Update("idx", m_nIntiveIdx);
            return shareOk();
        }
    }
    checkShare();
}

void uiShare4::checkShare() {
    m_nIntiveIdx = xInvite->GetInt("idx");
    if (m_nIntiveIdx < 1) return Log::Warning("[uiShare4] no invite index to share");
    shareOk();
}

void uiShare4::shareOk() {
    Main::OnClickBackground();
    const std::string link = InviteLink(m_nIntiveIdx);
    // This desktop has no share sheet: the message and the link go to the clipboard, to be pasted anywhere.
    Clipboard::SetText(nvLangMng::GetText("SHARE_CONTENT") + "\n" + link);
    Main::EventLog("Share2");
    OnClose();
    Main::Alert("#SHARE_COPIED");
}

void uiShare4::OnClickTest() {
    if (!Main::IsTestMode()) return;
    Player& player = *Player::inst();
    nvMemberMng::GetOrCreate()->Invite_Finish(player.GetLevel(), Random::Range(100, 1001));
    if (xInvite->GetInt("reward") < xInvite->GetInt("rewarded")) xInvite->Update("reward", xInvite->GetInt("rewarded"));
    xInvite->Add("reward", Main::Num1());
    refreshRewardableNum();
}
