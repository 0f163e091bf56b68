#include <gtest/gtest.h>

#include <cmath>

#include "driver/Driver.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "game/player/ItemEnergy.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shops/roulette/RouletteRules.h"

namespace {

using namespace RouletteRules;

TEST(RouletteRules, PricesRiseThroughTheDay) {
    EXPECT_EQ(AdDiamondPrice(12), 15);
    EXPECT_EQ(AdDiamondPrice(20), 20);
    struct Case {
        int count, price;
    };
    for (const auto [count, price] : {Case{2, 10}, {3, 15}, {12, 60}}) EXPECT_EQ(DiamondPrice(count, 10, 5), price);
    EXPECT_FALSE(IsDiamondStage(1));
    EXPECT_TRUE(IsDiamondStage(12));
    EXPECT_FALSE(IsDiamondStage(13));
}

TEST(RouletteRules, TurnsSlotsAndAngles) {
    struct Case {
        const char* text;
        int min, max;
    };
    for (const auto [text, min, max] : {Case{"3", 3, 3}, {"", 5, 5}, {"4~6", 4, 6}, {"6~2", 6, 6}, {"0~3", 5, 5}}) {
        const Turns turns = ParseTurns(text);
        EXPECT_EQ(turns.min, min) << text;
        EXPECT_EQ(turns.max, max) << text;
    }

    const auto three = FillSlots({nvItem::Make("a", 1), nvItem::Make("b", 1), nvItem::Make("c", 1)});
    std::string order;
    for (const nvItemPtr& item : three) order += item->xID.AsString();
    EXPECT_EQ(order, "abcabcab");
    EXPECT_EQ(FillSlots({}).front()->xID.AsString(), "");

    for (const float start : {0.f, 37.f, -800.f, 225.f}) {
        for (int slot = 0; slot < kSlots; ++slot) {
            const float end = EndAngle(start, slot, 5);
            EXPECT_LE(end, start - 5 * 360 + 0.01f) << "it turns backwards, all its turns";
            EXPECT_EQ(SlotOfAngle(end), slot) << start << " " << slot;
        }
    }
}

class Roulette : public testing::Test {
protected:
    Roulette() { driver.Run("skip-intro\nlevel 5\ngive diamond 500\ntown\nwait 2\ntap Roulette\nwait 1"); }

    int Spins() const { return Player::DB2->GetInt("Roul_Cnt"); }
    int Diamonds() const { return Player::inst()->Diamond(); }

    Driver driver;
};

TEST_F(Roulette, OneFreeSpinThenTheyCostMoreEachTime) {
    // Each kind of spin has its own wheel, shown alone.
    const auto wheel = [this] {
        std::string shown;
        for (const char* name : {"wheelFree", "wheelAd", "wheelDiamond"}) {
            if (!driver.FindAll(std::string("Roulette/") + name).empty()) shown += name;
        }
        return shown;
    };
    EXPECT_EQ(wheel(), "wheelFree");
    driver.Run("tap Roulette/free\nwait 8");
    EXPECT_EQ(Spins(), 1);
    EXPECT_EQ(wheel(), "wheelAd");
    EXPECT_TRUE(driver.FindAll("Roulette/free").empty()) << "one free spin a day";

    int before = Diamonds();
    driver.Run("tap Roulette/adDiamond\nwait 8");
    EXPECT_EQ(Spins(), 2);
    const int paid = before - Diamonds();
    for (const int price : {10, 15, 20}) {
        before = Diamonds();
        driver.Run("tap Roulette/diamond\nwait 8");
        // A prize may be diamonds too: what was paid is the price less what was won.
        EXPECT_LE(before - Diamonds(), price);
    }
    EXPECT_GE(paid, -40);
    EXPECT_EQ(Spins(), 5);
    EXPECT_EQ(wheel(), "wheelDiamond");

    driver.Run("back\nwait 1\naway 86400\nwait 2\ntap Roulette\nwait 1");
    EXPECT_FALSE(driver.FindAll("Roulette/free").empty()) << "a new day brings a new free spin";
}

TEST_F(Roulette, ThePrizeIsGrantedAsTheWheelStarts) {
    const auto wealth = [] {
        Player& player = *Player::inst();
        return std::tuple(player.Gold(), player.Diamond(), player.Energy->Energy(), player.xQInven->Count());
    };
    const auto before = wealth();
    driver.Run("tap Roulette/free\nwait 0.5");
    EXPECT_TRUE(driver.FindAll("Roulette/popup/close").empty()) << "no leaving while it turns";
    EXPECT_NE(wealth(), before);
    EXPECT_EQ(Spins(), 1);

    // The prizes stand level on the turning wheel, so that their counts never read upside down.
    const std::vector<Ref<Node>> prizes = driver.FindAll("Roulette/wheelFree/slot/prize");
    ASSERT_EQ(prizes.size(), 8u);
    EXPECT_GT(std::abs(std::fmod(prizes[0]->Parent()->Parent()->Rotation(), 360.f)), 1) << "the wheel has turned";
    for (const Ref<Node>& prize : prizes) {
        const Vec2 right = prize->LocalToWorld({1, 0}) - prize->LocalToWorld({0, 0});
        EXPECT_NEAR(right.y / right.Length(), 0, 1e-3) << "level";
        EXPECT_GT(right.x, 0) << "not upside down";
    }
}

TEST_F(Roulette, TheWheelIsDrawnFromPicturesOfItsOwnSize) {
    // A small round picture stretched over the wheel shows stepped edges on a large screen: every picture that
    // the wheel shows is drawn at no more than its own size, and its wedges take turns of two.
    const std::vector<Ref<Node>> wheels = driver.FindAll("Roulette/wheelFree");
    ASSERT_EQ(wheels.size(), 1u);
    int pictures = 0;
    std::string wedges;
    const auto walk = [&](const auto& self, const Node& node) -> void {
        if (!node.ActiveInHierarchy()) return;
        if (const Ref<Image> image = node.GetComponent<Image>(); image && image->GetSprite()) {
            ++pictures;
            const Vec2 drawn = node.Size(), own = image->GetSprite()->size;
            EXPECT_LE(drawn.x, own.x * 1.02f) << node.Name() << " " << image->GetSprite()->name;
            EXPECT_LE(drawn.y, own.y * 1.02f) << node.Name() << " " << image->GetSprite()->name;
            if (node.Name() == "wedge") wedges += image->GetSprite()->name == "wheel_wedge" ? "a" : "b";
        }
        for (int i = 0; i < node.ChildCount(); ++i) self(self, *node.Child(i));
    };
    walk(walk, *wheels[0]);
    EXPECT_GE(pictures, 9);
    EXPECT_EQ(wedges, "abababab");
}

}  // namespace
