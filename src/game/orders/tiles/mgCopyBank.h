#pragma once

#include "game/shops/banks/BankTile.h"

class Label;

/// The tile of the copy bank, an offer that fills with copies of an item as orders are served. Each step opens on its
/// own weekday.
class mgCopyBank : public BankTile {
public:
    static void Describe(Schema<mgCopyBank>& schema);

    /// Banks the points of a served order, by the levels of its first two pieces.
    void AddCopyItem(Vec2 position, int level1, int level2);

    static BankBook BookOf();

private:
    BankBook Book() const override { return BookOf(); }
    std::string_view PopupName() const override { return "CopyBank"; }
    Event<>& OnChange() const override;
    void PrepareFlight() override;
    void ShowAmount(int points) override;

    Ref<Label> MaxText;
};
