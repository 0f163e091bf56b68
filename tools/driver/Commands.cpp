// The commands that know nothing of the game.

#include <cstdio>
#include <cstdlib>

#include "driver/Driver.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "platform/Display.h"
#include "platform/Platform.h"

namespace {

constexpr double kWaitPatience = 60;

/// From the pixels of a picture, which count from its top.
Vec2 PointArgument(const Driver::Arguments& arguments, size_t first) {
    const Stage& stage = Stage::Current();
    return stage.ScreenToCanvas({static_cast<float>(NumberArgument(arguments[first])),
                                 stage.ScreenSize().y - static_cast<float>(NumberArgument(arguments[first + 1]))});
}

double Patience(const Driver::Arguments& arguments) {
    return arguments.size() > 1 ? NumberArgument(arguments[1]) : kWaitPatience;
}

void PrintTree(const Node& node, int depth) {
    if (!node.ActiveInHierarchy()) return;
    const Stage& stage = Stage::Current();
    const Rect box = node.CanvasBounds();
    const Vec2 low = stage.CanvasToScreen(box.Min()), high = stage.CanvasToScreen(box.Max());
    const Ref<Label> label = node.GetComponent<Label>();
    fmt::print("{:{}}{} [{:.0f} {:.0f} {:.0f}x{:.0f}]{}\n", "", depth, node.Name(), low.x,
               stage.ScreenSize().y - high.y, high.x - low.x, high.y - low.y,
               label ? fmt::format(" {:?} {:.1f}", label->Text(), label->DrawnSize()) : "");
    for (const Node* child : node.Children()) PrintTree(*child, depth + 1);
}

}  // namespace

bool Holds(std::partial_ordering order, const std::string& comparison) {
    if (comparison == "==" || comparison == "=") return order == 0;
    if (comparison == "!=") return order != 0;
    if (comparison == "<") return order < 0;
    if (comparison == "<=") return order <= 0;
    if (comparison == ">") return order > 0;
    if (comparison == ">=") return order >= 0;
    throw DriverError(comparison + " is not a comparison");
}

DRIVER_COMMAND(WaitCommand, "wait S") {
    driver.Wait(NumberArgument(arguments[0]));
}

DRIVER_COMMAND(WaitFor, "wait-for NODE [S]") {
    const auto shows = [&] { return !driver.FindAll(arguments[0]).empty(); };
    if (!driver.WaitUntil(shows, Patience(arguments))) throw DriverError("it did not show");
}

DRIVER_COMMAND(WaitGone, "wait-gone NODE [S]") {
    const auto gone = [&] { return driver.FindAll(arguments[0]).empty(); };
    if (!driver.WaitUntil(gone, Patience(arguments))) throw DriverError("it still shows");
}

DRIVER_COMMAND(Tap, "tap NODE") {
    driver.Tap(arguments[0]);
}

// Taps the node when it shows; does nothing otherwise.
DRIVER_COMMAND(TapIf, "tap-if NODE") {
    if (driver.FindTappable(arguments[0])) driver.Tap(arguments[0]);
}

DRIVER_COMMAND(TapAt, "tap-at X Y") {
    driver.TapAt(PointArgument(arguments, 0));
}

DRIVER_COMMAND(Drag, "drag X Y X Y") {
    driver.Drag(PointArgument(arguments, 0), PointArgument(arguments, 2));
}

DRIVER_COMMAND(Type, "type TEXT...") {
    Input::FeedText(fmt::format("{}", fmt::join(arguments, " ")));
    driver.Step();
}

DRIVER_COMMAND(Back, "back") {
    driver.Back();
}

DRIVER_COMMAND(Away, "away S") {
    driver.Away(NumberArgument(arguments[0]));
}

// Shows one screen file in place of the scene.
DRIVER_COMMAND(Page, "page SCREEN") {
    Stage::Current().ClearScene();
    if (const Ref<Node> page = Screens::Instantiate(arguments[0])) page->SetActive(true);
    driver.Step();
}

DRIVER_COMMAND(Shot, "shot FILE") {
    driver.Shot(arguments[0]);
}

