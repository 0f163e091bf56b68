#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "driver/Driver.h"
#include "engine/io/Paths.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/ui/zViewBehaviour.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shops/partners/ShopInAuthManager.h"

namespace {

int Diamonds() {
    return Player::inst()->xDiamond.AsInt();
}

ShopInAuthManager& Mall() {
    const auto screen = Main::GetUI("OfferWall");
    if (!screen) throw std::runtime_error("no free-charge screen");
    Ref<ShopInAuthManager> mall = screen->GetNode()->GetComponentInChildren<ShopInAuthManager>(Inactive::Include);
    if (!mall) throw std::runtime_error("no partner mall");
    return *mall;
}

std::string Orders(const std::string& rows, const std::string& status = "200") {
    return R"({"status": ")" + status + R"(", "data": [)" + rows + "]}";
}

std::string Row(const std::string& id, const std::string& status, const std::string& reward) {
    return R"({"id": "1", "order_id": ")" + id + R"(", "client_user_id": "u", "total_payment_amount": "10000",
               "total_client_commission": "500", "reward_amount": ")" +
           reward + R"(", "reward_type": "diamond", "created_at": "0", "order_status": ")" + status + R"("})";
}

}  // namespace

TEST(PartnerMall, RewardAmountsReadTheirWholeNumber) {
    struct Case {
        const char* text;
        int value;
    };
    for (const auto [text, value] :
         {Case{"1500.90", 1500}, {"-12.5", -12}, {"", 0}, {"1,200", 1200}, {"12.5-", 12}, {"abc", 0}}) {
        EXPECT_EQ(ShopInAuthManager::Parse(text), value) << text;
    }
}

/// An order is known by its whole id: "23" is a new order beside "123", and each pays once, in the save that marks it.
TEST(PartnerMall, EachPaidOrderPaysOnceByItsWholeId) {
    const std::filesystem::path data = Paths::Data() / "mall";
    std::optional<Driver> game;
    game.emplace(DriverOptions{.launch = {.dataFolder = data}});
    Driver* driver = &*game;
    driver->Run("skip-intro\nlevel 20\nwait 2\nopen OfferWall\nwait 1");
    Player::DB2->SetString("shopin_reward_orderid", "123,");
    const int before = Diamonds();

    Mall().OnOrderCheckSuccess(Orders(Row("123", "paid", "900") + "," + Row("23", "paid", "150.5")));
    driver->Run("wait 3");
    EXPECT_EQ(Diamonds(), before + 150);
    EXPECT_FALSE(ShopInAuthManager::CheckNewOrder("23", false));
    EXPECT_TRUE(ShopInAuthManager::CheckNewOrder("2", false));

    // The same reply again, and after a kill, pays nothing more: the mark was saved with the diamonds.
    Mall().OnOrderCheckSuccess(Orders(Row("23", "paid", "150")));
    // Nothing is saved after the grant: a new process over the same folder is the game after a kill.
    game.reset();
    game.emplace(DriverOptions{.launch = {.dataFolder = data}});
    driver = &*game;
    driver->Run("wait 2\nopen OfferWall\nwait 1");
    EXPECT_EQ(Diamonds(), before + 150);
    EXPECT_FALSE(ShopInAuthManager::CheckNewOrder("23", false));
    EXPECT_EQ(Diamonds(), before + 150);
    Mall().OnOrderCheckSuccess(Orders(Row("23", "paid", "150")));
    driver->Run("wait 1");
    EXPECT_EQ(Diamonds(), before + 150);

    // A refund is counted once and takes no diamonds back; a reply that is not good pays nothing.
    Mall().OnOrderCheckSuccess(Orders(Row("23", "refund", "150")));
    Mall().OnOrderCheckSuccess(Orders(Row("23", "refund", "150")));
    EXPECT_EQ(Player::DB2->GetInt("shopin_refund_total"), 150);
    Mall().OnOrderCheckSuccess(Orders(Row("77", "paid", "500"), "500"));
    Mall().OnOrderCheckSuccess("not json");
    driver->Run("wait 1");
    EXPECT_EQ(Diamonds(), before + 150);
    EXPECT_TRUE(ShopInAuthManager::CheckNewOrder("77", false));
}
