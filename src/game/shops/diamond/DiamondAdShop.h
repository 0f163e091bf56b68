#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"

class Label;
class nvHourTimer;
class uiDiamondShop;
enum class nvAdAction;

/// The diamond shop's section where a rewarded advert pays a few diamonds, a few times a day, with a wait between.
class DiamondAdShop : public Component {
public:
    static constexpr const char* ADID = "Basic";

    static void Describe(Schema<DiamondAdShop>& schema);

    /// Keeps the shop it was given before when `shop` is null.
    void Refresh(uiDiamondShop* shop = nullptr);

private:
    void Awake() override;
    void OnEnable() override;
    void FirstUse();
    void OnClickADDiamond();
    void OnResult(bool rewarded);
    void OnTimerEndTime();
    void OnRewardAd(nvAdAction action);
    void ShowLoading();

    Ref<Label> NumText, DiamondText;
    Ref<Node> DiamondPos, Loading, Section;
    Ref<nvHourTimer> WaitTimer;

    bool m_bCreate = false;
    nvEncryptDictionaryPtr xShopAD;
    std::string m_sNumFormat;
    int x_nMaxNum = 0;
    uiDiamondShop* m_cDiamondShop = nullptr;
};