DRIVER_COMMAND(Tree, "tree [NODE]") {
    if (arguments.empty()) return PrintTree(*Stage::Current().Root(), 0);
    for (const Ref<Node>& node : driver.FindAll(arguments[0])) PrintTree(*node, 0);
}

DRIVER_COMMAND(State, "state") {
    fmt::print("{}\n", driver.State().ToString());
}

// KEY may reach into a list: "board.31".
DRIVER_COMMAND(Expect, "expect KEY OP VALUE") {
    const std::vector<std::string_view> path = SplitField(arguments[0], ".");
    const Json state = driver.State();
    if (path.empty() || !state.Has(path[0])) throw DriverError("the state has no such key");
    Json value = state[path[0]];
    if (path.size() > 1) value = std::as_const(value)[static_cast<int>(NumberArgument(std::string(path[1])))];

    const std::partial_ordering order =
        value.IsNumber() ? value.AsDouble() <=> NumberArgument(arguments[2]) : value.AsString() <=> arguments[2];
    if (!Holds(order, arguments[1])) throw DriverError("it is " + value.ToString());
}

DRIVER_COMMAND(ExpectText, "expect-text NODE TEXT") {
    std::vector<std::string> texts;
    for (const Ref<Node>& node : driver.FindAll(arguments[0])) {
        for (const Ref<Label>& label : node->GetComponentsInChildren<Label>()) texts.push_back(label->Text());
    }
    const auto contains = [&](const std::string& text) { return text.find(arguments[1]) != text.npos; };
    if (std::ranges::none_of(texts, contains))
        throw DriverError(fmt::format("it reads \"{}\"", fmt::join(texts, "\", \"")));
}

// As `tree` prints them: pixels of a picture, from its top left corner.
std::string PrintBox(Vec2 low, Vec2 high) {
    return fmt::format("[{:.0f} {:.0f} {:.0f}x{:.0f}]", low.x, Stage::Current().ScreenSize().y - high.y, high.x - low.x,
                       high.y - low.y);
}

// Every shown node of that name lies within the screen's safe area, clear of the cut-outs and bars of a phone.
DRIVER_COMMAND(ExpectSafe, "expect-safe NODE") {
    const std::vector<Ref<Node>> nodes = driver.FindAll(arguments[0]);
    if (nodes.empty()) throw DriverError("it does not show");
    const Stage& stage = Stage::Current();
    const Rect safe = Platform::Get<Display>().SafeArea();
    constexpr float kSlack = 0.5f;
    for (const Ref<Node>& node : nodes) {
        const Rect box = node->CanvasBounds();
        const Vec2 low = stage.CanvasToScreen(box.Min()), high = stage.CanvasToScreen(box.Max());
        if (low.x < safe.x - kSlack || low.y < safe.y - kSlack || high.x > safe.Max().x + kSlack ||
            high.y > safe.Max().y + kSlack) {
            throw DriverError(fmt::format("{} {} lies outside the safe area {}", node->Name(), PrintBox(low, high),
                                          PrintBox(safe.Min(), safe.Max())));
        }
    }
}

// Both show, and no shown node of the one name overlaps one of the other: neither hides the other.
DRIVER_COMMAND(ExpectApart, "expect-apart NODE NODE") {
    const std::vector<Ref<Node>> first = driver.FindAll(arguments[0]), second = driver.FindAll(arguments[1]);
    if (first.empty() || second.empty()) throw DriverError("it does not show");
    const Stage& stage = Stage::Current();
    const auto print = [&](const Node& node) {
        const Rect box = node.CanvasBounds();
        return fmt::format("{} {}", node.Name(),
                           PrintBox(stage.CanvasToScreen(box.Min()), stage.CanvasToScreen(box.Max())));
    };
    constexpr Vec2 kSlack{0.5f, 0.5f};  // Edges that touch are apart.
    for (const Ref<Node>& a : first) {
        const Rect box = a->CanvasBounds();
        const Rect inner = Rect::FromCorners(box.Min() + kSlack, box.Max() - kSlack);
        for (const Ref<Node>& b : second) {
            if (inner.Overlaps(b->CanvasBounds()))
                throw DriverError(fmt::format("{} overlaps {}", print(*a), print(*b)));
        }
    }
}
