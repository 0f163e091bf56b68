#pragma once

#include "backend/Exchange.h"

/// What the server answers, one function an address. docs/server.md describes them.
namespace backend {

// ---- Services.Content.cpp

Reply ServeConfiguration(const Request& request);
Reply ServeUserConfiguration(const Request& request);
Reply ServeTables(const Request& request);
Reply ServeDraws(const Request& request);
Reply ServeTime(const Request& request);
Reply ServeEeaCheck(const Request& request);
Reply ServeLanguage(const Request& request);
Reply ServeTerms(const Request& request);
Reply ServePrivacyPolicy(const Request& request);

// ---- Services.Logs.cpp

Reply ServeLog(const Request& request);
Reply ServeCardAlbumLog(const Request& request);
Reply ServeGameLog(const Request& request);
Reply ServeReview(const Request& request);
Reply ServeStageLog(const Request& request);
/// Keeps a line among the latest logs.
void AddLog(Database& db, std::string_view kind, const Wire::Fields& fields);

// ---- Services.Members.cpp: profile updates and friend invitations

Reply ServeMember(const Request& request);

// ---- Services.Ranking.cpp

Reply ServeRanking(const Request& request);
/// Rows per page of a ranked list.
inline constexpr int kRankPageRows = 100;
/// The most rows that a ranked list shows: the game takes a list of this length, and refuses a longer one.
inline constexpr int64_t kListedRanks = 100'000;
/// The reason a nickname is refused, or empty for a good one: the rules of the profile screen.
std::string NicknameFault(std::string_view nickname, std::string_view blocked);

// ---- Services.Account.cpp

/// Gives a new player id its own key, at its first contact.
Reply ServeAccount(const Request& request);

// ---- Services.Saves.cpp

Reply ServeSaves(const Request& request);
/// Offers the save that a player last uploaded, once, and gives the code to type. Throws when there is none.
std::string PrepareRestore(Database& db, const std::string& userId);

// ---- Services.Codes.cpp

Reply ServeSupportCodes(const Request& request);
Reply ServeCoupons(const Request& request);

struct CodeOffer {
    /// Empty for a support code.
    std::string Category;
    /// Empty to have one made up.
    std::string Code;
    /// "id:count" pieces joined by commas.
    std::string Items;
    /// How many players can redeem it, each once.
    int Uses = 1;
    /// A code that is not ready tells the player to come back later.
    bool Ready = true;
};
/// Creates the code or changes its offer, and gives the code.
std::string CreateCode(Database& db, const CodeOffer& offer);
/// Rows of id and count. Throws std::invalid_argument unless the text is a list like `CodeOffer::Items`.
Json ParseItems(std::string_view items);

// ---- Services.Arrays.cpp

Reply ServeArrays(const Request& request);

// ---- Services.Chat.cpp: the chat with the town's characters

/// A session token for a game that shows the secret of the setting "chat.secret".
Reply ServeChatToken(const Request& request);
/// A chat completion, for a valid session token: from the server's own characters, or passed on to the service of
/// the setting "chat.upstream.url".
Reply ServeChat(const Request& request);
/// Draws the character in its part of the town, and gives the picture's address.
Reply ServeChatPicture(const Request& request);
Reply ServeChatPictureFile(const Request& request);

// ---- Services.ChatPicture.cpp

/// A PNG of the character's portrait in a scene of its floor, from the compiled art; the seed picks the scene.
std::string DrawChatPicture(const std::filesystem::path& content, const std::string& characterId, uint32_t seed);

// ---- Services.Purchases.cpp

Reply ServePurchases(const Request& request);

struct ExternalPurchase {
    std::string UserId;
    std::string Sku;
    std::string Title;
    std::string Items;
    int Price = 0;
    int Quantity = 1;
};
/// Books a paid product on the player's shop account, which is made if need be, and gives the account's id.
std::string CreatePurchase(Database& db, const ExternalPurchase& purchase);

// ---- Services.OfferWalls.cpp: the offer walls' balances and spends

Reply ServeOfferWallBalance(const Request& request);
Reply ServeOfferWallEarn(const Request& request);
/// Made once for its id: asked again, it answers as the first time.
Reply ServeOfferWallSpend(const Request& request);
/// What a player has earned on a wall, as the wall's service books it; gives the balance.
int64_t EarnOnOfferWall(Database& db, const std::string& user, const std::string& wall, const std::string& currency,
                        int64_t amount);

// ---- Services.Partners.cpp: the partner mall, as the partner serves it

Reply ServePartnerSignature(const Request& request);
Reply ServePartnerAuthCode(const Request& request);
Reply ServePartnerMall(const Request& request);
Reply ServePartnerBuy(const Request& request);
Reply ServePartnerOrders(const Request& request);
/// The page that the partner's banner leads to.
Reply ServeBannerLanding(const Request& request);
/// The partner's account-link page, its confirmation, and the deep link back that it leaves for the device.
Reply ServeAccountLinkPage(const Request& request);
Reply ServeAccountLinkConfirm(const Request& request);
Reply ServeAccountDeepLink(const Request& request);
/// Links the account for that click, as the page's button does; the device is then sent the deep link back, once.
void ConfirmAccountLink(Database& db, const std::string& clickId, const std::string& accountId,
                        const std::string& device);
/// A paid order of the mall, with a reward of one diamond for every hundred paid; gives its id.
std::string CreatePartnerOrder(Database& db, const std::string& userId, int payment);
/// False when no paid order has the id.
bool RefundPartnerOrder(Database& db, const std::string& orderId);

}  // namespace backend
