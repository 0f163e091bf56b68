#include "game/account/nvMemberMng.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/io/Http.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "engine/io/Wire.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/online/nvNetwork.h"
#include "framework/online/server/ServerPass.h"
#include "framework/online/server/nvRivetMng.h"

REGISTER_COMPONENT(nvMemberMng, Component);

namespace {

constexpr int kTimeOutSeconds = 30;

/// The answers to a progress report after which there is nothing more to report.
bool IsFinalFinishAnswer(const std::string& reply) {
    static constexpr std::string_view kFinal[] = {"nomem", "nomem_iv", "my", "nomatch", "already", "finish"};
    return std::ranges::find(kFinal, reply) != std::end(kFinal);
}

}  // namespace

void nvMemberMng::OnSingletonAwake() {
    m_sServerURL = Wire::Address("member");
    AppID = Settings::GetString("server.appId");
}

void nvMemberMng::Set(nvEncryptDictionaryPtr invites, nvEncrypt playerId) {
    m_xInvite = std::move(invites);
    if (!playerId.IsNull()) m_xUID = std::move(playerId);
}

int nvMemberMng::Invite_GetRewardableNum() const {
    return std::max(0, Read("reward") - Read("rewarded"));
}

int nvMemberMng::Invite_Recv_GetRewardableNum() const {
    return std::max(0, Read("invite_reciever_reward") - Read("invite_reciever_rewarded"));
}

void nvMemberMng::Query(const std::string& act, const std::string& userId, Fields fields, Callback onReply) {
    if (m_sServerURL.empty()) return;
    fields.Set("appid", AppID);
    fields.Set("uid", userId);
    fields.Set("act", act);
    // Every act names the player, so each is signed with the player's own key.
    ServerPass::WithKey(this, userId, [this, fields, onReply](const ServerPass::Signer& sign) mutable {
        sign(fields);
        const std::string url = m_sServerURL + "?q=" + nvRivetMng::DictionaryToBase64Encrypt(fields);
        Http::Send(HttpRequest::Get(url, kTimeOutSeconds), this, [onReply](const HttpResponse& response) {
            if (onReply) onReply(std::string(Strings::Trim(ReplyOf(response).value_or(""))));
        });
    });
}

void nvMemberMng::Update2(const std::string& act, const std::string& userId, const Fields& fields, Callback onReply) {
    Query(act, userId, {{"fields", nvBase64::Encode(Wire::Join(Wire::Escaped(fields)))}}, std::move(onReply));
}

std::string nvMemberMng::RewardKey(const std::string& userId, const std::string& idx, const std::string& rewarded) {
    return Wire::Sign("inviteReward", {{"uid", userId}, {"idx", idx}, {"rewarded", rewarded}});
}

std::string nvMemberMng::RewardReplyKey(const std::string& userId, const std::string& idx, const std::string& reward) {
    return Wire::Sign("inviteRewardReply", {{"uid", userId}, {"idx", idx}, {"reward", reward}});
}

std::string nvMemberMng::FinishKey(const std::string& userId, const std::string& level, const std::string& invite,
                                   const std::string& test) {
    return Wire::Sign("inviteFinish", {{"uid", userId}, {"lv", level}, {"invite", invite}, {"test", test}});
}

void nvMemberMng::Invite_GetRewardNumServer() {
    const int idx = Invite_GetIdx();
    if (idx < 1) return;
    const std::string user = GetID(), index = std::to_string(idx);
    const std::string rewarded = m_xInvite->GetString("rewarded");
    Query("inviteReward", user, {{"idx", index}, {"rewarded", rewarded}, {"pkey", RewardKey(user, index, rewarded)}},
          [this](const std::string& reply) { OnRecvInviteGetRewardNum(reply); });
}

void nvMemberMng::OnRecvInviteGetRewardNum(const std::string& reply) {
    if (reply.empty() || reply == "error" || reply == "nomem" || reply == "noidx" || reply == "pkey") return;
    const Json answer = Json::Parse(nvBase64::DecodeCrypt(reply));
    if (!answer.IsObject() || !answer.Has("reward") || !m_xInvite) return;
    const int64_t reward = answer["reward"].AsLong();
    const std::string expected = RewardReplyKey(GetID(), std::to_string(Invite_GetIdx()), std::to_string(reward));
    if (answer["pkey"].AsString() != expected) return;
    m_xInvite->Update("reward", reward);
    OnRecvInviteReward.Raise();
}

void nvMemberMng::Invite_Finish(int level, int test) {
    const int invite = Read("invite");
    if (invite < 1 || (test < 1 && Read("finish") > 0)) return;
    const std::string user = GetID(), lv = std::to_string(level), inviter = std::to_string(invite),
                      number = std::to_string(test);
    Query("inviteFinish", user,
          {{"action", "invite_finish"},
           {"lv", lv},
           {"invite", inviter},
           {"test", number},
           {"pkey", FinishKey(user, lv, inviter, number)}},
          [this](const std::string& reply) { OnRecvInviteFinish(reply); });
}

void nvMemberMng::OnRecvInviteFinish(const std::string& reply) {
    if (IsFinalFinishAnswer(reply) && m_xInvite) m_xInvite->Update("finish", 1);
}

void nvMemberMng::Invite_Check(const std::string& reply) {
    Invite_GetRewardNumServer();
    if (reply.empty() || !m_xInvite) return;
    const Json answer = Json::Parse(nvBase64::DecodeCrypt(reply));
    if (!answer.IsObject() || !answer.Has("invite")) return;
    const int64_t answered = answer["invite"].AsLong();
    if (answered < 1) return;
    if (const int local = Read("invite"); local != answered) {
        m_xInvite->RemoveItem("invite");
        nvRivetMng::inst()->SendLog("@친구", fmt::format("C:{0}, S:{1}", local, answered));
    }
    Preferences::DeleteKey("Invite");
}
