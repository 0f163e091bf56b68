#include "backend/Exchange.h"

#include <fmt/format.h>

#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"
#include "engine/core/Strings.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/io/SystemClock.h"

namespace backend {
namespace {

std::string TransportKey() {
    return Settings::GetString("cipher.transportKey");
}

}  // namespace

const std::string& Required(const Wire::Fields& fields, std::string_view name) {
    const std::string* value = fields.Find(name);
    if (!value || value->empty()) throw Refusal(kBadRequest, fmt::format("the field {} is missing", name));
    return *value;
}

int64_t RequiredNumber(const Wire::Fields& fields, std::string_view name) {
    const auto number = Strings::ParseLong(Required(fields, name));
    if (!number) throw Refusal(kBadRequest, fmt::format("the field {} is not a number", name));
    return *number;
}

void CheckGame(const Wire::Fields& fields, std::string_view name) {
    if (Required(fields, name) != Settings::GetString("server.appId")) throw Refusal(kNotFound, "no such game");
}

void CheckSignature(std::string_view scheme, const Wire::Fields& fields) {
    if (!Crypto::SecretsEqual(Required(fields, "pkey"), Wire::Sign(scheme, fields))) {
        throw Refusal(kForbidden, "wrong signature");
    }
}

std::string FromTransport(std::string_view text) {
    return Wire::Unscramble(text, TransportKey());
}

Wire::Fields TransportFields(const Wire::Fields& carrier) {
    return Wire::Parse(FromTransport(Required(carrier, "q")));
}

Reply TransportReply(const Json& document) {
    return {Wire::Scramble(document.ToString(), TransportKey())};
}

Wire::Fields Base64Fields(std::string_view text) {
    const auto plain = Codecs::FromBase64(text);
    if (!plain) throw Refusal(kBadRequest, "not Base64");
    return Wire::Parse(*plain);
}

Json PackagedDocument(const Request& request, const char* name) {
    const auto text = Files::Read(request.Content / "Rivet" / fmt::format("{}.txt", name));
    const Json document = Json::Parse(FromTransport(text.value_or("")));
    return document.IsObject() ? document : Json::Object();
}

int64_t Now() {
    return SystemClock::TrueUtcNow().EpochSeconds();
}

std::string RandomDigits(int count) {
    std::string digits;
    while (std::ssize(digits) < count) {
        const auto byte = static_cast<unsigned char>(Crypto::RandomBytes(1)[0]);
        if (byte < 250) digits += static_cast<char>('0' + byte % 10);  // Above that, low digits would be likelier.
    }
    return digits;
}

}  // namespace backend
