#pragma once

#include <string>
#include <string_view>

#include "backend/Exchange.h"

/// Who may do what: each installation's own key, the freshness of what it signs, and the brakes on guessing codes.
namespace backend {

/// How far a request's "stamp" may lie from the server's clock, in seconds either way.
inline constexpr int64_t kStampWindow = 600;

/// Gives the player id a key of its own, or nothing when it has one already. The same claim, a random text that the
/// installation keeps until the key arrives, is given the same key again, so a lost reply loses nothing.
std::string IssueKey(Database& db, const std::string& userId, std::string_view claim);

/// Refuses the request unless the player named by the field carries a signature of its own key over all the other
/// fields, with a fresh stamp and a nonce that it has not used before.
void CheckPlayer(const Request& request, const Wire::Fields& fields, std::string_view idField = "uid");

/// The player whose key gives this support tag, which the options screen shows; empty when there is none. Throws
/// std::invalid_argument when several players have it.
std::string PlayerOfTag(Database& db, std::string_view tag);

/// Refuses (429) while the address, or the code, has failed too often of late.
void CheckGuesses(const Request& request, std::string_view code);
/// Counts a wrong code against the address and the code.
void CountWrongGuess(const Request& request, std::string_view code);

inline constexpr int kTooManyRequests = 429;

}  // namespace backend
