#pragma once

#include "game/shops/banks/BankTile.h"

/// The piggy bank's tile on the order bar: it saves diamonds, more for orders of grander pieces.
class mgPigBank : public BankTile {
public:
    static void Describe(Schema<mgPigBank>& schema);

    /// Banks the diamonds of a served order, by the levels of its first two pieces.
    void AddDiamond(Vec2 position, int level1, int level2);

    static BankBook BookOf();

private:
    BankBook Book() const override { return BookOf(); }
    std::string_view PopupName() const override { return "PigBank"; }
    Event<>& OnChange() const override;
};
