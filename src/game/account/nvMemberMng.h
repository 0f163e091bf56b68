#pragma once

#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/nvSingleton.h"

/// The client of the member server. Friend invitations are not there yet, so their operations do nothing.
class nvMemberMng : public nvSingleton<nvMemberMng> {
public:
    void Set(nvEncryptDictionaryPtr invites, nvEncrypt playerId) {}
    void Update2(const std::string& action, const std::string& playerId,
                 const OrderedMap<std::string, std::string>& fields, std::function<void(const std::string&)> onReply) {}
    void Invite_Check(const std::string& reply) {}
    void Invite_GetRewardNumServer() {}
    void Invite_Finish(int level, int test) {}
    int Invite_GetIdx() const { return 0; }
    int Invite_GetRewardableNum() const { return 0; }

    Event<> OnRecvInviteReward, OnChangeInviteReward;
};
