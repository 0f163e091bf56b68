#include "game/player/Player/Player.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/io/Preferences.h"
#include "framework/online/nvNetwork.h"
#include "framework/services/G.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "game/player/SpendingDrops.h"
#include "game/shell/Main/Main.h"

namespace {

constexpr int kMostOverdraftReports = 3;
/// Up to this level, a player who is short of diamonds is offered the starter gift instead of the shop.
constexpr int kLastStarterLevel = 9;

void ReportOverdraft(const char* tag, int balance, int change, int& reportsSent) {
    if (int64_t{balance} + change >= 0 || reportsSent >= kMostOverdraftReports) return;
    ++reportsSent;
    Main::SendLog(tag, Format("{0},{1}", balance, change));
}

void BookChange(int change, const nvEncrypt& earned, const nvEncrypt& spent) {
    if (change > 0) {
        earned.AddInt(change);
    } else {
        GameSnd::Play("gold");
        spent.AddInt(-change);
    }
}

const char* CookieService(int cookies) {
    if (cookies == Main::GetIntCfg("UseCookieCount_Image", 80)) return "image";
    return cookies == Main::GetIntCfg("UseCookieCount_Text", 10) ? "text" : "unknown";
}

std::vector<std::string> LikedStages(std::string_view list) {
    return Strings::Split(list, ',', Strings::Empties::Drop);
}

}  // namespace

std::string Player::GetGold(int n) {
    return nvInteger::ToComma(n);
}

void Player::AddGold(int nGold, bool bNoti) {
    if (nGold == 0) return;

    BookChange(nGold, xGold_get, xGold_use);
    if (nGold < 0) {
        ReportOverdraft("!골드음수", Gold(), nGold, m_nLogNegGold);
    } else {
        if (!Main::IsTestMode()) xGoldRevenue.AddLong(nGold);
        if (!nvNetwork::IsAvailable()) xGoldRevenueOffline.AddLong(nGold);
    }
    xGold.AddInt(nGold);
    if (bNoti) ChangeGold();
}

void Player::AddDiamond(int nDiamond, bool bNoti) {
    if (nDiamond == 0) return;

    BookChange(nDiamond, xDiamond_get, xDiamond_use);
    if (nDiamond < 0) {
        EarnDropsForSpending("diamond_0", -nDiamond);
        ReportOverdraft("!다이아음수", Diamond(), nDiamond, m_nLogNegDia);
    }
    xDiamond.AddInt(nDiamond);
    if (bNoti) ChangeDiamond();
}

void Player::AddStar(int nStar, bool bNoti) {
    if (nStar == 0) return;

    if (nStar < 0) GameSnd::Play("gold");
    xStar.AddInt(nStar);
    if (bNoti) ChangeStar();
}

void Player::AddCookie(int nCookie, bool bNoti) {
    if (nCookie == 0) return;

    BookChange(nCookie, xCookie_get, xCookie_use);
    xCookie.AddInt(nCookie);
    if (bNoti) ChangeCookie();
}

bool Player::UseGold(int nGold, bool bPopUp) {
    if (Gold() < nGold) {
        if (bPopUp) Main::OpenGoldShop();
        return false;
    }
    AddGold(-nGold);
    GameSnd::Play("coin_get");
    return true;
}

bool Player::UseStar(int nStar, bool bPopup) {
    if (Star() < nStar) {
        if (bPopup) Main::OpenUI("StarPlay");
        return false;
    }
    DailyQuest("ustar", nStar);
    AddStar(-nStar);
    GameSnd::Play("diamond");
    return true;
}

bool Player::UseDiamond(int nDiamond) {
    if (Diamond() < nDiamond) {
        // Without the gift's screen, the shop is the only help that there is.
        if (GetLevel() > kLastStarterLevel || IsRewardedZevevSpecialItem() || !Main::GetUI("ZevevSpecialGift")) {
            BuyConfirmDiamondShop();
        } else {
            Main::StageLog("da20");
            Main::OpenUI("ZevevSpecialGift");
        }
        return false;
    }
    if (nDiamond > 0) DailyQuest("udiamond", nDiamond);
    AddDiamond(-nDiamond);
    GameSnd::Play("diamond");
    return true;
}

void Player::BuyConfirmDiamondShop() {
    Main::Alert("#SHOP_DIAMOND_CHARGE", [](Text) { Main::OpenDiamondShop(true); });
}

bool Player::UseCookie(int nCookie) {
    if (nCookie <= 0) return true;
    if (Cookie() < nCookie) return false;

    AddCookie(-nCookie);
    Cookie_log(CookieService(nCookie), nCookie);
    return true;
}

void Player::SetPendingDeduction(int amount) {
    if (amount < 0) {
        Log::Error("SetPendingDeduction: a negative amount is refused, amount={0}", amount);
        return;
    }
    m_nPendingCookieDeduction = amount;
    Log::Info("[Fake UI] cookies shown as spent: {0} (held: {1}, shown: {2})", amount, Cookie(), DisplayCookie());
    ChangeCookie();
}

void Player::ConfirmPendingDeduction() {
    const int amount = std::exchange(m_nPendingCookieDeduction, 0);
    if (amount < 1) return;

    Log::Info("[Fake UI] cookies spent: {0} (taken now)", amount);
    UseCookie(amount);
}

void Player::ClearPendingDeduction() {
    const int amount = std::exchange(m_nPendingCookieDeduction, 0);
    if (amount < 1) return;

    Log::Info("[Fake UI] cookie spending cancelled: {0} (none were taken, held: {1})", amount, Cookie());
    ChangeCookie();
}

int Player::GetItem(std::string_view sName) const {
    return m_dbItem->GetInt(sName);
}

void Player::AddItem(std::string_view sName, int nNum, bool bNoti) {
    if (sName == "Gold") {
        AddGold(nNum, bNoti);
    } else {
        m_dbItem->AddInt(sName, nNum);
    }
}

int Player::AddItemList(std::string_view sItemList, bool bNoti) {
    int gold = 0;
    for (const auto& [name, count] : G::ParseItemNum(sItemList, '\n')) {
        AddItem(name, count, bNoti);
        if (name == "Gold" || (name == "Money" && gold == 0)) gold = count;
    }
    return gold;
}

void Player::SetLike(int nStageIdx, bool bLike) {
    std::vector<std::string> stages = LikedStages(m_sNormalLike);
    std::erase(stages, std::to_string(nStageIdx));
    if (bLike) stages.push_back(std::to_string(nStageIdx));

    m_sNormalLike.clear();
    for (const std::string& stage : stages) m_sNormalLike += stage + ",";
    Preferences::SetString("NormalLike", m_sNormalLike);
}

bool Player::IsLike(int nStage) const {
    return std::ranges::count(LikedStages(m_sNormalLike), std::to_string(nStage)) > 0;
}

void Player::AllClearLike() {
    m_sNormalLike.clear();
    Preferences::SetString("NormalLike", "");
}
