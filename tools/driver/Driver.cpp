#include "driver/Driver.h"

#include <charconv>
#include <iomanip>
#include <map>
#include <sstream>

#include "driver/LookRules.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/io/Http.h"
#include "engine/io/SystemClock.h"
#include "engine/render/Graphic.h"
#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Stage.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Input.h"
#include "engine/ui/Pointer.h"

namespace {

constexpr double kTapPatience = 10;
constexpr int kDragSteps = 8;

struct KnownCommand {
    std::string_view usage;
    Driver::Command run;
};

std::map<std::string_view, KnownCommand>& Commands() {
    static std::map<std::string_view, KnownCommand> commands;
    return commands;
}

std::vector<void (*)(Json&)>& StateParts() {
    static std::vector<void (*)(Json&)> parts;
    return parts;
}

bool Accepts(std::string_view usage, size_t count) {
    const size_t most = std::ranges::count(usage, ' '), optional = std::ranges::count(usage, '[');
    return count >= most - optional && (count <= most || usage.find("...") != usage.npos);
}

bool HasAncestors(const Node* node, std::string_view names) {
    if (names.empty()) return true;
    const size_t slash = names.rfind('/');
    for (node = node->Parent(); node; node = node->Parent()) {
        if (node->Name() == names.substr(slash + 1))
            return HasAncestors(node, names.substr(0, slash == names.npos ? 0 : slash));
    }
    return false;
}

void Collect(Node* node, std::string_view ancestors, std::string_view name, std::vector<Ref<Node>>& found) {
    if (!node->ActiveInHierarchy()) return;
    if (node->Name() == name && HasAncestors(node, ancestors)) found.push_back(node);
    for (Node* child : node->Children()) Collect(child, ancestors, name, found);
}

Node* NodeAt(Vec2 point) {
    const Graphic* graphic = HitTest::Topmost(point / kUnitsPerWorldUnit);
    return graphic ? graphic->GetNode() : nullptr;
}

Vec2 Pixel(Vec2 point) {
    return Stage::Current().CanvasToScreen(point);
}

/// A restart starts a new process with its clock moved on: the first one leaves its start in the environment.
constexpr const char* kRunStartKey = "QUAYSIDE_DRIVE_START";

}  // namespace

Driver::Driver(DriverOptions options) : m_options(std::move(options)) {
    const std::optional<DateTime> now = DateTime::Parse(m_options.now);
    if (!now) throw DriverError(m_options.now + " is not a date");
    SystemClock::UseManual(now->ToUniversalTime());
    if (!getenv(kRunStartKey)) setenv(kRunStartKey, std::to_string(SystemClock::UtcNow().Ticks()).c_str(), 1);
    Random::Seed(m_options.seed);
    Http::SetDeterministic(true);
    m_application = std::make_unique<Application>(m_options.launch);
    Step();
}

Driver::~Driver() = default;

void Driver::Run(std::string_view script) {
    for (const std::string_view line : SplitField(script, "\n")) {
        const int errors = Log::ErrorCount();
        try {
            RunLine(line);
            if (Log::ErrorCount() > errors) throw DriverError("an error was logged");
        } catch (const std::exception& fault) {
            throw DriverError(fmt::format("{}: {}", line, fault.what()));
        }
    }
}

void Driver::RunLine(std::string_view line) {
    std::istringstream words{std::string(line)};
    Arguments arguments;
    for (std::string word; words >> std::ws && words.peek() != '#' && words >> std::quoted(word);)
        arguments.push_back(word);
    if (arguments.empty()) return;

    const auto command = Commands().find(arguments[0]);
    if (command == Commands().end()) throw DriverError("there is no such command");
    arguments.erase(arguments.begin());
    if (!Accepts(command->second.usage, arguments.size()))
        throw DriverError(fmt::format("usage: {}", command->second.usage));
    command->second.run(*this, arguments);
}

void Driver::Step() {
    Stage& stage = m_application->GetStage();
    if (stage.HasQuit()) return;
    stage.Step(FrameTime);
    m_played += FrameTime;
    if (AfterStep) AfterStep();
}

void Driver::Wait(double seconds) {
    for (long frames = std::lround(seconds / FrameTime); frames > 0; --frames) Step();
}

bool Driver::WaitUntil(const std::function<bool()>& condition, double seconds) {
    for (long frames = std::lround(seconds / FrameTime); !condition(); --frames) {
        if (frames <= 0) return false;
        Step();
    }
    return true;
}

