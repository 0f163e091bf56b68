#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver/Driver.h"
#include "engine/core/Format.h"
#include "engine/render/Graphic.h"
#include "game/orders/mgQuest.h"

namespace {

// The board with one event running, and with seven, as on a Friday: their buttons stand over the right end of the
// order bar, and the bar's first order, after the tiles before it, shows whole beside them and clear of them, on a
// phone in one column where two left it no room, on a tall phone whose grown guests leave room beside that column, and
// on a tablet beside the board's tiles, in languages of other widths and read from the right; every button can still
// be scrolled into reach.
struct EventsCase {
    Vec2 size;
    const char* language;
    int events;
};

class OrdersBesideEvents : public testing::TestWithParam<EventsCase> {};

// The orders on the bar, from the left.
std::vector<const Node*> OrdersFromTheLeft(const Driver& driver) {
    std::vector<const Node*> orders;
    for (const Node* row : driver.FindAll("Merge/QuestList").at(0)->Children())
        if (row->ActiveSelf() && row->GetComponent<mgQuest>()) orders.push_back(row);
    std::ranges::sort(orders, {}, [](const Node* row) { return row->CanvasBounds().x; });
    return orders;
}

// What shows of an order: its guest, what it asks for and its pay (the tray under them reaches into the slot's
// margin).
Rect WhatShowsOf(const Node& order) {
    Rect shown;
    for (const Ref<Graphic>& part : order.GetComponentsInChildren<Graphic>()) {
        const Rect box = part->GetNode()->CanvasBounds();
        if (!part->GetNode()->ActiveInHierarchy() || box.width <= 0 || part->GetNode()->Name() == "tray") continue;
        shown = shown.width > 0
                    ? Rect::FromCorners({std::min(shown.x, box.x), std::min(shown.y, box.y)},
                                        {std::max(shown.Max().x, box.Max().x), std::max(shown.Max().y, box.Max().y)})
                    : box;
    }
    return shown;
}

TEST_P(OrdersBesideEvents, TheFirstOrderShowsWholeClearOfTheButtons) {
    Driver driver(
        {.launch = {.language = GetParam().language, .screenSize = GetParam().size}, .now = "2027-01-08T10:00:00"});
    driver.Run("skip-intro\nquiet-intros\nconfig visitInterruptions 0\nlevel 30\ntown\nwait 2\ndismiss-popups");
    const std::vector<const char*> running = {"CoffeeTalk",   "CatShop",   "PuzzleQuest", "RoadRace",
                                              "TreasureHunt", "TownBingo", "CardAlbum"};
    for (int i = 0; i < GetParam().events; ++i) driver.Run(Format("start-event {0}", running.at(i)));
    driver.Run("dismiss-events\ndismiss-popups\ntap Play\nwait 3\ndismiss-events\ndismiss-popups\nwait 2");

    std::vector<std::string> buttons;
    for (const Node* button : driver.FindAll("Merge/SubEventList").at(0)->Children())
        if (button->ActiveSelf()) buttons.push_back(button->Name());
    ASSERT_EQ(buttons.size(), static_cast<size_t>(GetParam().events));
    const Rect events = driver.FindAll("Merge/SubEventScroll").at(0)->CanvasBounds();
    const Rect window = driver.FindAll("Merge/QuestScroll").at(0)->CanvasBounds();
    const std::vector<const Node*> orders = OrdersFromTheLeft(driver);
    ASSERT_FALSE(orders.empty()) << "an order on the bar";
    const Rect first = WhatShowsOf(*orders.front());
    EXPECT_FALSE(first.Overlaps(events)) << "clear of the event buttons";
    EXPECT_GE(first.x, window.x - 0.5f);
    EXPECT_LE(first.Max().x, window.Max().x + 0.5f) << "whole in the bar's window";
    for (const std::string& name : buttons) {
        driver.Run("scroll-to SubEventList/" + name);
        EXPECT_TRUE(driver.FindTappable("SubEventList/" + name)) << name;
    }
}

// With the tiles of a player's first levels before them (the check-in, the daily challenge, a special order and the
// merge event's), which on a phone fill most of the bar's window, the board opens with the bar scrolled past them as
// far as shows its first two orders whole beside the event buttons; on a tablet the tiles stand beside the board.
TEST_P(OrdersBesideEvents, TheFirstTwoOrdersShowWholeAsTheBoardOpens) {
    Driver driver(
        {.launch = {.language = GetParam().language, .screenSize = GetParam().size}, .now = "2027-01-08T10:00:00"});
    driver.Run(
        "skip-intro\nquiet-intros\nconfig visitInterruptions 0\nlevel 30\nset Quest_lv 6\nset Quest_step 2\n"
        "town\nwait 2\ndismiss-popups");
    const std::vector<const char*> running = {"CoffeeTalk",   "CatShop",   "PuzzleQuest", "RoadRace",
                                              "TreasureHunt", "TownBingo", "CardAlbum"};
    for (int i = 0; i < GetParam().events; ++i) driver.Run(Format("start-event {0}", running.at(i)));
    driver.Run("dismiss-events\ndismiss-popups\ntap Play\nwait 3\nuncover-board\nwait 2");

    const Rect events = driver.FindAll("Merge/SubEventScroll").at(0)->CanvasBounds();
    const Rect window = driver.FindAll("Merge/QuestScroll").at(0)->CanvasBounds();
    const std::vector<const Node*> orders = OrdersFromTheLeft(driver);
    ASSERT_GE(orders.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        const Rect shown = WhatShowsOf(*orders[i]);
        EXPECT_FALSE(shown.Overlaps(events)) << i << " clear of the event buttons";
        EXPECT_GE(shown.x, window.x - 0.5f) << i;
        EXPECT_LE(shown.Max().x, window.Max().x + 0.5f) << i << " whole in the bar's window";
    }
    // The tiles are a scroll away.
    driver.Run("scroll-to Merge/CheckIn2Button");
    EXPECT_TRUE(driver.FindTappable("Merge/CheckIn2Button"));
}

INSTANTIATE_TEST_SUITE_P(OrderBar, OrdersBesideEvents, testing::ValuesIn([] {
                             std::vector<EventsCase> cases;
                             for (const Vec2 size : {Vec2{720, 1280}, Vec2{1080, 2400}, Vec2{1536, 2048}})
                                 for (const char* language : {"English", "Arabic", "Hindi"})
                                     for (const int events : {1, 7}) cases.push_back({size, language, events});
                             return cases;
                         }()),
                         [](const auto& info) {
                             return std::string(info.param.language) +
                                    std::to_string(static_cast<int>(info.param.size.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.size.y)) + "_" +
                                    std::to_string(info.param.events);
                         });

}  // namespace
