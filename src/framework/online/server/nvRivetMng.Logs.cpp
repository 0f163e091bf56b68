#include <algorithm>

#include "engine/core/Codecs.h"
#include "engine/core/Strings.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/online/DeviceIdentity.h"
#include "framework/online/server/ExceptionTrail.h"
#include "framework/online/server/nvRivetMng.h"
#include "platform/Device.h"
#include "platform/Platform.h"

namespace {

using DeviceIdentity::AppVersion;

size_t ReportedCharacters(const nvRivetMng& rivet) {
    constexpr int kDefault = 256;
    return std::max(0, rivet.GetInt("ExceptionMaxLen", kDefault));
}

/// A provider that is absent or fails leaves its part of the report empty.
template <class Result>
Result Ask(const std::function<Result()>& provider) {
    try {
        return provider ? provider() : Result();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

void nvRivetMng::SendLog(Text code, Text log, Text userId, int level) {
    PostHTTP(ServerUrl + "log.php",
             {{"gid", AppID},
              {"uid", userId},
              {"ulv", std::to_string(level)},
              {"code", code},
              {"log", log},
              {"os", m_sOS},
              {"osver", AppVersion()},
              {"geo", m_sGEO}},
             {});
}

void nvRivetMng::SendCardAlbumLog(Fields fields, onRecvHTTP onRecv) {
    fields.Set("os", m_sOS);
    fields.Set("geo", m_sGEO);
    fields.Set("ver", AppVersion());
    fields.Set("osver", Platform::Get<Device>().OperatingSystem());
    fields.Set("udate", DeviceIdentity::Today());
    ServerPost("cardalbum_log.php", fields, std::move(onRecv));
}

void nvRivetMng::GameLog(Text category, Text userId, int level, const Fields& data, const Fields& extra) {
    if (!IsGameLog) return;
    const Fields fields{{"gid", AppID},
                        {"gver", m_sGameLogVer},
                        {"cg", category},
                        {"uid", userId},
                        {"ulv", std::to_string(level)},
                        {"data", DictionaryToBase64Encode(data)},
                        {"etc", DictionaryToBase64Encode(extra)},
                        {"ver", AppVersion()},
                        {"udate", DeviceIdentity::Today()},
                        {"os", m_sOS},
                        {"geo", m_sGEO}};
    GetHTTP(ServerUrl + "gamelog.php?q=" + DictionaryToBase64Encode(fields), {});
}

void nvRivetMng::SendReview(int stars, Text review) {
    const Fields fields{{"gid", AppID},
                        {"code", "review"},
                        {"star", std::to_string(stars)},
                        {"review", Codecs::UrlEscape(review)},
                        {"ver", AppVersion()},
                        {"os", m_sOS},
                        {"geo", m_sGEO}};
    GetHTTP(ServerUrl + "review.php?q=" + nvBase64::Encode(fields, "&"), {});
}

void nvRivetMng::ExceptionLog(Text breadcrumb) {
    if (!IsExceptionLog) return;
    if (!m_exceptionTrail) m_exceptionTrail = std::make_unique<ExceptionTrail>();
    m_exceptionTrail->Add(breadcrumb, ReportedCharacters(*this));
}

void nvRivetMng::Update() {
    if (!m_exceptionTrail) return;
    if (const auto error = m_exceptionTrail->TakeError()) SendExceptionLog(*error, "");
}

void nvRivetMng::SendExceptionLog(Text message, Text stackTrace) {
    if (!m_bExceptionLog || GetInt(AndroidExceptionUse) <= 0) return;
    const auto versions = Strings::SplitAny(GetString(AndroidVerList), ",;/| \t\r\n");
    if (std::ranges::count(versions, AppVersion()) == 0) return;

    m_bExceptionLog = false;
    const std::string tail = m_exceptionTrail ? m_exceptionTrail->Tail(ReportedCharacters(*this)) : "";
    const auto [userId, level] = Ask(ExceptionUserProvider);
    SendLog("Exception",
            message + "\n" + stackTrace + "\n=============================================\n" + tail +
                Ask(ExceptionStateProvider),
            userId, level);
    if (m_exceptionTrail) m_exceptionTrail->Clear();
}
