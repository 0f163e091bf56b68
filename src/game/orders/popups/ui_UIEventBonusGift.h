#pragma once

#include <string>
#include <vector>

#include "game/board/BoardTypes.h"
#include "game/shell/GamePopup.h"

/// The box of an order bonus, "UIEventBonusGift". It wobbles until it is tapped, and then sends a gift to every order.
class ui_UIEventBonusGift : public GamePopup {
public:
    static void Describe(Schema<ui_UIEventBonusGift>& schema);

    void onCreate() override;
    void onOpen() override { Open(); }
    /// Only while a bonus waits.
    void Open();
    void OnBackKeyClicked() override { OnClickOpen(); }

private:
    static constexpr int SHAKE_SOUND_MAX = 2;
    static constexpr float FLY_DELAY = 0.55f;

    void OnDisable() override;
    void ResetView();
    void PlayIdle();
    void OnClickOpen();
    void PlayOpening();
    void BurstOpen();
    void ScatterConfetti();
    void PopPacks();
    void SendPacks();

    float PackSpace = 130;
    std::string SoundShake = "rb_shake", SoundOpen = "rb_open", SoundPack = "item_lucky";
    Ref<Node> BoxGroup, ClosedBox, Body, Lid, Glow, Rays, BurstGroup, PackGroup, PackPrefab, OpenButton;

    std::string m_sID;
    std::vector<CSupriseGiftItem> m_listItem;
    bool m_bPlaying = false;
    int m_nShakeSound = 0;
    Vec2 m_vec2LidPos;
    std::vector<Vec2> m_listBurstPos;
};
