#include "framework/online/server/nvRivetMng.h"
#include "engine/core/Strings.h"
#include "engine/io/Http.h"
#include "engine/io/Wire.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/online/DeviceIdentity.h"

void nvRivetMng::Send(HttpRequest request, onRecvHTTP onRecv) {
    Http::Send(std::move(request), this, [onRecv = std::move(onRecv)](const HttpResponse& response) {
        if (onRecv) onRecv(ReplyOf(response));
    });
}

void nvRivetMng::GetHTTP(Text url, onRecvHTTP onRecv, int timeOut, bool withUserAgent) {
    HttpRequest request = HttpRequest::Get(url, timeOut);
    if (withUserAgent) request.Headers.emplace_back("User-Agent", getUserAgent());
    Send(std::move(request), std::move(onRecv));
}

void nvRivetMng::PostHTTP(Text url, const Fields& fields, onRecvHTTP onRecv) {
    HttpRequest request = HttpRequest::PostForm(url, Wire::ToForm(fields), kTimeOut);
    request.Headers.emplace_back("User-Agent", getUserAgent());
    Send(std::move(request), std::move(onRecv));
}

void nvRivetMng::ServerGet(Text path, onRecvHTTP onRecv, int timeOut, bool withUserAgent) {
    GetHTTP(WithGameId(path), std::move(onRecv), timeOut, withUserAgent);
}

void nvRivetMng::ServerPost(Text path, const Fields& fields, onRecvHTTP onRecv) {
    PostHTTP(WithGameId(path), fields, std::move(onRecv));
}

std::string nvRivetMng::WithGameId(Text path) const {
    return ServerUrl + path + (Strings::Contains(path, '?') ? "&" : "?") + "gid=" + AppID;
}

std::string nvRivetMng::Query(const char* path, const Fields& fields) const {
    return ServerUrl + path + "?q=" + DictionaryToBase64Encrypt(fields);
}

Json nvRivetMng::DecodeReply(const HttpReply& reply) {
    const Json document = Json::Parse(nvBase64::DecodeCrypt(reply.value_or("")));
    return document.IsObject() ? document : Json();
}

const std::string& nvRivetMng::getUserAgent() {
    if (m_sUserAgent.empty()) m_sUserAgent = DeviceIdentity::UserAgent();
    return m_sUserAgent;
}

std::string nvRivetMng::DictionaryToBase64Encode(const Fields& fields, std::string_view separator) {
    return nvBase64::Encode(Wire::Escaped(fields, separator), separator);
}

std::string nvRivetMng::DictionaryToBase64Encrypt(const Fields& fields, std::string_view separator) {
    return nvBase64::Encrypt(Wire::Escaped(fields, separator), separator);
}
