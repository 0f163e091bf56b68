#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

class InterstitialPolicy;
enum class nvAdAction;

/// Starts the advert service and connects it to the game: view counters, revenue reports, and the player's state and
/// purchases for the advert partner's analytics.
class AdService : public Object {
public:
    explicit AdService(InterstitialPolicy& interstitials) : m_interstitials(interstitials) {}

    /// Once the tracking question is settled.
    void OnInitAd();
    void Metica_LogPurchase(const std::string& productId, const std::string& currency, double amount,
                            const std::string& orderNo);
    void Metica_LogPurchaseFailed(const std::string& productId, const std::string& currency, double amount,
                                  const std::string& errorCode);

private:
    struct Purchase {
        std::string productId, currency;
        double amount;
        std::string status, reference, errorCode;
    };

    void OnRewardedAdCnt(nvAdAction act);
    void Metica_OnInitSuccess();
    void Metica_SendPurchase(const Purchase& purchase);

    InterstitialPolicy& m_interstitials;
    bool m_bMeticaReady = false;
    std::vector<Purchase> m_listMeticaPendingPurchase;
};
