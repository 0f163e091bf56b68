#include <algorithm>

#include "driver/Driver.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Stage.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/ScrollView.h"
#include "game/shell/Main/Main.h"

namespace {

/// A point of the node that a tap reaches, on a coarse grid over the part of it that lies on the screen.
std::optional<Vec2> BarePoint(const Node& node) {
    constexpr float kStep = 4;
    const Rect screen = Stage::Current().Root()->LocalRect();
    const Rect box = node.CanvasBounds();
    const Vec2 low = {std::max(box.x, screen.x), std::max(box.y, screen.y)};
    const Vec2 high = {std::min(box.x + box.width, screen.x + screen.width) - 1,
                       std::min(box.y + box.height, screen.y + screen.height) - 1};
    for (float y = low.y + kStep / 2; y < high.y; y += kStep) {
        for (float x = high.x - kStep / 2; x > low.x; x -= kStep) {
            const Graphic* graphic = HitTest::Topmost(Vec2{x, y} / kUnitsPerWorldUnit);
            if (graphic && graphic->GetNode() == &node) return Vec2{x, y};
        }
    }
    return std::nullopt;
}

}  // namespace

// Enters the test mode by its hidden way, as a developer does: the board's counter, tapped on its bare wood until the
// floating button shows.
DRIVER_COMMAND(EnterTestMode, "enter-test-mode") {
    constexpr int kMostTaps = 40;
    const std::vector<Ref<Node>> counters = driver.FindAll("Merge/Counter");
    if (counters.empty()) throw DriverError("the board is not open");
    const std::optional<Vec2> point = BarePoint(*counters.front());
    if (!point) throw DriverError("no bare wood of the counter can be tapped");
    for (int tap = 0; tap < kMostTaps && !Main::IsTestMode(); ++tap) {
        driver.TapAt(*point);
        driver.Step();
    }
    if (!Main::IsTestMode()) throw DriverError("the test mode did not open");
}

// Scrolls the list that holds the node until a tap would reach it, from the list's top down, or a row from its left:
// "scroll-to Slot1/load".
DRIVER_COMMAND(ScrollTo, "scroll-to NODE") {
    constexpr int kSteps = 100;
    const std::vector<Ref<Node>> found = driver.FindAll(arguments[0]);
    if (found.empty()) throw DriverError(arguments[0] + " is not there");
    const Ref<Node> node = found.front();
    ScrollView* list = nullptr;
    for (Node* at = node->Parent(); at && !list; at = at->Parent()) list = at->GetComponent<ScrollView>().Get();
    // Where the screen has room, a node that is listed on a phone may stand outside any list.
    if (!list && driver.TapPoint(*node)) return;
    if (!list) throw DriverError(arguments[0] + " is in no list");
    for (int step = 0; step <= kSteps; ++step) {
        if (driver.TapPoint(*node)) return;
        list->StopMovement();
        const float share = static_cast<float>(step) / kSteps;
        list->IsVertical() ? list->SetVerticalNormalizedPosition(1 - share)
                           : list->SetHorizontalNormalizedPosition(share);
        driver.Step();
    }
    if (!driver.TapPoint(*node)) throw DriverError(arguments[0] + " cannot be scrolled into reach");
}
