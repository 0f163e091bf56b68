// What the content compiler cannot see row by row: that the shipped numbers make a game that can be played through.

#include <numeric>

#include "TablesTest.h"
#include "framework/foundation/random/nvWell512.h"
#include "game/orders/mgQuest.h"
#include "game/player/Player/Player.h"
#include "game/tables/TableRow.h"
#include "game/tables/items/BookTables.h"
#include "game/tables/items/ProducerTables.h"
#include "game/tables/items/RewardTables.h"
#include "game/tables/orders/OrderTables.h"
#include "game/tables/town/TownTables.h"
#include "game/town/floors/btnMake.h"

namespace {

constexpr int kLastOrderLevel = Player::kTopLevel, kProducingLevel = 4, kPowerModeLevels = 10;

/// What a piece is worth in level 1 pieces.
int Worth(std::string_view piece) {
    return 1 << (LevelOf(piece) - 1);
}

int Worth(const CQuest& order) {
    int worth = 0;
    for (const nvItemPtr& item : order.xOrderItems) worth += Worth(item->ToString()) * item->xNum.AsInt();
    return worth;
}

/// The gold of an order by the rule of docs/content.md, if all that goes into it is of a producer's first chain: 5 a
/// level 1 piece and 10 on top, and from level 29, where the upper floors' orders begin, that times 1.5, from 30 times
/// 2 and 0.03 more each level. A second chain pays 8 a piece in place of 5.
double GoldOfTheRule(int level, int worth) {
    const double times = level <= 28 ? 1 : level == 29 ? 1.5 : 2 + 0.03 * (level - 30);
    return times * (5 * worth + 10);
}

class ShippedTables : public TablesTest {
protected:
    ShippedTables() { LoadShipped(); }

    std::vector<CQuest*> OrdersOfLevel(int level) {
        std::vector<CQuest*> orders;
        for (int step = 1; tables->QuestManager->IsCheckQuest(level, step); ++step)
            std::ranges::copy(tables->QuestManager->GetQuestList(level, step), std::back_inserter(orders));
        return orders;
    }

    /// Adds the chains that a producer makes for a player of this level, and what those make in turn.
    void AddChainsMadeBy(const std::string& producer, int level, std::set<std::string>& chains) {
        const bool refills = tables->BookManager->GetBook(producer)->xIsEnergy.AsBool();
        for (int tap = 0; tap < 100; ++tap) {
            const std::string chain = ChainOf(Tap(producer, refills ? level : kProducingLevel));
            if (chains.insert(chain).second && tables->BookManager->IsMakeItem(chain))
                AddChainsMadeBy(chain, level, chains);
        }
    }

    /// The price of each decoration in the order that a new player buys them, floor by floor up to the spare one.
    std::vector<int> DecorationPrices() {
        std::vector<int> prices;
        for (int number = 1;; ++number) {
            const Ref<Node> floor = Screens::Instantiate(fmt::format("Floor{:02}", number), nullptr);
            const auto decorations = floor->GetComponentsInChildren<btnMake>(Inactive::Include);
            floor->DestroyNow();
            if (decorations.empty()) break;
            // A new player stands on the first floor with all but three of its decorations.
            const size_t owned = number == 1 ? decorations.size() - 3 : 0;
            const int price = tables->ShopManager->GetDecoPrice(fmt::format("f{}", number));
            EXPECT_GT(price, prices.empty() ? 0 : prices.back()) << number;
            prices.insert(prices.end(), decorations.size() - owned, price);
        }
        // The last decoration of the tower makes the top level, so every purchase is counted.
        EXPECT_EQ(static_cast<int>(prices.size()), Player::ExpOfLevel(kLastOrderLevel));
        return prices;
    }

