#pragma once

#include "framework/online/purchases/nvIAPCommon.h"

/// The game's purchase service.
class nvIAPMng : public nvIAPCommon {};

/// Takes its place in a build with no store: prices are those of the cache, and nothing can be bought.
class nvIAPStandAlone final : public nvIAPMng {
public:
    void Init() override { ParseIAPItemList(nvIAPType::IAP_ANDROID); }
    void Purchase(const std::string& item) override { notifyPurchase("Failed", item); }
    void RestorePurchase(std::function<void(bool)>) override {}

protected:
    void Start() override {}
};
