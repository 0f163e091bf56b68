#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/events/common/windows/nvUIEventPlay.h"

class GradientEffect;
class Image;
class Label;
class nvGauge;
class ui_TreasureHunt_Main;

/// The treasure hunt's window: the current gate's grid of blocks, the cat whose silhouettes the found items fill,
/// the gauge of the theme with a reward box for each gate, the time left and the currency. A tapped block is paid
/// for and breaks; an item freed of its last block flies to its silhouette. Once all are found the gate opens: the
/// blocks left crumble, the wall slides down onto the reward, and a tap collects it and moves on to the next gate.
/// The rules and the keys are the main's.
class UITreasureHunt : public nvUIEventPlay {
public:
    static void Describe(Schema<UITreasureHunt>& schema);
    static inline Ref<UITreasureHunt> inst;
    /// The seconds over which the blocks left of an opened gate crumble.
    static constexpr float kRemoveAnimTime = 2.f;
    static constexpr float kWallSeconds = 2.f;
    /// From the gate's opening to the first tap that collects.
    static constexpr float kCollectDelay = 1.f;
    static constexpr float kZoomSeconds = 1.5f;
    /// How many times its size the old gate's picture grows to as the zoom carries it past the viewer.
    static constexpr float kZoomScale = 4.f;
    static constexpr float kFlySeconds = 0.6f;
    /// The boxes not yet earned take turns to shine and to hop, switching every so many seconds.
    static constexpr float kTypeChangeTime = 5.f;

    void UIEvent_Create() override;
    void UIEvent_Open() override;
    bool UIEvent_CanClose() override;
    void UIEvent_Close() override;
    void OnBackKeyClicked() override;

    void OnClickBlock(int x, int y);
    void OnClickBackGround();
    void OnClickFinish();
    void OnClickMore();
    /// How the hunt plays, in a window of its own.
    void OnClickTuto();

    /// A gate-clear sequence runs, from the opening until the next gate is ready.
    bool IsClearing() const { return m_onSerem; }
    /// An opened gate waits for the collect tap.
    bool IsWaitingToCollect() const { return m_onClearWaitRewardFlag; }
    /// Items are flying to the cat.
    bool IsEarning() const { return m_earning > 0; }
    /// The wall of an opened gate is sliding down onto its reward.
    bool IsWallDown() const { return m_onWallDownAnim; }
    /// Where the shade over the inner room stands: 1 at rest, -1 once the room has faded.
    float InsideFade() const;

private:
    ui_TreasureHunt_Main* Main() const;
    void CheckOnEnable();
    bool SetProgress();
    void BuildGate();
    void BuildCat();
    void InitRewardBox();
    void SetRewardBox();
    void StartEffect();
    void SetGauge(bool fast);
    void Earn(int item, bool anim);
    void AfterEarn();
    void CheckGateClear();
    void NextLevel();
    void ScreenShakeEffect(std::function<void()> done);
    void WallDownAnim();
    void GateClear();
    bool IsLastGate() const;
    void RemoveRewardBoxAnim();
    void FadeInsideGate(float seconds);
    static void FadeInsideGate(GradientEffect* gradient, float seconds);
    Ref<Node> CopyCurGate(bool isLast);
    void ShowUIGroup(bool show);
    void GateAnim(float seconds, std::function<void()> done);
    void OnClickAfterGateClear();
    void AfterCollect();
    void AllClear();
    Ref<Node> BlockNode(int x, int y) const;
    float Cell() const;

    Ref<Node> GateArea, BlockLayer, ItemLayer, EarnLayer, BlockTemplate, ItemTemplate, Wall, Inside, CollectTap;
    Ref<Node> ClearLayer, TouchGroup, CatItems, SilhouetteTemplate, RewardRow, RewardTemplate, AllClearGroup, UIGroup;
    Ref<Image> CatImage, InsideReward, InsideRoom;
    Ref<GradientEffect> InsideGradient;
    Ref<Label> TouchText, GateText;
    Ref<nvGauge> Gauge;
    Ref<Label> m_gaugeLabel;

    std::string m_catName;
    std::vector<Ref<Node>> m_silhouettes;
    std::vector<int> m_links;
    RoutineHandle m_effect;
    int m_builtIndex = -1;
    int m_earning = 0;
    bool m_onSerem = false;
    bool m_onClearWaitRewardFlag = false;
    bool m_onShakeAnim = false;
    bool m_onWallDownAnim = false;
};