    std::string Tap(const std::string& producer, int level, int producerLevel = kProducingLevel) {
        const auto drawn = nvRivetMng::inst()->GetProbability(producer, level, producerLevel);
        return drawn ? drawn->sItem : "";
    }
};

TEST_F(ShippedTables, EveryLevelOfEveryChainIsAPieceThatWorks) {
    for (const auto& [chain, book] : *tables->BookManager) {
        if (book.Category == "guest") continue;
        for (int level = 1; level <= std::max(book.xMaxLv.AsInt(), book.xSelfLvUp.AsInt()); ++level) {
            const std::string piece = PieceId(chain, level);
            SCOPED_TRACE(piece);
            EXPECT_GT(tables->GetPrice(piece).AsInt(), 1);
            if (book.xIsPoint.AsBool()) EXPECT_TRUE(tables->BookItemRewardManager->Contains(piece));
            if (book.xOpenLv.AsInt() > 0) {
                const CChestItem* chest = tables->ChestItemManager->GetChestItem(piece);
                ASSERT_TRUE(chest);
                EXPECT_TRUE(chest->xNum.AsInt() == 0 || Tap(chest->GetLinkRate(), chest->GetLinkRateLv(level)) != "");
            }
            if (!book.IsMakeItem || level < book.xMakeLv.AsInt()) continue;

            EXPECT_TRUE(tables->MakeLevelManager->Contains(piece) ||
                        tables->MakeLevelManager->Contains(std::to_string(level)));
            const bool refills = book.xIsEnergy.AsBool();
            for (const int first : refills ? std::vector{0, kLastOrderLevel} : std::vector{level})
                for (const int second : {level, level + kPowerModeLevels}) EXPECT_NE(Tap(chain, first, second), "");
        }
    }
}

TEST_F(ShippedTables, OrdersAskOnlyForWhatEarlierRewardsCanMake) {
    std::map<std::string, int> worthOwned = {{"basket", Worth("basket_04")}};
    for (int level = 1; level <= kLastOrderLevel; ++level) {
        std::set<std::string> makeable;
        for (const auto& [chain, worth] : worthOwned)
            if (tables->BookManager->IsMakeItem(chain) && worth >= Worth(PieceId(chain, kProducingLevel)))
                AddChainsMadeBy(chain, level - 1, makeable);

        const std::vector<CQuest*> orders = OrdersOfLevel(level);
        EXPECT_FALSE(orders.empty()) << level;
        for (const CQuest* order : orders) {
            for (const nvItemPtr& item : order->xOrderItems)
                EXPECT_TRUE(makeable.contains(ChainOf(item->ToString()))) << order->ID << " " << item->ToString();
            if (!order->IsSub)
                for (const nvItemPtr& item : order->xRewardItems)
                    worthOwned[ChainOf(item->ToString())] += Worth(item->ToString()) * item->xNum.AsInt();
        }
    }
}

// A main order pays its first reward and a side order its diamonds and then a piece: whatever a row lists past those
// would never be paid.
TEST_F(ShippedTables, OrdersListOnlyTheRewardsThatTheyPay) {
    for (int level = 1; level <= kLastOrderLevel; ++level)
        for (const CQuest* order : OrdersOfLevel(level))
            EXPECT_LE(order->xRewardItems.size(), order->IsSub ? 2u : 1u) << order->ID;
}

// The upper levels' energy, chests and stars ride on their own orders, met as the player climbs: every level holds an
// energy reward and a chest, one at a time, and the stars of the orders come every few levels.
TEST_F(ShippedTables, TheUpperLevelsPayTheirOwnEnergyChestsAndStars) {
    constexpr int kFirstUpperLevel = 29, kLevelsBetweenStars = 5;
    const auto kind = [&](const nvItemPtr& item) {
        const CBookItemReward* piece = tables->BookItemRewardManager->Find(item->ToString());
        return piece ? piece->Reward : RewardType::None;
    };
    int starred = 0;
    for (int level = 1; level <= kLastOrderLevel; ++level) {
        bool energy = false, chest = false;
        for (const CQuest* order : OrdersOfLevel(level)) {
            if (order->IsSub) continue;
            for (const nvItemPtr& item : order->xRewardItems) {
                const bool isChest = ChainOf(item->ToString()).find("chest") != std::string::npos;
                energy |= kind(item) == RewardType::Energy;
                chest |= isChest;
                if (kind(item) == RewardType::Star) starred = level;
                if (level >= kFirstUpperLevel && (isChest || kind(item) == RewardType::Energy))
                    EXPECT_EQ(item->xNum.AsInt(), 1) << order->ID << " " << item->ToString();
            }
        }
        if (level < kFirstUpperLevel) continue;
        EXPECT_TRUE(energy) << level;
        EXPECT_TRUE(chest) << level;
        EXPECT_LE(level - starred, kLevelsBetweenStars) << level;
    }
}

TEST_F(ShippedTables, OrdersPayForTheDecorationsOfTheirLevel) {
    const std::vector<int> prices = DecorationPrices();
    ASSERT_EQ(static_cast<int>(prices.size()), Player::ExpOfLevel(kLastOrderLevel));

    int gold = 0, bought = 0;
    for (int level = 1; level <= kLastOrderLevel; ++level) {
        for (const CQuest* order : OrdersOfLevel(level)) gold += order->xRewardGold.AsInt();
        for (; bought < Player::ExpOfLevel(level); ++bought) gold -= prices[bought];
        EXPECT_GE(gold, 0) << level;
    }
}

// Above level 28 the orders pay more for what goes into them, so each level holds fewer ones: about its own
// decorations (0.9 to 1.08 of them), as a player comes to the upper floors with the lower levels' spare gold and the
// orders of levels 25 to 28 still to serve, and the sales and the weekly events pay on top. Orders that pay for two or
// more levels each fall behind the player, who then never meets the upper levels' asks and rewards.
TEST_F(ShippedTables, TheUpperLevelsOrdersPayAboutTheirOwnDecorations) {
    const std::vector<int> prices = DecorationPrices();
    ASSERT_EQ(static_cast<int>(prices.size()), Player::ExpOfLevel(kLastOrderLevel));
    for (int level = 29; level <= kLastOrderLevel; ++level) {
        int gold = 0;
        for (const CQuest* order : OrdersOfLevel(level)) gold += order->xRewardGold.AsInt();
        const int cost =
            std::reduce(prices.begin() + Player::ExpOfLevel(level - 1), prices.begin() + Player::ExpOfLevel(level));
        EXPECT_THAT(static_cast<double>(gold) / cost, testing::AllOf(testing::Ge(0.8), testing::Le(1.1))) << level;
    }
}

// An order pays by the rule of its level: no less than a first chain's pieces would earn, and no more than those of a
// second chain and a used-up maker's, which pay up to some 1.7 times as much.
TEST_F(ShippedTables, OrdersPayByTheRuleOfTheirLevel) {
    for (int level = 1; level <= kLastOrderLevel; ++level) {
        for (const CQuest* order : OrdersOfLevel(level)) {
            if (order->IsSub) continue;
            const double rule = GoldOfTheRule(level, Worth(*order));
            EXPECT_GE(order->xRewardGold.AsInt(), 0.95 * rule) << order->ID;
            EXPECT_LE(order->xRewardGold.AsInt(), 1.75 * rule) << order->ID;
        }
    }
}

// The upper levels ask for every producer's second chain about as often: for each level that its producer makes it,
// no fewer pieces than 0.7 of the mean of the chains of that tier, its own among them, so that a chain that came late
// (music, from level 32) is not left aside.
TEST_F(ShippedTables, TheUpperLevelsAskForEverySecondChainAboutAsOften) {
    constexpr int kFirstUpperLevel = 29;
    std::map<std::string, double> askedALevel;
    for (const auto& [chain, book] : *tables->BookManager) {
        if (book.Category != "item" || book.xTier.AsString() != "2nd" || book.MakeGetList.empty()) continue;
        const std::string& producer = book.MakeGetList.front();
        int made = kFirstUpperLevel;
        for (; made <= kLastOrderLevel; ++made) {
            bool drawn = false;
            for (int tap = 0; tap < 100 && !drawn; ++tap) drawn = ChainOf(Tap(producer, made)) == chain;
            if (drawn) break;
        }
        int asked = 0;
        for (int level = kFirstUpperLevel; level <= kLastOrderLevel; ++level)
            for (const CQuest* order : OrdersOfLevel(level))
                for (const nvItemPtr& item : order->xOrderItems)
                    if (ChainOf(item->ToString()) == chain) asked += item->xNum.AsInt();
        ASSERT_LE(made, kLastOrderLevel) << chain;
        askedALevel[chain] = static_cast<double>(asked) / (kLastOrderLevel - made + 1);
    }
    ASSERT_GE(askedALevel.size(), 8u);
    double mean = 0;
    for (const auto& [chain, asked] : askedALevel) mean += asked / std::ssize(askedALevel);
    for (const auto& [chain, asked] : askedALevel) EXPECT_GE(asked / mean, 0.7) << chain;
}

// An upper level asks for each piece in one of its main orders at most: the same piece at the same pay side by side, or
// again a step later, looks to the player like a fault.
TEST_F(ShippedTables, TheUpperLevelsAskForAPieceOnceALevel) {
    constexpr int kFirstUpperLevel = 29;
    for (int level = kFirstUpperLevel; level <= kLastOrderLevel; ++level) {
        std::map<std::string, std::string> askedBy;
        for (const CQuest* order : OrdersOfLevel(level)) {
            if (order->IsSub) continue;
            for (const nvItemPtr& item : order->xOrderItems) {
                const auto [first, added] = askedBy.emplace(item->ToString(), order->ID);
                EXPECT_TRUE(added) << item->ToString() << " in " << first->second << " and " << order->ID;
            }
        }
    }
}

// From level 45 a level's asks come in fewer orders that grow: at least two of its main orders ask for two kinds, its
// pieces are of level 6 on the mean, and those of levels 55 to 60 a quarter of a level above those of 45 to 49.
TEST_F(ShippedTables, TheUpperLevelsAskForTwoKindsInPiecesThatGrow) {
    constexpr int kFirstLevel = 45;
    const auto meanLevel = [&](int from, int to) {
        double levels = 0, pieces = 0;
        for (int level = from; level <= to; ++level)
            for (const CQuest* order : OrdersOfLevel(level)) {
                if (order->IsSub) continue;
                for (const nvItemPtr& item : order->xOrderItems) {
                    levels += LevelOf(item->ToString()) * item->xNum.AsInt();
                    pieces += item->xNum.AsInt();
                }
            }
        return levels / pieces;
    };
    const auto ofTwoKinds = [](const CQuest* order) { return !order->IsSub && order->xOrderItems.size() >= 2; };
    for (int level = kFirstLevel; level <= kLastOrderLevel; ++level) {
        EXPECT_GE(std::ranges::count_if(OrdersOfLevel(level), ofTwoKinds), 2) << level;
        EXPECT_GE(meanLevel(level, level), 6.0) << level;
    }
    EXPECT_GE(meanLevel(55, kLastOrderLevel) - meanLevel(kFirstLevel, 49), 0.25);
}

// The order bar shows a level's orders a step at a time. The upper levels hold few orders, so a step of one main order
// leaves the player a single ask to work on: from level 29 no level has more than two such steps, and from 45, where a
// level holds three or four, no more than one.
TEST_F(ShippedTables, TheUpperLevelsShowTwoOrdersAtATime) {
    constexpr int kFirstUpperLevel = 29, kFewerOrdersLevel = 45;
    for (int level = kFirstUpperLevel; level <= kLastOrderLevel; ++level) {
        int single = 0;
        for (int step = 1; tables->QuestManager->IsCheckQuest(level, step); ++step)
            single += std::ranges::count_if(tables->QuestManager->GetQuestList(level, step),
                                            [](const CQuest* order) { return !order->IsSub; }) == 1;
        EXPECT_LE(single, level < kFewerOrdersLevel ? 2 : 1) << level;
    }
}

// Who places an order is drawn from its id, the same for every player, so each regular must be drawn for a main order
// within a few levels of those that it may place, before the orders that a player serves at the top (54): one who never
// is never met, neither on its floor nor in the book.
TEST_F(ShippedTables, EveryRegularPlacesAnOrderSoonAfterTheyMay) {
    constexpr int kLevelsToCome = 3, kTopServed = 54;
    for (int floor = 2; floor <= 20; ++floor) {
        const std::string regular = fmt::format("guest_{:02}", floor);
        int from = 0;
        for (int level = 1; level <= kLastOrderLevel && from == 0; ++level)
            for (const nvProbabilityItemPtr& row : nvRivetMng::inst()->GetRateList("order_guest", level))
                if (row->sItem == regular) from = level;
        ASSERT_GT(from, 0) << regular;
        int placed = 0;
        for (int level = from; level <= std::min(from + kLevelsToCome, kTopServed); ++level)
            for (const CQuest* order : OrdersOfLevel(level)) {
                if (order->IsSub) continue;
                nvWell512 draw(static_cast<uint32_t>(mgQuest::GuestSeed(order->ID)));
                const auto drawn = nvRivetMng::inst()->GetProbability("order_guest", level, &draw);
                placed += drawn && drawn->sItem == regular;
            }
        EXPECT_GT(placed, 0) << regular << " from the orders of " << from;
    }
}

// Every producer grows by a part of level 4 at most three levels after the last, paid by a level's orders or by its
// level-up, which pays a list in full: a part moved from the one to the other is not to be lost on the way. From level
// 22, where the producers of the first ten floors have all had their first, and for one that comes later from the
// level that first asks for what it makes. Every producer that runs on energy and makes what those levels ask for is
// counted, so that one that gets no part at all is caught too (a maker that a producer makes is used up and gets
// none).
TEST_F(ShippedTables, EveryProducerGetsAPartEveryThreeLevels) {
    constexpr int kFrom = 22, kLevelsBetweenParts = 3, kPartLevel = 4;
    const Json levelUps = nvRivetMng::inst()->GetObjectArray("shoplv_reward");
    std::map<std::string, int> firstAsked;
    std::map<std::string, std::vector<int>> paidAt;
    for (int level = kFrom; level <= kLastOrderLevel; ++level) {
        std::set<std::string> paid;
        for (const CQuest* order : OrdersOfLevel(level)) {
            for (const nvItemPtr& item : order->xOrderItems)
                for (const std::string& producer : tables->BookManager->GetBook(ChainOf(item->ToString()))->MakeGetList)
                    if (tables->BookManager->IsMakeItem(producer) &&
                        tables->BookManager->GetBook(producer)->xIsEnergy.AsBool())
                        firstAsked.emplace(producer, level);
            if (!order->IsSub)
                for (const nvItemPtr& item : order->xRewardItems) paid.insert(item->ToString());
        }
        const Json own = levelUps[fmt::format("{}", level)]["reward"];
        const Json row = own.Count() > 0 ? own : levelUps[fmt::format("{}-", level / 10 * 10)]["reward"];
        for (const Json& reward : row.Items()) paid.insert(reward[0].AsString());
        for (const std::string& piece : paid)
            if (LevelOf(piece) == kPartLevel && tables->BookManager->IsMakeItem(ChainOf(piece)))
                paidAt[ChainOf(piece)].push_back(level);
    }
    // A producer that makes makers is never asked for itself, and counts from the start.
    for (const auto& [producer, levels] : paidAt) firstAsked.emplace(producer, kFrom);
    ASSERT_GE(firstAsked.size(), 10u);
    for (const auto& [producer, asked] : firstAsked) {
        const std::vector<int>& levels = paidAt[producer];
        int last = asked - 1;
        for (const int level : levels) {
            EXPECT_LE(level - last, kLevelsBetweenParts) << producer << " at " << level;
            last = level;
        }
        EXPECT_LE(kLastOrderLevel - last, kLevelsBetweenParts) << producer << " by " << kLastOrderLevel;
    }
}

// The upper levels at the bot's pace (docs/content.md, "The pace"), as fitted to the days and the orders of its runs on
// seeds 1 to 4: it serves orders worth some 1,050 level 1 pieces of a day's energy, and at each level that it reaches
// it claims the level-up's energy, counted at the same rate, and some 40 pieces more of what a level brings besides
// (the level-up's chests and boosters, and the energy and chests of the orders that the new level's gold lets it
// serve), sub-orders among them, and takes some 1,500 gold a day besides (what it sells, the weekly events' leftovers).
// At level 28 it serves the orders of level 25: they go up only as they are served, while the levels come from the gold
// that they pay, so the first upper levels are paid by orders of the lower levels' rule. The producers' parts of the
// orders and the level-ups are not counted by themselves: they make a day's energy worth more pieces as the levels go
// up, which the fitted figures take in on the mean. The model gives 8.0 days from 28 to 60 and the orders of 55 at the
// top, against the bot's 6.5 to 8.1, 7.2 on the mean, serving those of 54 and 55.
TEST_F(ShippedTables, TheUpperLevelsTakeAboutADayForEveryFour) {
    constexpr double kPiecesADay = 1050, kPiecesALevel = 40, kGoldADay = 1500, kFirstDay = 4.5;
    const double kEnergyADay = 86400.0 / nvRivetMng::inst()->GetIntCfg("uconfig", "EnergyTime");
    const Json levelUps = nvRivetMng::inst()->GetObjectArray("shoplv_reward");
    // The energy that a level-up hands out, as pieces at the rate of a day's energy.
    const auto levelUpPieces = [&](int level) {
        const Json own = levelUps[fmt::format("{}", level)]["reward"];
        const Json row = own.Count() > 0 ? own : levelUps[fmt::format("{}-", level / 10 * 10)]["reward"];
        int energy = 0;
        for (const Json& reward : row.Items()) {
            const std::string id = reward[0].AsString();
            const int count = std::max(reward[1].AsInt(), 1);
            const CBookItemReward* piece = tables->BookItemRewardManager->Find(id);
            if (id == "energy")
                energy += count;
            else if (piece && piece->Reward == RewardType::Energy)
                energy += piece->xPoint.AsInt() * count;
        }
        return energy * kPiecesADay / kEnergyADay;
    };
    const std::vector<int> prices = DecorationPrices();
    double day = kFirstDay, gold = 0, piecesAhead = 0;
    int level = 28, bought = Player::ExpOfLevel(level);
    std::map<int, double> dayOfLevel = {{level, day}};
    std::map<int, int> orderLevelOf;
    // The floor that each purchase belongs to, as each floor's decorations cost more than those below it, and the
    // order level at which each floor opens, with its last decoration below bought.
    std::vector<int> floorOf(prices.size(), 1);
    for (size_t i = 1; i < prices.size(); ++i) floorOf[i] = floorOf[i - 1] + (prices[i] != prices[i - 1]);
    std::map<int, int> floorOpensAt;
    for (int i = 0; i < bought; ++i) floorOpensAt.emplace(floorOf[i], 25);
    for (int orderLevel = 25, step = 2; bought < std::ssize(prices);) {
        ASSERT_LE(orderLevel, kLastOrderLevel) << "the orders end before the tower does";
        for (const CQuest* order : tables->QuestManager->GetQuestList(orderLevel, step)) {
            const double pieces = std::max(Worth(*order) - piecesAhead, 0.0);
            piecesAhead = std::max(piecesAhead - Worth(*order), 0.0);
            day += pieces / kPiecesADay;
            gold += order->xRewardGold.AsInt() + kGoldADay * pieces / kPiecesADay;
            for (; bought < std::ssize(prices) && gold >= prices[bought]; ++bought) {
                gold -= prices[bought];
                if (bought + 1 < std::ssize(prices)) floorOpensAt.emplace(floorOf[bought + 1], orderLevel);
                if (Player::LevelOfExp(bought + 1) > level) {
                    level = Player::LevelOfExp(bought + 1);
                    dayOfLevel[level] = day;
                    orderLevelOf[level] = orderLevel;
                    piecesAhead += kPiecesALevel + levelUpPieces(level);
                }
            }
        }
        if (!tables->QuestManager->IsCheckQuest(orderLevel, ++step)) ++orderLevel, step = 1;
    }
    ASSERT_EQ(level, kLastOrderLevel);
    // The orders keep up with the player, who meets every level's asks and rewards: at the top, in the model, those of
    // level 55.
    EXPECT_GE(orderLevelOf[kLastOrderLevel], 55);
    // Each floor's regular places orders once the floor is open, among those that the player serves then, or a level
    // after: a regular who waits for orders that the player meets much later never walks on the floor nor in the book.
    for (const auto& [floor, opensAt] : floorOpensAt) {
        const std::string regular = fmt::format("guest_{:02}", floor);
        int first = 0;
        for (int orderLevel = 1; orderLevel <= kLastOrderLevel && first == 0; ++orderLevel)
            for (const nvProbabilityItemPtr& row : nvRivetMng::inst()->GetRateList("order_guest", orderLevel))
                if (row->sItem == regular) first = orderLevel;
        EXPECT_GT(first, 0) << regular;
        if (floor > 10)
            EXPECT_LE(first, opensAt + 1)
                << regular << " on floor " << floor << " opening with the orders of " << opensAt;
    }
    // The 32 levels take about eight days: some two the first four, whose gold comes from the lower orders, and then
    // about one for every four, sooner as the orders pay more.
    EXPECT_THAT(dayOfLevel[kLastOrderLevel] - kFirstDay, testing::AllOf(testing::Ge(7), testing::Le(9)));
    for (int from = 28; from < kLastOrderLevel; from += 4) {
        EXPECT_THAT(dayOfLevel[from + 4] - dayOfLevel[from],
                    testing::AllOf(testing::Ge(0.25), testing::Le(from == 28 ? 2.25 : 1.5)))
            << from;
    }
}

// The level-ups pay the stars for the floors' upgrades, which cost the same on every floor. Every level up to the top
// has a row of its own or of its ten, never the common one; from level 6, each but the fives, which pay the large rows,
// has stars, and no fewer than the levels below it, since every floor built adds its upgrades to those on sale.
TEST_F(ShippedTables, EveryLevelUpToTheTopPaysStarsButTheFives) {
    const Json table = nvRivetMng::inst()->GetObjectArray("shoplv_reward");
    ASSERT_GT(table.Count(), 0);
    int before = 0;
    for (int level = 1; level <= Player::kTopLevel; ++level) {
        const Json own = table[fmt::format("{}", level)]["reward"];
        const Json rewards = own.Count() > 0 ? own : table[fmt::format("{}-", level / 10 * 10)]["reward"];
        ASSERT_GT(rewards.Count(), 0) << level;
        int stars = 0;
        for (const Json& reward : rewards.Items()) {
            const CBookItemReward* piece = tables->BookItemRewardManager->GetBookItemReward(reward[0].AsString());
            if (piece && piece->Reward == RewardType::Star)
                stars += piece->xPoint.AsInt() * std::max(reward[1].AsInt(), 1);
        }
        if (level < 6 || level % 5 == 0) continue;
        EXPECT_GE(stars, std::max(before, 1)) << level;
        before = stars;
    }
}

TEST_F(ShippedTables, TheFirstSittingReachesLevelThreeOnItsEnergy) {
    for (int player = 0; player < 50; ++player) {
        // Counts neither the fixed pieces of the first board nor bonuses, chests' draws, level rewards or waiting.
        int energy = nvRivetMng::inst()->GetIntCfg("uconfig", "StartEnergy");
        std::map<std::string, int> stock;
        for (int level = 1; level <= 3; ++level) {
            for (const CQuest* order : OrdersOfLevel(level)) {
                for (const nvItemPtr& item : order->xOrderItems) {
                    const std::string chain = ChainOf(item->ToString());
                    for (stock[chain] -= Worth(item->ToString()) * item->xNum.AsInt(); stock[chain] < 0;) {
                        ASSERT_GE(--energy, 0) << order->ID;
                        const std::string made = Tap(tables->BookManager->GetBook(chain)->MakeGetList.at(0), level - 1);
                        stock[ChainOf(made)] += Worth(made);
                    }
                }
                for (const nvItemPtr& item : order->xRewardItems) {
                    const CChestItem* chest = tables->ChestItemManager->GetChestItem(item->ToString());
                    for (const nvItemPtr& piece : chest ? chest->xItems : std::vector{item})
                        if (const auto* reward = tables->BookItemRewardManager->Find(piece->ToString()))
                            if (reward->Reward == RewardType::Energy) energy += reward->xPoint.AsInt();
                }
            }
        }
    }
}

TEST_F(ShippedTables, EverySealOfTheFirstBoardCanBeReached) {
    constexpr int kColumns = 7;
    std::set<int> sealed;
    std::vector<int> mergeable;
    for (const TableRow& cell : TableRow::Read("board_start")) {
        if (cell.Bool("sealed")) {
            EXPECT_TRUE(cell.Bool("fixed")) << cell.Id;
            sealed.insert(cell.Int("id"));
        } else if (cell.Bool("fixed")) {
            mergeable.push_back(cell.Int("id"));
        }
    }
    for (size_t next = 0; next < mergeable.size(); ++next) {
        const int cell = mergeable[next], column = cell % kColumns;
        for (const int neighbour :
             {cell - kColumns, cell + kColumns, cell - (column > 0), cell + (column < kColumns - 1)})
            if (sealed.erase(neighbour)) mergeable.push_back(neighbour);
    }
    EXPECT_THAT(sealed, testing::IsEmpty());
    EXPECT_GT(mergeable.size(), 20u);
}

}  // namespace
