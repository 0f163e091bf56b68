#pragma once

#include "framework/online/ads/nvAdsAppLovinMAX.h"

/// The game's advert service.
class nvAdsMng final : public nvAdsAppLovinMAX {};
