#include "framework/online/server/CodeDesk.h"

#include <algorithm>

#include "engine/io/Wire.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/online/DeviceIdentity.h"
#include "framework/online/server/ServerPass.h"

namespace {

constexpr int kSupportMark = 1, kCouponMark = 934;

/// 0, 10, 20, 50, 80, 130... seconds.
int64_t BackOff(int64_t refusals) {
    const int64_t square = refusals * refusals;
    return 10 * (square - square / 2);
}

}  // namespace

CodeDesk::CodeDesk(nvRivetMng& client, Kind kind, nvEncryptDB& store)
    : m_client(client),
      m_forCoupons(kind == Kind::Coupon),
      m_store(&store),
      m_state(store.GetNewDictionary(m_forCoupons ? "CPN_" : "CS_")) {}

std::string CodeDesk::KeyOf(const std::string& category, const std::string& name) const {
    return m_forCoupons ? category + "_" + name : name;
}

int64_t CodeDesk::BlockedUntil(const std::string& category) const {
    return m_state->GetLong(KeyOf(category, "dtimer"));
}

std::string CodeDesk::WaitingCode(const std::string& category) const {
    return m_state->GetString(KeyOf(category, "code"));
}

CodeDesk::Fields CodeDesk::FieldsOf(const char* action, const Claim& claim, std::optional<int> level) const {
    Fields fields{{"action", action}, {"gid", m_client.AppID}, {"uid", claim.UserId}};
    if (level) fields.Set("ulv", std::to_string(*level));
    if (m_forCoupons) fields.Set("cg", claim.Category);
    fields.Set("code", claim.Code);
    return fields;
}

void CodeDesk::Send(const Fields& fields, onRecvHTTP onRecv) {
    m_client.GetHTTP(m_client.Query(m_forCoupons ? "coupon.php" : "cs2.php", fields), std::move(onRecv));
}

void CodeDesk::SendSigned(Fields fields, onRecvHTTP onRecv) {
    const std::string userId = fields.Get("uid");
    ServerPass::WithKey(&m_client, userId, [this, fields, onRecv](const ServerPass::Signer& sign) mutable {
        sign(fields);
        Send(fields, std::move(onRecv));
    });
}

void CodeDesk::Request(const Claim& claim, int level, const Fields& extra, nvRivetMng::CodeCallback onResult) {
    m_lastClaim = claim;
    Fields fields = FieldsOf("request", claim, level);
    fields.Set("time", std::to_string(nvRivetMng::GetUnixTimeStamp()));
    fields.Set("pkey", Wire::Sign(m_forCoupons ? "coupon" : "supportCode", fields));
    fields.Set("ver", DeviceIdentity::AppVersion());
    fields.Set("os", m_client.GetOS());
    fields.Set("geo", m_client.GetGEO());
    for (const auto& [name, value] : extra) fields.TryAdd(name, value);

    SendSigned(fields, [=, this](const HttpReply& reply) {
        if (onResult) OnRecv(claim, fields, nvRivetMng::DecodeReply(reply), onResult);
    });
}

void CodeDesk::OnRecv(const Claim& claim, Fields request, const Json& reply, const nvRivetMng::CodeCallback& onResult) {
    if (reply.IsNull()) return onResult({}, CSResult::None);
    request.Set("items", reply["items"].AsString());
    request.Set("utime", m_forCoupons ? reply["utime"].AsString() : "");
    if (reply["pkey"].AsString() != Wire::Sign("codeReply", request)) {
        Report(claim, "pkey_neq");
        return onResult({}, CSResult::Empty);
    }

    const std::string result = reply["result"].AsString();
    m_state->Update(KeyOf(claim.Category, "code"), result == "ready" ? claim.Code : "");
    if (result == "ready") return onResult({}, CSResult::Ready);
    if (result == "success") return onResult({}, CSResult::Success);
    if (result != "response") {
        addTimer(claim.Category, true);
        return onResult({}, CSResult::Empty);
    }
    if (!MarkGranted(claim, reply)) {
        Report(claim, "used_code");
        return onResult({}, CSResult::Success);
    }
    const Json items = Json::Parse(nvBase64::Decode(reply["items"].AsString()));
    onResult(nvRivetMng::JSONToItemArray(items, true), CSResult::Response);
    // The server hears of the grant only once it is on the disk with its mark; until then it hands the code out again.
    if (nvEncryptDBMng::Save()) SendSigned(FieldsOf("success", claim));
}

bool CodeDesk::MarkGranted(const Claim& claim, const Json& reply) {
    const std::string key =
        m_forCoupons ? KeyOf(claim.Category, claim.Code + "_" + reply["utime"].AsString()) : claim.Code;
    const int mark = m_forCoupons ? kCouponMark : kSupportMark;
    if (m_state->GetInt(key) == mark) return false;
    addTimer(claim.Category, false);
    // Not yet on the disk: the save that holds the game's grant holds the mark too, and neither is kept without the
    // other.
    m_state->Update(key, mark);
    m_store->Save(false);
    return true;
}

void CodeDesk::addTimer(const std::string& category, bool increase) {
    constexpr int kMostRefusals = 10'000;
    const std::string countKey = KeyOf(category, "cnt");
    const int refusals = increase ? std::min(m_state->GetInt(countKey), kMostRefusals) + 1 : 0;
    m_state->Update(countKey, refusals);
    m_state->Update(KeyOf(category, "dtimer"), nvRivetMng::GetUnixTimeStamp() + BackOff(refusals));
}

void CodeDesk::Report(const Claim& claim, const std::string& problem) {
    Fields fields = FieldsOf("ecode", claim);
    fields.Set("log", problem);
    Send(fields);
}
