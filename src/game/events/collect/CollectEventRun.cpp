#include "game/events/collect/CollectEventRun.h"

#include "framework/foundation/stores/nvEncryptBitCheck.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/collect/CollectEventProgress.h"
#include "game/events/collect/CollectEventTables.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"

namespace {

Player& P() {
    return *Player::inst();
}

GameDataManager& Tables() {
    return *GameDataManager::inst();
}

class FirstRun : public CollectEventRun {
public:
    nvEncrypt& Id() const override { return P().CEvt_id; }
    std::string DefaultId() const override { return "crane"; }
    nvEncrypt& State() const override { return P().CEvt_state; }
    nvEncrypt& Num() const override { return P().CEvt_num; }
    nvEncrypt& PrevNum() const override { return P().CEvt_prevNum; }
    nvEncrypt& EndDate() const override { return P().CEvt_edate; }
    nvEncryptBitCheck& Free() const override { return P().CEvt_getFree; }
    nvEncryptBitCheck& Cash1() const override { return P().CEvt_getCash1; }
    nvEncryptBitCheck& Cash2() const override { return P().CEvt_getCash2; }
    nvEncryptBitCheck& Completion() const override { return P().CEvt_getCash3; }

    bool HasRow() const override { return Row() != nullptr; }
    int Number() const override { return Row() ? Row()->No : 0; }
    CCollectEventLvList& Levels() const override { return *Tables().CollectEventLvList; }
    std::vector<CollectStep> Steps() const override {
        std::vector<CollectStep> steps;
        for (const CCollectEventPass& step :
             Tables().CollectEventPassList->GetPassList(Id().AsString(), P().CEvt_isNewTable()))
            steps.push_back({step.m__itemFree, step.m__itemCash});
        return steps;
    }
    std::vector<nvItemPtr> CompletionItems() const override { return Row() ? Row()->xItems : std::vector<nvItemPtr>{}; }
    std::string Product() const override { return Row() ? Row()->xInApp.AsString() : ""; }
    bool IsPassBought() const override { return P().CEvt_isBuyPass(Row()); }

    std::string TitleKey() const override { return "CEVENT_" + Id().AsString(); }
    std::string EndScreen() const override { return "CollectEventEnd"; }
    std::string BadgeChain() const override { return "cbadge"; }
    Event<>& NumChanged() const override { return P().OnChangeCEvtNum; }
    void LevelUpLog(int level, int diamonds) const override {
        P().CEvtLevelUp_log(Id().AsString(), IsPassBought() ? "pass" : "free", std::to_string(level),
                            std::to_string(diamonds));
    }
    void CompleteLog() const override { P().CEvtComplette_log(Id().AsString(), IsPassBought() ? "pass" : "free"); }
    void RunLifecycleStep() const override {
        if (const Ref<uiMerge> board = Main::MergeUI()) board->CheckCollectEventStart();
    }

protected:
    int64_t PassExtension() const override { return 86400; }

private:
    const CCollectEvent* Row() const { return P().CEvt_GetEvent(Id().AsString()); }
};

class SecondRun : public CollectEventRun {
public:
    nvEncrypt& Id() const override { return P().CEvt2_id; }
    std::string DefaultId() const override { return "fevertime"; }
    nvEncrypt& State() const override { return P().CEvt2_state; }
    nvEncrypt& Num() const override { return P().CEvt2_num; }
    nvEncrypt& PrevNum() const override { return P().CEvt2_prevNum; }
    nvEncrypt& EndDate() const override { return P().CEvt2_edate; }
    nvEncryptBitCheck& Free() const override { return P().CEvt2_getFree; }
    nvEncryptBitCheck& Cash1() const override { return P().CEvt2_getCash1; }
    nvEncryptBitCheck& Cash2() const override { return P().CEvt2_getCash2; }
    nvEncryptBitCheck& Completion() const override { return P().CEvt2_getCash3; }

