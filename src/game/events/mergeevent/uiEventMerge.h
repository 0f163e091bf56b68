#pragma once

#include <string>
#include <vector>

#include "framework/foundation/cells/nvItem.h"
#include "game/shell/GamePopup.h"

class Image;
class Label;
class MoneyPanel;
class btnEventMergePackage;
class mgSlot;
class nvHourTimer;
class nvLongTouchDown;
class nvUIEventSlotItem;
class uiMergeMini;
struct CEventMerge;

/// One mission of the merge event: so many pieces of one level of its chain, for a reward.
class prefabEventMergeMission : public Component {
public:
    static void Describe(Schema<prefabEventMergeMission>& schema);

    void Set(int no, nvItemPtr mission, nvItemPtr reward, nvItemPtr alternate, nvItemPtr bonus, bool enabled);
    /// A disabled row is done: it shows its tick and its count as full.
    void SetEnable(bool enabled);
    void RefreshReward();
    /// The alternate while its event runs, else the reward.
    nvItemPtr GetReward() const;
    bool isBonusActive() const;
    void SetMissionNum(int count);
    Vec2 GetItemPosition() const;
    Node* GetMissionNode() const;
    const nvItemPtr& Mission() const { return m_cMission; }
    const nvItemPtr& Bonus() const { return m_cBonus; }
    Vec2 GetBonusPosition() const;

private:
    void RefreshCount();
    void OnClickOpenMissionCollection();
    /// The book's page of the reward.
    void OnClickOpenCollection();

    Ref<Label> NoText, ItemNumText, MissionNumText;
    Ref<Image> ItemImage, MissionImage;
    Ref<Node> CheckImage, DoneFace, DetailInfo;
    Ref<nvUIEventSlotItem> BonusItem;

    nvItemPtr m_cMission, m_cReward, m_cAlt, m_cBonus;
    int m_nNum = 0;
    bool m_bEnabled = true;
};

/// The merge event's screen, "EventMerge": a long press on the item button puts the event's pieces on the small board,
/// where they merge up its chain; a tap on a piece that the current mission wants delivers it. Each full mission pays
/// its reward, and after the last the currency pieces left on the board are cashed in. Its state is the player's
/// "EMerge" dictionary; its board is "EMergeBoard".
class uiEventMerge : public GamePopup {
public:
    static void Describe(Schema<uiEventMerge>& schema);

    void onCreate() override;
    void onOpen() override { Open(); }
    void Open();
    void Close() override;
    void OnClose() override;

    /// Places one piece from the stock. False when there is none or no room, which ends a long press.
    bool OnUseItem();
    void OnActionQuestItem(mgSlot* cell);
    /// Counts one delivered piece, unless the gauge is still growing from the last.
    void clearQuest();
    /// Spends one unit of the event's merge bonus budget; whether there was one.
    bool SetFuncMergeBonus();

    /// The way the event plays, "MergeMini3".
    void OnClickEvent();

    uiMergeMini& Board() const { return *m_uiMergeMini; }
    int MissionCount() const;
    bool IsBusy() const { return m_bAllClearGetItem; }

private:
    void checkChangeEvent();
    void refreshItem();
    void refreshQuestItem();
    float getGaugeBar() const;
    void completeMission();
    void recoverCompletedMission();
    Routine CashIn();
    void OnActionInfoItem(mgSlot* cell, bool drag);
    void UnbindCallbacks();
    prefabEventMergeMission* Row(int no) const;
    void CheckPackage();
    /// Moves the skin's prize text aside while the prize has a bonus.
    void shiftRewardDesc(bool shift);

    Ref<uiMergeMini> m_uiMergeMini;
    Ref<Node> ItemPos, NumGroup, AllClearParticle, HandAction, HandPkgAction, MissionRewardGroup, ItemList, Gauge;
    /// One skin an event, whose name holds its id; its labels named "txtTitle" show the event's name.
    Ref<Node> SkinGroup;
    Ref<Image> BoardImage, ItemImage, MissionImage, RewardImage, GaugeBar;
    Ref<btnEventMergePackage> PackageButton;
    std::string RewardBonusShiftTextName = "#E_PICKYGUEST_REWARD";
    float RewardBonusShiftX = 40;
    Ref<Label> ItemNumText, NumText, TitleText, EventPeriodText;
    Ref<nvUIEventSlotItem> RewardBonusItem;
    Ref<nvHourTimer> EventTimer;
    Ref<nvLongTouchDown> ItemButton;
    Ref<MoneyPanel> Money;

    bool m_bCreate = false;
    const CEventMerge* m_cEventMerge = nullptr;
    const CEventMerge* m_cPrevEventMerge = nullptr;
    std::string m_sItem;
    int m_nTotalNum = 0, m_nReward = 0;
    float m_fBar1Size = 0;
    bool m_bClearQuest = false, m_bAllClearGetItem = false, m_bWaitClose = false, m_bSupriseGift = false;
    bool m_bLoadPending = false;
    Ref<Node> m_oldCollection;
    Ref<Node> m_tfSkin;
    /// The unshifted places of the skins' prize texts.
    std::vector<std::pair<Ref<Node>, Vec2>> m_dicShiftOrigin;
    RoutineHandle m_corCashIn;
};
