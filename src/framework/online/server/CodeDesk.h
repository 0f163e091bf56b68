#pragma once

#include <memory>
#include <string>

#include "framework/online/server/nvRivetMng.h"

class nvEncryptDictionary;

/// Redeems one kind of code, support codes or coupons: it checks the server's signed reply, remembers on the device
/// what it has granted, and backs off after refusals. A coupon's category keeps its own state; a support code has none.
class CodeDesk {
public:
    enum class Kind { Support, Coupon };
    using Fields = nvRivetMng::Fields;

    struct Claim {
        std::string UserId, Category, Code;
    };

    CodeDesk(nvRivetMng& client, Kind kind, nvEncryptDB& store);

    int64_t BlockedUntil(const std::string& category) const;
    std::string WaitingCode(const std::string& category) const;

    void Request(const Claim& claim, int level, const Fields& extra, nvRivetMng::CodeCallback onResult);
    void ReportLast(const std::string& problem) { Report(m_lastClaim, problem); }

private:
    void OnRecv(const Claim& claim, Fields request, const Json& reply, const nvRivetMng::CodeCallback& onResult);
    /// False when this device has made that grant before.
    bool MarkGranted(const Claim& claim, const Json& reply);
    void addTimer(const std::string& category, bool increase);
    void Report(const Claim& claim, const std::string& problem);

    std::string KeyOf(const std::string& category, const std::string& name) const;
    Fields FieldsOf(const char* action, const Claim& claim, std::optional<int> level = {}) const;
    void Send(const Fields& fields, onRecvHTTP onRecv = {});
    /// The same, once the player of the field "uid" has signed the fields with its key.
    void SendSigned(Fields fields, onRecvHTTP onRecv = {});

    nvRivetMng& m_client;
    const bool m_forCoupons;
    Ref<nvEncryptDB> m_store;
    std::shared_ptr<nvEncryptDictionary> m_state;
    Claim m_lastClaim;
};