std::vector<Ref<Node>> Driver::FindAll(std::string_view pattern) const {
    const size_t slash = pattern.rfind('/');
    std::vector<Ref<Node>> found;
    Collect(Stage::Current().Root(), pattern.substr(0, slash == pattern.npos ? 0 : slash), pattern.substr(slash + 1),
            found);
    return found;
}

std::optional<Vec2> Driver::TapPoint(const Node& node) const {
    if (!Input::IsEnabled()) return std::nullopt;
    const Rect box = node.CanvasBounds();
    for (const Vec2 part : {Vec2{.5f, .5f}, {.5f, .15f}, {.5f, .85f}, {.15f, .5f}, {.85f, .5f}, {.03f, .03f}}) {
        const Vec2 point = box.Min() + box.Size() * part;
        const Node* hit = Stage::Current().Root()->LocalRect().Contains(point) ? NodeAt(point) : nullptr;
        // A label or an icon is tapped through the button that holds it.
        if (hit && (hit->IsUnder(&node) || (node.IsUnder(hit) && !node.GetInterface<PointerHandler>()))) return point;
    }
    return std::nullopt;
}

Ref<Node> Driver::FindTappable(std::string_view pattern) const {
    for (const Ref<Node>& node : FindAll(pattern)) {
        if (TapPoint(*node)) return node;
    }
    return nullptr;
}

void Driver::Tap(std::string_view pattern) {
    // A node that is still sliding or growing into place would slip from under the finger.
    std::optional<Vec2> point;
    const auto settled = [&] {
        const Ref<Node> node = FindTappable(pattern);
        const std::optional<Vec2> before = std::exchange(point, node ? TapPoint(*node) : std::nullopt);
        return point && before && Distance(*point, *before) < 1;
    };
    if (WaitUntil(settled, kTapPatience) || point) return TapAt(*point);

    const std::vector<Ref<Node>> shown = FindAll(pattern);
    if (shown.empty()) throw DriverError("no such node shows");
    const Node* cover = NodeAt(shown[0]->CanvasBounds().Center());
    throw DriverError(fmt::format("a tap on {} would reach {}", shown[0]->Path(),
                                  cover && Input::IsEnabled() ? cover->Path() : "nothing"));
}

void Driver::TapAt(Vec2 point) {
    Press(point);
    Release(point);
}

void Driver::Press(Vec2 point) {
    Input::FeedPointerDown(Pixel(point));
    Step();
}

void Driver::Release(Vec2 point) {
    Input::FeedPointerUp(Pixel(point));
    Step();
}

void Driver::Move(Vec2 point) {
    Input::FeedPointerMove(Pixel(point));
    Step();
}

void Driver::Drag(Vec2 from, Vec2 to) {
    Press(from);
    for (int step = 1; step <= kDragSteps; ++step) Move(Lerp(from, to, static_cast<float>(step) / kDragSteps));
    Release(to);
}

void Driver::Back() {
    Input::FeedBack();
    Step();
}

void Driver::Away(double seconds) {
    Stage& stage = m_application->GetStage();
    stage.SetFocused(false);
    stage.SetPaused(true);
    stage.Skip(seconds);
    stage.SetPaused(false);
    stage.SetFocused(true);
    Step();
}

void Driver::Shot(const std::filesystem::path& file) {
    if (m_options.checkLook) {
        for (const LookRules::Fault& fault : LookRules::Check())
            fmt::print("look: {} {}\n", file.stem().string(), fault.ToString());
    }
    if (!m_options.takeShots) return;
    const std::optional<Picture> picture = Renderer::Screenshot();
    if (!picture || !picture->Save(m_options.shotFolder / file)) throw DriverError("cannot write the picture");
}

Json Driver::State() const {
    Json state = Json::Object();
    for (const auto describe : StateParts()) describe(state);
    return state;
}

bool Driver::AddCommand(std::string_view usage, Command command) {
    return Commands().try_emplace(usage.substr(0, usage.find(' ')), usage, command).second;
}

DateTime Driver::RunStart() {
    const char* start = getenv(kRunStartKey);
    return start ? DateTime(std::strtoll(start, nullptr, 10)) : SystemClock::UtcNow();
}

bool Driver::AddState(void (*describe)(Json& state)) {
    StateParts().push_back(describe);
    return true;
}

std::string Driver::Usage() {
    std::string text;
    for (const auto& [name, command] : Commands()) text += fmt::format("  {}\n", command.usage);
    return text;
}

double NumberArgument(const std::string& text) {
    double number = 0;
    ParseField(number, text);
    return number;
}
