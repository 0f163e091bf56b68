#pragma once

#include <functional>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "game/shell/GamePopup.h"

class Label;
class nvEncryptDictionary;

enum class FlyingDiamondResult { None = 0, Close = 1, Rewarded = 2 };

/// The box that crosses the town now and then with diamonds for a rewarded advert. It flies when the player's level
/// reaches "FlyBox_LimitLv", its next flight is due ("Timer" of the dictionary "FlyD"), the day's count of rewards
/// ("Cnt") is below "FlyBox_MaxNum" and an advert is loaded. Tapped, it waits over its popup; a reward holds the next
/// flight back by "FlyBox_Time" minutes.
class adFlyingDiamond : public Component {
public:
    static void Describe(Schema<adFlyingDiamond>& schema);

    static constexpr float kFlightSeconds = 15;

    void Check();
    void Hide();
    void Pause();
    void Resume();
    void OnClickAdDiamond();
    void OnCallResult(FlyingDiamondResult result);
    bool IsFlying() const;

    Ref<Node> m_rigFlyingMoney;

private:
    bool MayFly();

    std::shared_ptr<nvEncryptDictionary> xFlyingDiamond;
    Tween m_flight;
};

/// The flying box's popup: watch an advert for the diamonds of "FlyBox_Diamond". Closing it tells its caller whether
/// the advert paid.
class uiAdDiamond : public GamePopup {
public:
    static void Describe(Schema<uiAdDiamond>& schema);

    void onCreate() override;
    void onOpen() override;
    void Open(std::function<void(FlyingDiamondResult)> result);
    void OnClickADRewardDiamond();
    void Close() override;

    Ref<Label> DiamondText;
    Ref<Node> Loading;

private:
    void OnAdvertResult(bool rewarded);

    std::function<void(FlyingDiamondResult)> m_actResult;
    bool m_bRewared = false;
};
