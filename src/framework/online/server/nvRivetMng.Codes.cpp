#include "framework/online/server/nvRivetMng.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/online/server/CodeDesk.h"

void nvRivetMng::CS_Set(nvEncryptDB* store) {
    if (m_supportCodes) return;
    m_supportCodes =
        std::make_unique<CodeDesk>(*this, CodeDesk::Kind::Support, store ? *store : *nvEncryptDBMng::GetDB("CSDB"));
}

int64_t nvRivetMng::CS_DelayTimer() const {
    return m_supportCodes ? m_supportCodes->BlockedUntil({}) : 0;
}

std::string nvRivetMng::CS_GetCode() const {
    return m_supportCodes ? m_supportCodes->WaitingCode({}) : "";
}

void nvRivetMng::CS_Request(Text code, CodeCallback onResult, Text userId, int level, Text information) {
    if (m_supportCodes) {
        m_supportCodes->Request({userId, {}, code}, level, {{"uinfo", nvBase64::Encode(information)}},
                                std::move(onResult));
    } else if (onResult) {
        onResult({}, CSResult::None);
    }
}

void nvRivetMng::CS_Log(Text text) {
    if (m_supportCodes) m_supportCodes->ReportLast(text);
}

void nvRivetMng::Coupon_Set(nvEncryptDB* store) {
    if (m_coupons) return;
    m_coupons =
        std::make_unique<CodeDesk>(*this, CodeDesk::Kind::Coupon, store ? *store : *nvEncryptDBMng::GetDB("CPNDB"));
}

int64_t nvRivetMng::Coupon_DelayTimer(Text category) const {
    return m_coupons ? m_coupons->BlockedUntil(category) : 0;
}

std::string nvRivetMng::Coupon_GetCode(Text category) const {
    return m_coupons ? m_coupons->WaitingCode(category) : "";
}

void nvRivetMng::Coupon_Request(Text category, Text code, CodeCallback onResult, Text userId, int level,
                                const Fields& extra) {
    if (m_coupons) {
        m_coupons->Request({userId, category, code}, level, extra, std::move(onResult));
    } else if (onResult) {
        onResult({}, CouponResult::None);
    }
}

void nvRivetMng::Coupon_Log(Text text) {
    if (m_coupons) m_coupons->ReportLast(text);
}
