#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/animation/Tween.h"
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvEncrypt.h"

class Image;
class Label;
class MergeBoard;
class Rig;
class ShineEffect;
class mgSlot;
class prefabCEvt2Item;
class prefabCEvtItem;
struct CBook;
struct CBookItemCustom;

/// Which ring a piece's timer shows. The numbers are saved.
enum class TimerType { None, Clock, AD };

/// What a tap on a piece does. A plain piece is `None`.
enum class MergeItemType { None, Item, Gold, Diamond, Energy, Star, Make, ChestBox, MakeCauldron, RandItemBox };

/// A piece on a merge board: what it is, what lies on it, its charges, timer and contents, and how it looks. The rules
/// are its cell's. Its screen file is "BoardPiece"; pieces are pooled, bound with `Set` and given back with `Remove`.
class mgItem : public Component {
public:
    using Action = std::function<void()>;

    static constexpr std::string_view OpenSuffix = "_open";

    static void Describe(Schema<mgItem>& schema);

    // ---- Binding and identity (mgItem.cpp)

    void Set(mgSlot* slot, const std::string& id, MergeBoard* board, bool bQuestCnt);
    /// Redraws as another id.
    void SetItem(const std::string& id, bool bMakeReset);
    void SetSlot(mgSlot* slot);
    /// Pops up as another level of its chain, and gives the chain's last level.
    int LevelUP(const std::string& id, bool bMakeOk);
    /// It has landed.
    void MakeOk(bool bCheck);
    /// It has left its cell and plays a last animation: its moves, timer and pops end.
    void LeavePlay();
    void Remove();
    /// The cell's entry in the board's save; see docs/save-format.md.
    virtual Json GetData() const;
    /// Changes whenever the piece is given back, so that a late callback can tell.
    int Life() const { return m_life; }

    MergeItemType GetItemType() const;
    bool IsMaxLevel() const;
    /// -1 is the piece's own level.
    bool IsActiveMake(int level = -1) const;
    bool IsMakeItem() const;
    bool IsNormalMake() const;
    bool IsUseEnergyMake() const;
    virtual bool IsUsePowerMake() const;
    bool IsBoostItem() const;
    bool IsActiveBoostItem() const;
    int GetSelfLvUp() const;
    bool IsMaxSelfLvLp() const { return Level >= GetSelfLvUp(); }
    virtual bool IsChestBox() const;
    virtual bool IsRandItemBox() const;
    bool IsRewardBox() const { return IsChestBox() || IsRandItemBox(); }
    bool IsUnlockedChestBox() const { return IsChestBox() && !IsLock(); }
    bool IsQuestEvent() const;
    bool IsNormalItem() const;
    bool IsMergeEventItem() const { return m_bMergeEventItem && IsNormalItem(); }
    int GetPowerMerge() const { return m_nPowerMerge; }
    void SetPowerMerge(int power) { m_nPowerMerge = power; }

    std::string ID;
    std::string Name;
    int Level = 0;
    Ref<MergeBoard> m_uiMerge;
    Ref<mgSlot> m_mgSlot;
    /// Null for an unknown chain.
    const CBook* m_cBook = nullptr;
    /// What it is worth to a merge event: 2 when made in power mode.
    int m_nPowerMerge = 1;

    // ---- Overlays and marks (mgItem.Overlays.cpp). These leave the board's count alone.

    void SetSeal(bool bSeal, int level);
    bool IsSeal() const;
    int GetSealLv() const { return m_nSealLv; }
    void SetFixed(bool bFixed);
    bool IsFixed() const;
    void SetBubble(bool bBubble = true);
    bool IsBubble() const;
    void SetLock(bool bLock);
    bool IsLock() const;
    bool IsUnLocking() const;

    /// Shows or hides the mark that says that an order wants this piece.
    void CheckQuest();
    bool IsQuestItem() const { return m_wanted; }
    void CheckSpecialItem();
    virtual void SetMaxPoint();
    bool IsMaxPoint() const;
    bool IsRewardPoint() const;
    void SetActiveBoostItem();
    void ShowLevel(bool bShow);
    /// Greys the piece while a booster that cannot act on it is dragged.
    void BeginBoost();
    void EndBoost();

    void CreateCEvtItem();
    bool IsCEvtItem() const;
    void RemoveCEvtItem();
    void CreateCEvt2Item();
    bool IsCEvt2Item() const;
    void RemoveCEvt2Item();

    // ---- Motion (mgItem.Motion.cpp)

