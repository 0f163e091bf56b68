#include "game/orders/tiles/mgCopyBank.h"

#include "engine/core/Format.h"
#include "engine/ui/Label.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/player/Player/Player.h"
#include "game/rewards/flight/nvItemFlyEffect.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/shops/BankTables.h"

REGISTER_COMPONENT(mgCopyBank, BankTile);

void mgCopyBank::Describe(Schema<mgCopyBank>& schema) {
    schema.Optional("MaxText", &mgCopyBank::MaxText);
}

BankBook mgCopyBank::BookOf() {
    return {*Player::inst()->xCopyBank,
            {"Copy", "!CopyBank",
             [](int step) -> const BankRow* {
                 return GameDataManager::inst()->CopyBankManager->GetCopyBank("copy" + std::to_string(step));
             },
             &Main::SendLog}};
}

Event<>& mgCopyBank::OnChange() const {
    return Player::inst()->OnChangeCopyBank;
}

void mgCopyBank::AddCopyItem(Vec2 position, int level1, int level2) {
    const auto* bank = static_cast<const CCopyBank*>(Row());
    if (!IsActive() || !bank) return;
    const int points = BankIcons(bank->xNum->xNum.AsFloat(), level1, level2);
    Deposit(position, {points, points});
}

void mgCopyBank::PrepareFlight() {
    const auto* bank = static_cast<const CCopyBank*>(Row());
    const auto flights = GetComponentInChildren<nvItemFlyEffect>(Inactive::Include);
    if (bank && flights) flights->SetSprite(Main::GetSprite(bank->xNum->xID.AsString()));
}

void mgCopyBank::ShowAmount(int points) {
    const auto* bank = static_cast<const CCopyBank*>(Row());
    if (!MaxText || !bank) return;
    // The gauge counts points; the tile tells copies.
    if (GaugeBar->GaugeText == MaxText) GaugeBar->GaugeText = nullptr;
    MaxText->SetText(Format("{0}/{1}", bank->GetLvToNum(points), bank->GetStep2Num()));
}
