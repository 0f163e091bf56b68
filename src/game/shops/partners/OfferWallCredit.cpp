#include "game/shops/partners/OfferWallCredit.h"

#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "platform/OfferWall.h"
#include "platform/Platform.h"

namespace {

constexpr std::string_view kDiamondCurrency = "dia";

}  // namespace

OfferWallCredit::Spending OfferWallCredit::Pending() const {
    const std::vector<std::string> parts = Strings::Split(Player::DB2->GetString(Key()), '|');
    if (parts.size() != 3) return {};
    return {parts[0], parts[1], Strings::ParseInt(parts[2]).value_or(0)};
}

bool OfferWallCredit::IsSpending() const {
    return !Pending().id.empty();
}

void OfferWallCredit::Ask(const Spending& spending) const {
    Platform::Get<OfferWall>().Spend(m_wall, spending.currency, spending.amount, spending.id);
}

void OfferWallCredit::Check(const std::string& currency) const {
    if (const Spending pending = Pending(); !pending.id.empty()) return Ask(pending);
    Platform::Get<OfferWall>().QueryBalance(m_wall, currency);
}

void OfferWallCredit::OnBalance(const std::string& wall, const std::string& currency, int balance) const {
    if (wall != m_wall || balance <= 0) return;
    if (const Spending pending = Pending(); !pending.id.empty()) return Ask(pending);
    const Spending spending{Codecs::ToHex(Crypto::RandomBytes(16)), currency, balance};
    Player::DB2->SetString(Key(), Format("{0}|{1}|{2}", spending.id, spending.currency, spending.amount));
    // Only a spend that the save knows of is asked for: its diamonds can then never be lost.
    if (!nvEncryptDBMng::Save()) {
        Player::DB2->SetString(Key(), "");
        return;
    }
    Ask(spending);
}

bool OfferWallCredit::OnSpent(const std::string& wall, const std::string& spendId, bool done,
                              const Where& where) const {
    const Spending pending = Pending();
    if (wall != m_wall || pending.id.empty() || pending.id != spendId) return false;
    Player::DB2->SetString(Key(), "");
    if (done && pending.currency == kDiamondCurrency) {
        if (where.money) {
            where.money->Add("diamond", pending.amount, where.from);
        } else {
            MoneyPanel::Grant("diamond", pending.amount);
        }
        if (where.log) where.log(Format("diamond0:{0},", pending.amount));
    } else if (done) {
        Log::Warning("[OfferWall] {0} of the currency {1} was spent at the wall and is not paid", pending.amount,
                     pending.currency);
    }
    nvEncryptDBMng::Save();
    return true;
}
