#include <gtest/gtest.h>

#include <map>

#include "driver/Driver.h"
#include "engine/scene/Screens.h"

namespace {

TEST(FloorFiles, EveryShopHasFiveStepsOfThreeWhoseButtonsLieApart) {
    constexpr int kShops = 10;
    constexpr float kButtonSize = 124;
    Driver driver;
    driver.Run("skip-intro");
    for (int number = 1; number <= kShops; ++number) {
        const Ref<Node> floor = Screens::Instantiate(fmt::format("Floor{:02}", number), nullptr);
        std::map<std::string, std::vector<Vec2>> steps;
        for (const Node* child : floor->Children()) {
            const size_t at = child->Name().find('@');
            if (at == std::string::npos) continue;
            auto& others = steps[child->Name().substr(at + 1)];
            const Vec2 place = child->LocalPosition() + child->Find("Buy")->LocalPosition();
            for (const Vec2 other : others)
                EXPECT_GE(std::max(std::abs(place.x - other.x), std::abs(place.y - other.y)), kButtonSize)
                    << child->Path();
            others.push_back(place);
        }
        for (const char* step : {"1", "2", "3", "4", "5"}) EXPECT_EQ(steps[step].size(), 3u) << number << "@" << step;
        floor->DestroyNow();
    }
}

}  // namespace
