#include <gtest/gtest.h>

#include <map>

#include "driver/Driver.h"
#include "engine/scene/Screens.h"

namespace {

TEST(FloorFiles, EveryShopHasFiveStepsOfThree) {
    constexpr int kShops = 20;
    Driver driver;
    driver.Run("skip-intro");
    for (int number = 1; number <= kShops; ++number) {
        const Ref<Node> floor = Screens::Instantiate(fmt::format("Floor{:02}", number), nullptr);
        std::map<std::string, int> steps;
        for (const Node* child : floor->Children()) {
            const size_t at = child->Name().find('@');
            if (at != std::string::npos) ++steps[child->Name().substr(at + 1)];
        }
        EXPECT_EQ(steps, (std::map<std::string, int>{{"1", 3}, {"2", 3}, {"3", 3}, {"4", 3}, {"5", 3}})) << number;
        floor->DestroyNow();
    }
}

}  // namespace
