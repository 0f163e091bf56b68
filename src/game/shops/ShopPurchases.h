#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct CShopItem;

/// What the shops share about store products.
namespace ShopPurchases {

/// The rewarded-advert placement of every shop.
inline constexpr const char* kAdPlacement = "Basic";

/// Seconds of booster that a buy type of "d7" or "d30" gives, else 0.
int64_t BoosterSeconds(std::string_view buyType);
/// Lengthens the energy booster from its end while it runs, else from now, and tells the energy counter.
void ExtendBooster(int64_t seconds);
/// For a 7- or 30-day row: stamps its period's end and lengthens the booster.
void ApplyBoosterTime(const CShopItem& row);

/// Whether a rewarded advert of the placement is loaded and can be shown now.
bool AdvertReady(const std::string& placement = kAdPlacement);

/// Opens the loading overlay as every purchase and advert does.
void StartLoading();

}  // namespace ShopPurchases
