#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "framework/foundation/cells/nvItem.h"
#include "game/passes/PassSteps.h"
#include "game/player/money/MoneyPanel.h"

class Label;
class LevelPassItem;
class nvRecycleScrollView;
class uiPassCenter;
struct CPass;
class CPassListManager;
enum class nvAdAction;

/// The screen of a step pass: a row "pass" of that code, whose steps each pay a free reward and a second one, paid
/// for once in the store or unlocked by an advert a step. Progress (check-in days, the player's level, orders served
/// ...) divided by the step size reaches the steps. The pass centre holds four of them, and the beginner and season
/// screens one each; a host that is not the centre sets the code before it first shows.
///
/// A claim sets its flag and grants at once, before anything flies, so a fly-in cut short never pays twice. A host
/// learns of a bought pass through `PassHost::OnBuyPass`, also when the purchase was delivered while no screen was
/// open.
class uiPass : public Component {
public:
    static void Describe(Schema<uiPass>& schema);

    void SetPassCode(const std::string& code);
    const std::string& GetPassCode() const { return PassCode; }
    /// Unlocks the steps that the progress has reached since.
    void Refresh() { checkLevelPass(); }
    bool isBuyLevelPass() const { return m_bBuyPass; }
    /// The row's pass: null before the first build.
    const CPass* Pass() const { return m_cPass; }
    int StepCount() const { return static_cast<int>(m_listPassItem.size()); }

    // ---- What the cells ask of it
    CPassItem* GetPassItem(int index);
    const std::string& LvTextLang() const { return m_sLvTextLang; }
    void MarkRewardGet(int no, bool free);
    MoneyPanel::GrantResult PreGrantReward(int no, const CPassList& row, bool free);
    MoneyPanel::GrantResult PreGrantBeginnerItems(int no, const std::vector<nvItemPtr>& items);
    void AddDiamond(int no, const CPassList& row, Vec2 from, bool free, const MoneyPanel::GrantResult* grant);
    void AddBeginnerItem(const nvItemPtr& item, Vec2 from);
    void AddBeginnerItemComplete(int no);
    /// The second reward of a cell's step: taken when the pass is bought, after an advert on an advert pass.
    void StartAdPassItem(LevelPassItem& cell);

    void OnClickBuyPass();
    void OnClose();

private:
    void OnEnable() override;
    void OnDisable() override;
    void onInitItems();
    void OnOpen();
    void checkLevelPass();
    bool syncBuyPass();
    bool CheckIn_ResetIfAllClaimed();
    void CheckNewPoint(float duration);
    void setRewardLoading(bool loading);
    void redrawCells();
    void afterClaim();
    void onRewardResult(Ref<LevelPassItem> cell, bool rewarded);
    void OnRewardAd(nvAdAction action);
    void OnIAPPurchase(const std::string& result, const std::string& productId);
    /// The pass has been bought: every step shows it, and the host keeps it.
    void applyBought();
    MoneyPanel* Money() const;
    int getLevel() const;

    std::string PassCode;
    Ref<Node> ContentList, BuyButton, Loading;
    Ref<Label> BuyText, SaleTagText;
    Ref<nvRecycleScrollView> RecycleScrollView;
    std::string m_sLvTextLang;

    bool m_bOnInitItems = false, m_bPassCenter = false;
    CPass* m_cPass = nullptr;
    CPassListManager* m_cPassListManager = nullptr;
    int m_nLevelStep = 0, m_nMaxPassNum = 0;
    std::vector<CPassItem> m_listPassItem;
    int m_nStepMission = -1;
    bool m_bBuyPass = false, m_bStartPurchase = false, m_bGetFreeMoney = false, m_bSubscribed = false;
    std::string xPassInApp;
};

/// The screens that hold a pass hear of its purchase and say where its rewards fly.
class PassHost {
public:
    virtual ~PassHost() = default;
    virtual void OnBuyPass() = 0;
    virtual MoneyPanel* PassMoney() const = 0;
    /// A claim has been made in the pass of that code.
    virtual void OnPassClaim(const std::string& code) {}
};
