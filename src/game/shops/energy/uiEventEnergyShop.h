#pragma once

#include "game/shell/GamePopup.h"
#include "game/shops/energy/EnergyLadder.h"
#include "game/shops/energy/EnergyMeter.h"

class Image;
class Label;
class MoneyPanel;
class nvEncryptDB;
class nvGauge;
enum class nvAdAction;

/// Refills the energy of the event boards: a day's ladder of adverts and one of diamonds, counted in a store of its
/// own, apart from the energy shop's.
class uiEventEnergyShop : public GamePopup {
public:
    static void Describe(Schema<uiEventEnergyShop>& schema);

    void onCreate() override;
    void onOpen() override { Open(); }
    void Open();
    void Close() override;

private:
    void updateAdEnergy();
    void OnChangeEnergy();
    void OnRewardAd(nvAdAction action);
    void OnClickAdEnergy();
    void OnAdResult(bool rewarded);
    void OnClickBuyEnergy();

    Ref<Node> AdDisableImage, AdLoadingImage, AdBuyEnergyButton, BuyEnergyButton;
    Ref<Label> AdBuyEnergyText, BuyEnergyText, BuyDiamondText;
    Ref<Image> FillEnergyImage;
    Ref<Label> EnergyTimeText;
    Ref<Node> EnergyRig;
    Ref<nvGauge> EnergyGauge;
    Ref<MoneyPanel> Money;

    EnergyLadder m_listAdEnergy, m_listDiamondEnergy;
    EnergyMeter m_meter;
    nvEncryptDB* m_dbEnergy = nullptr;
    nvEncrypt m_nAdCnt, m_nDiamondCnt;
    EnergyDayCounts m_day;
};