    /// Its cell's place, in the piece's own local position: that stays true while the board shakes or scales.
    Vec2 Home() const;
    /// Ends its moves and stands it on its cell at full size.
    void Rest();
    void SetTopMost();
    void TakeCellOrder();
    void StartAutoHint(Vec2 partnerPosition, bool bHold = false);
    void StopAutoHint(bool bKill);
    void SetSquash(float scale, float seconds);
    void SetSquashLoop(bool bFlag, float seconds, float scale);
    void ResetPosScale();
    void LightEffect();
    void BubbleLoop();
    /// The burst. With a callback the piece does not hop out, and the callback runs at once.
    void BubblePang(const Action& callback = {});
    void Explode();

    // ---- The timer (mgItem.Timer.cpp): a bubble's life, a chest's unlocking or a producer's refill

    /// `DateTime{}` as the start means when it is started. 0 minutes change nothing.
    void SetTimer(DateTime start, double minutes, bool bTimer);
    void StartTimer(bool bClock, TimerType type);
    void StopTimer();
    void EndTimer();
    /// Whole seconds; negative once over.
    int GetRemainTime() const;
    bool IsADTimer() const { return m_enumTimerType == TimerType::AD; }
    /// While an advert plays for the piece, its timer does not end.
    void SetAdLock(bool bLock);
    void OnEnableTimer() { StartTimer(true, m_enumTimerType); }
    void OnDssableTimer() { m_corTimer.Stop(); }

    bool m_bTimer = false;
    /// Seconds.
    float m_fTimer = 0;
    DateTime m_dtStart;

    // ---- A producer's charges (mgItem.Charges.cpp)

    void SetMake(bool bMake);
    virtual void SetMakeReset();
    void SetMakeHP(int charges, bool bUpdate);
    /// Only a refilling producer or a cauldron takes them.
    void SetMakeAddHP(int charges);
    /// Adds charges, then locks, unlocks or starts refilling as they ask.
    virtual bool UpdateMakeGauge(int charges);
    int GetMakeHP() const { return IsActiveMake() ? m_nMakeHP : 0; }
    /// The charges that a merge carries over.
    int GetMakeExtendHP() const;
    bool IsMakeRefill() const { return m_bMakeRefill; }
    bool IsMakeCharge() const { return m_bMakeRefill && m_nMakeHP < m_nMakeMaxHP; }
    bool IsMakeAllConsume() const { return !m_bMakeRefill && m_nMakeHP < 1; }
    bool IsMakeUnLoking() const { return m_bMakeLock; }
    void SetMakeLock(bool locked);
    /// True if a locked producer had lost its clock.
    bool MakeLock_RestartTimer();
    /// What it leaves when used up; empty for nothing.
    std::string GetDownItem() const;
    bool IsCooltimeZeroTarget() const { return m_bMakeRefill && IsUseEnergyMake(); }
    void SetCooltimeZeroMode(bool on);
    void RefreshMakePowerMode();

    static constexpr int UnsetCharges = -9999;
    int m_nMakeHP = UnsetCharges;
    int m_nMakeMinHP = 0, m_nMakeMaxHP = 0;
    /// Seconds a charge, or one of the two cauldron states.
    int m_nMakeCTime = 0;
    bool m_bMakeLock = false;
    bool m_bMakeRefill = false;

    // ---- Cauldrons (mgItem.Cauldron.cpp)

    bool IsMakeCauldron() const { return m_nMakeCTime == ClosedCauldron || IsMakeCauldronOpen(); }
    bool IsMakeCauldronOpen() const { return m_nMakeCTime == OpenCauldron; }
    bool IsMakeCauldronFull() const { return m_nMakeHP >= m_nMakeMaxHP || IsMakeCauldronOpen() || m_bOpen; }
    bool IsMakePopItem() const { return IsMakeCauldron() && m_bOpen; }
    /// Whether it takes that piece.
    virtual bool IsMakeCauldronClose(const mgItem* piece, bool& bFullCauldron) const;
    /// Gives the time at which the push ends, which `EndCauldronPushing` wants back.
    double SetCauldronPushing(float seconds);
    bool IsMakeCauldronPushing() const;
    void EndCauldronPushing(double end);
    /// Swallows a piece that has left its cell, and gains the charges when that is gone.
    void Swallow(mgItem* piece, int charges);
    void FinishSwallowing() { Tween::CompleteAll(MakeCauldronGauge); }
    /// False when it should have popped and could not.
    bool MakePopCauldron();

    // ---- Chests and boxes (mgItem.Contents.cpp)

