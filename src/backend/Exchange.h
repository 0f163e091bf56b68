#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "backend/Database.h"
#include "engine/io/Wire.h"

namespace backend {

/// One request, with all that a handler may touch.
struct Request {
    Database& Db;
    const std::filesystem::path& Content;

    std::string Path;
    Wire::Fields Query;
    /// The posted fields. An uploaded file's bytes lie under the name of its part.
    Wire::Fields Form;
    std::string IfModifiedSince;
    /// Headers by their name in lower case.
    Wire::Fields Headers;
    /// A JSON body as it came; form fields go to `Form` instead.
    std::string Body;
    /// The peer's IP address.
    std::string Address;
    /// Runs a long wait that touches nothing of the server, such as a call to another service, with the server free
    /// to answer other requests meanwhile. What the handler wrote before is kept; it may write again afterwards.
    std::function<void(const std::function<void()>&)> Outside = [](const std::function<void()>& wait) { wait(); };
};

struct Reply {
    std::string Body;
    int Status = 200;
    std::string LastModified;
    std::string ContentType = "text/plain; charset=utf-8";
};

/// Ends a request with an error status. Nothing that its handler wrote is kept.
struct Refusal : std::runtime_error {
    Refusal(int status, const std::string& why) : std::runtime_error(why), Status(status) {}

    int Status;
};

inline constexpr int kBadRequest = 400, kForbidden = 403, kNotFound = 404;

// These refuse a request that does not meet them.

const std::string& Required(const Wire::Fields& fields, std::string_view name);
int64_t RequiredNumber(const Wire::Fields& fields, std::string_view name);
/// The field names this game.
void CheckGame(const Wire::Fields& fields, std::string_view name = "gid");
/// The field "pkey" is the signature of that scheme.
void CheckSignature(std::string_view scheme, const Wire::Fields& fields);

std::string FromTransport(std::string_view text);
/// The fields that the field "q" holds in the transport codec's form.
Wire::Fields TransportFields(const Wire::Fields& carrier);
Reply TransportReply(const Json& document);
/// The fields of a plain Base64 text.
Wire::Fields Base64Fields(std::string_view text);

/// The document "Rivet/<name>.txt" of the content; an empty object when there is none.
Json PackagedDocument(const Request& request, const char* name);
/// Seconds since 1970, UTC.
int64_t Now();
std::string RandomDigits(int count);

}  // namespace backend
