#include "game/shops/banks/mgPigBank.h"

#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/shops/BankTables.h"

REGISTER_COMPONENT(mgPigBank, BankTile);

void mgPigBank::Describe(Schema<mgPigBank>&) {}

BankBook mgPigBank::BookOf() {
    return {*Player::inst()->xPigBank,
            {"Diamond", "!PigBank",
             [](int step) -> const BankRow* {
                 return GameDataManager::inst()->PigBankManager->GetPigBank("bank" + std::to_string(step));
             },
             &Main::SendLog}};
}

Event<>& mgPigBank::OnChange() const {
    return Player::inst()->OnChangePigBank;
}

void mgPigBank::AddDiamond(Vec2 position, int level1, int level2) {
    const auto* bank = static_cast<const CPigBank*>(Row());
    if (!IsActive() || !bank) return;
    Deposit(position, {BankIcons(bank->xNum.AsFloat(), level1, level2),
                       PigBankDiamonds(bank->xDiamond.AsFloat(), level1, level2)});
}