    /// Draws the contents. False for an id that has none.
    bool SetBoxPopItem();
    void PushChestItem(const std::string& id) { m_listChestItem.emplace_back(id); }
    /// Takes the next content, or an empty id. True while more remain.
    virtual bool GetPopItem(std::string& id);
    bool IsSelectItemList() const { return !m_listChestItem.empty(); }
    bool IsExplodeBox() const { return m_listChestItem.size() < 2; }
    const std::deque<nvEncrypt>& GetSelectBoxItems() const { return m_listChestItem; }
    void EffectOpenBox(Action callback);
    bool IsEffectingOpenBox() const { return m_openingShake.IsActive(); }
    void SetChestBox();
    bool IsOpen() const { return m_bOpen; }
    bool IsOpenChestBox() const { return m_bOpen; }
    void SetUnLockChestDiamond(bool unlocked) { m_bIsUnLockChestDiamond = unlocked; }

    /// The id ends in "_open".
    bool m_bOpen = false;
    bool m_bIsUnLockChestDiamond = false;

protected:
    static constexpr int ClosedCauldron = -1, OpenCauldron = -2;
    /// How far a glowing piece pulses, and a booster that can act.
    static constexpr float GlowPulse = 1.12f, BoostPulse = 1.1f;

    void OnEnable() override { OnEnableTimer(); }

    void SetIdentity(const std::string& id);
    virtual Vec2 IconScale() const;
    /// The icon's scale at the top of a pulse of that size.
    virtual Vec2 PulseTarget(float pulse) const { return IconScale() * pulse; }
    /// The mark of an order has just begun to go.
    virtual void OnOrderMarkGone() {}
    /// The look and sound of a bubble that bursts.
    virtual void PlayBurst();
    void HideOverlays();
    void RefreshBadges();
    void RefreshIconTone();
    void SetHighlight(bool on);
    void ShowGlow(bool show, float seconds, float scale);
    void ShowRing(TimerType type);
    virtual void PopUp();

    double Elapsed() const;
    virtual float TickLength() const;
    /// A running refill has earned charges.
    virtual void AddRefilledCharges(int due) { SetMakeAddHP(due); }
    /// Whether charges gained while a refill runs start its period again.
    virtual bool IsGainRestartingRefill() const { return true; }
    Routine RunTimer(int run);
    int DueCharges() const;

    bool LoadMakeValues();
    void StartLockClock();
    void StartRefill(int seconds, TimerType type);
    virtual void DrawCharges();
    void updateGauge(Image* bar, int step);
    void UpdateCauldronGauge();
    virtual void refreshMakeCauldron();
    void SetCauldronOpen(bool open);
    /// An order's piece for a "sitem_" entry; any other id as it is.
    static std::string ResolveOrderPiece(const std::string& id);

    Ref<Image> IconImage, SealImage, FixedImage, TimerFill360Image, ADTimerFill360Image;
    Ref<Node> MaxRig, CompleteImage, BubbleImage, LockImage, TimerImage, ADTimerImage, ChestOpenRig, MaxLvImage;
    Ref<Node> MakeImage, MakeLockRig, CooltimeZeroRig, LevelGroup, MakeGauge, MakeCauldronGauge, MakeCauldronGaugeBar;
    Ref<Image> MakeGaugeBar, MakeGaugeBar2, MakeGaugeBar3;
    Ref<Rig> MakeRig, LightImage;
    Ref<Label> SealLvText, LevelText, MakeCauldronText;
    Ref<ShineEffect> IconShiny;
    /// The halo of a piece that is being hinted at.
    Ref<Node> HintOutline;
    Ref<prefabCEvtItem> CEvtItem;
    Ref<prefabCEvt2Item> CEvt2Item;
    Color FixedColor, BoostColor;

    int m_life = 0;
    /// The icon's scale and the seal's colour in the screen file.
    Vec2 m_vec3Scale{1, 1};
    Color m_colSeal;
    int m_nSealLv = 0;
    bool m_wanted = false;
    bool m_bBoost = false;
    bool m_bMergeEventItem = false;

    bool m_bAdLock = false;
    TimerType m_enumTimerType = TimerType::None;
    RoutineHandle m_corTimer;
    /// Counts starts and stops, so that a step can tell that it has been replaced.
    int m_timerRuns = 0;

    bool m_bMakeInit = false;
    /// Inside `Set`, before a save has restored the charges.
    bool m_bBinding = false;
    int m_nMakeUseHP = 0, m_nMakeUseRatio = 0;
    double m_fCauldronPushEnd = 0;

    std::deque<nvEncrypt> m_listChestItem;
    Tween m_openingShake;
};
