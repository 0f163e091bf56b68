#pragma once

#include <functional>
#include <string>

#include "engine/core/OrderedMap.h"
#include "framework/foundation/cells/nvEncrypt.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/nvSingleton.h"

/// The client of the member server: profile updates, friend invitations and their rewards. It also keeps the sums of
/// the invite counters, which live in the player's dictionary "Invite". Each request is one attempt; its callback gets
/// the trimmed reply, or an empty text when the request failed.
class nvMemberMng : public nvSingleton<nvMemberMng> {
public:
    using Fields = OrderedMap<std::string, std::string>;
    using Callback = std::function<void(const std::string& reply)>;

    void Set(nvEncryptDictionaryPtr invites, nvEncrypt playerId = {});
    void SetID(nvEncrypt playerId) { m_xUID = std::move(playerId); }
    std::string GetID() const { return m_xUID.AsString(); }

    /// This player's own invite index at the server; 0 before it registered as an inviter.
    int Invite_GetIdx() const { return Read("idx"); }
    /// Friends who reached the finish level and whose reward is not claimed yet.
    int Invite_GetRewardableNum() const;
    /// The welcome rewards of an invited player that are not claimed yet.
    int Invite_Recv_GetRewardableNum() const;
    bool Invite_IsAllRewarded() const { return Invite_GetRewardableNum() + Invite_Recv_GetRewardableNum() < 1; }

    /// Sends the act with "appid", "uid" and "act" after the caller's fields.
    void Query(const std::string& act, const std::string& userId, Fields fields, Callback onReply);
    /// Sends the caller's fields packed into the one field "fields".
    void Update2(const std::string& act, const std::string& userId, const Fields& fields, Callback onReply);

    /// Asks how many invited friends finished; the answer raises `OnRecvInviteReward`.
    void Invite_GetRewardNumServer();
    /// Reports this invited player's level; a test number of 1 or more is sent also after a final answer.
    void Invite_Finish(int level, int test);
    /// Reconciles the reply of an "update" with the inviter kept here.
    void Invite_Check(const std::string& reply);

    /// The expected signatures, which the server computes alike.
    static std::string RewardKey(const std::string& userId, const std::string& idx, const std::string& rewarded);
    static std::string RewardReplyKey(const std::string& userId, const std::string& idx, const std::string& reward);
    static std::string FinishKey(const std::string& userId, const std::string& level, const std::string& invite,
                                 const std::string& test);

    Event<> OnRecvInviteReward, OnChangeInviteReward;

    /// The address used; empty sends nothing.
    std::string m_sServerURL;

protected:
    void OnSingletonAwake() override;

private:
    int Read(std::string_view key) const { return m_xInvite ? m_xInvite->GetInt(key) : 0; }
    void OnRecvInviteGetRewardNum(const std::string& reply);
    void OnRecvInviteFinish(const std::string& reply);

    std::string AppID;
    nvEncryptDictionaryPtr m_xInvite;
    nvEncrypt m_xUID;
};