    bool HasRow() const override { return Row() != nullptr; }
    int Number() const override { return Row() ? Row()->No : 0; }
    CCollectEventLvList& Levels() const override { return *Tables().CollectEvent2LvList; }
    std::vector<CollectStep> Steps() const override {
        std::vector<CollectStep> steps;
        if (!Row()) return steps;
        for (const CCollectEvent2Pass& step :
             Tables().CollectEvent2PassList->GetPassList(Row()->xRewardPass.AsString()))
            steps.push_back({step.xItemFree, step.xItemCash});
        return steps;
    }
    std::vector<nvItemPtr> CompletionItems() const override { return Row() ? Row()->xItems : std::vector<nvItemPtr>{}; }
    std::string Product() const override { return Row() ? Row()->xInApp.AsString() : ""; }
    bool IsPassBought() const override { return P().CEvt2_isBuyPass(); }

    std::string TitleKey() const override { return "CEVT2_" + Id().AsString(); }
    std::string EndScreen() const override { return "CollectEvent2End"; }
    std::string BadgeChain() const override { return "zodiac"; }
    Event<>& NumChanged() const override { return P().OnChangeCEvt2Num; }
    void LevelUpLog(int level, int diamonds) const override {
        P().CEvt2LevelUp_log(Id().AsString(), IsPassBought() ? "pass" : "free", std::to_string(level),
                             std::to_string(diamonds));
    }
    void CompleteLog() const override { P().CEvt2Complette_log(Id().AsString(), IsPassBought() ? "pass" : "free"); }
    void RunLifecycleStep() const override {
        if (const Ref<uiMerge> board = Main::MergeUI()) board->CheckCollectEvent2Start();
    }

protected:
    int64_t PassExtension() const override { return 3600; }

private:
    const CCollectEvent2* Row() const { return Tables().CollectEvent2List->GetEvent(Id().AsString()); }
};

}  // namespace

CollectEventRun& CollectEventRun::First() {
    static FirstRun run;
    return run;
}

CollectEventRun& CollectEventRun::Second() {
    static SecondRun run;
    return run;
}

bool CollectEventRun::IsOver() const {
    return nvDateTime::GetUnixTimestampUtc() >= EndDate().AsLong();
}

bool CollectEventRun::IsMaxLevel() const {
    return ::IsMaxLevel(Levels(), Num().AsInt());
}

bool CollectEventRun::DeliverPass() const {
    const std::string product = Product();
    if (product.empty() || IsPassBought()) return false;
    Player& player = P();
    player.InApp_onceBuy(product);
    EndDate().SetLong(EndDate().AsLong() + PassExtension());
    if (player.InAppBuy_IsRepair(product)) player.InAppBuy_Pop(product, false);
    player.Save();
    return true;
}

bool CollectEventRun::DeliverOwedPass() const {
    const std::string product = Product();
    if (product.empty() || IsPassBought() || !P().InAppBuy_IsRepair(product)) return false;
    Main::SendLog("패스컨슘", product + ":" + std::to_string(P().InAppBuy_Cnt(product)));
    return DeliverPass();
}

bool CollectEventRun::IsAllClaimed() const {
    const std::vector<CollectStep> steps = Steps();
    const int reached = Levels().GetNumToLv(Num().AsInt())->m_nLv;
    const bool bought = IsPassBought();
    for (int level = 1; level <= reached && level <= std::ssize(steps); ++level) {
        const CollectStep& step = steps[level - 1];
        if (step.Free && !Free().IsSet(level)) return false;
        if (!bought) continue;
        if (!step.Cash.empty() && !Cash1().IsSet(level)) return false;
        if (step.Cash.size() > 1 && !Cash2().IsSet(level)) return false;
    }
    if (!bought || !IsMaxLevel()) return true;
    for (int i = 1; i <= std::ssize(CompletionItems()); ++i)
        if (!Completion().IsSet(i)) return false;
    return true;
}
