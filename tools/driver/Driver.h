#pragma once

#include <compare>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/scene/Node.h"

struct DriverOptions {
    LaunchOptions launch;
    uint64_t seed = 1;
    /// Local time.
    std::string now = "2027-01-04T10:00:00";
    /// Where `shot` puts files with relative names.
    std::filesystem::path shotFolder;
    /// False to skip `shot` commands.
    bool takeShots = true;
    /// Each `shot`, taken or not, also prints a line "look: FILE RULE NODE ..." for each rule that the screen breaks.
    bool checkLook = false;
};

/// A command that could not be carried out.
class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Runs the real game with no window, at a fixed step, and plays it through pointer events. One lives at a time.
/// Points are in canvas space.
class Driver {
public:
    using Arguments = std::vector<std::string>;
    using Command = void (*)(Driver& driver, const Arguments& arguments);

    explicit Driver(DriverOptions options = {});
    ~Driver();

    /// Carries out commands, one a line. Throws `DriverError` for one that fails or that logs an error.
    void Run(std::string_view script);

    void Step();
    void Wait(double seconds);
    /// False if the condition did not come true in that much game time.
    bool WaitUntil(const std::function<bool()>& condition, double seconds);

    /// The active nodes that a pattern names: a node's name, after any of its ancestors' names ("Options/Close").
    std::vector<Ref<Node>> FindAll(std::string_view pattern) const;
    /// One that a tap would reach now, or null.
    Ref<Node> FindTappable(std::string_view pattern) const;
    /// A point at which a tap reaches the node.
    std::optional<Vec2> TapPoint(const Node& node) const;
    /// Waits a little for the node to be within reach.
    void Tap(std::string_view pattern);
    void TapAt(Vec2 point);
    void Press(Vec2 point);
    void Release(Vec2 point);
    /// Moves a pressed pointer.
    void Move(Vec2 point);
    void Drag(Vec2 from, Vec2 to);
    void Back();
    void Away(double seconds);
    void Shot(const std::filesystem::path& file);
    /// What `state` prints.
    Json State() const;

    Application& App() { return *m_application; }
    const DriverOptions& Options() const { return m_options; }

    /// The length of a frame.
    float FrameTime = 1.f / 60;
    /// The game time that has passed in steps since the start, without absences.
    double PlayedSeconds() const { return m_played; }
    /// Called after each step, when set.
    std::function<void()> AfterStep;

    /// `usage` is the command's name and its arguments, the optional ones in brackets: "wait-for NODE [S]".
    static bool AddCommand(std::string_view usage, Command command);
    static bool AddState(void (*describe)(Json& state));
    /// The game time at which the run's first process started, kept over its restarts.
    static DateTime RunStart();
    static std::string Usage();

private:
    void RunLine(std::string_view line);

    DriverOptions m_options;
    std::unique_ptr<Application> m_application;
    double m_played = 0;
};

/// Reads a command's numeric argument.
double NumberArgument(const std::string& text);
/// Whether an order satisfies a comparison of `expect` ("==", "!=", "<", "<=", ">", ">="). Throws for another.
bool Holds(std::partial_ordering order, const std::string& comparison);

#define DRIVER_COMMAND(Name, usage)                                                     \
    static void Name(Driver& driver, const Driver::Arguments& arguments);               \
    [[maybe_unused]] static const bool kAdded##Name = Driver::AddCommand(usage, &Name); \
    static void Name(Driver& driver, const Driver::Arguments& arguments)
