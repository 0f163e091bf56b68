#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>

#include "driver/Driver.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "engine/io/SystemClock.h"
#include "engine/scene/Field.h"

namespace fs = std::filesystem;

namespace {

/// A script being read. It reads no further than it must, so that a restarted process can go on from the next line.
struct Script {
    bool NextLine(std::string& line) {
        line.clear();
        char c = 0;
        bool any = false;
        while (read(descriptor, &c, 1) == 1 && (any = true, c != '\n')) line += c;
        number += any;
        return any;
    }

    std::string name;
    int descriptor = -1;
    int number = 0;
};

struct Run {
    DriverOptions options;
    Script script;
    std::vector<std::string> words;     // The command line, with the script's own options before it.
    std::string scratch;                // A folder of ours, to be removed at the end.
    std::vector<std::string> settings;  // KEY=VALUE, over the packaged settings.
};

/// A first line such as "#! --size 1080x2400" gives options, which the command line may override.
std::vector<std::string> OptionsOf(const std::string& file) {
    std::string line;
    if (fs::is_regular_file(file)) std::getline(std::ifstream(file), line);
    if (!line.starts_with("#!")) return {};
    const auto words = SplitField(std::string_view(line).substr(2), " ");
    return {words.begin(), words.end()};
}

void Describe(CLI::App& cli, Run& run) {
    LaunchOptions& launch = run.options.launch;
    cli.footer("Commands:\n" + Driver::Usage() + "  include FILE\n  kill\n  restart [kill]");
    cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    cli.add_option("--data-dir", launch.dataFolder, "Where the save lies; a fresh folder by default");
    cli.add_option("--seed", run.options.seed);
    cli.add_option("--now", run.options.now, "The local time at the start");
    cli.add_option_function<std::string>(
        "--size",
        [&](std::string size) {
            std::ranges::replace(size, 'x', ' ');
            ParseField(launch.screenSize, size);
        },
        "WIDTHxHEIGHT in pixels");
    cli.add_option("--language", launch.language);
    cli.add_flag("--offline", launch.offline);
    cli.add_option("--setting", run.settings, "KEY=VALUE over the packaged settings, such as display.unsafeTop=60")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
    cli.add_option("--server", launch.server);
    cli.add_flag_callback("--bare", [&] { launch.firstScene.clear(); }, "Start no scene");
    cli.add_option("--shots", run.options.shotFolder, "The folder for pictures");
    cli.add_flag_callback("--no-shots", [&] { run.options.takeShots = false; });
    cli.add_flag("--check-look", run.options.checkLook, "Print the rules that each shot's screen breaks");
    cli.add_flag_callback("--verbose", [] { Log::SetPrintLevel(Log::Level::Debug); });
    cli.add_option("script", run.script.name, "A file, or - for standard input")->required();
    cli.add_option("--resume-descriptor", run.script.descriptor)->group("");
    cli.add_option("--resume-line", run.script.number)->group("");
    cli.add_option("--resume-scratch", run.scratch)->group("");
}

void RemoveScratch(const Run& run) {
    std::error_code ignored;
    if (!run.scratch.empty()) fs::remove_all(run.scratch, ignored);
}

[[noreturn]] void Kill(const Run& run) {
    RemoveScratch(run);
    std::fflush(stdout);
    std::_Exit(0);
}

/// Replaces this process by a new one that has the same save and goes on with the script.
[[noreturn]] void Restart(Run run) {
    run.words.insert(run.words.end(), {"--now", SystemClock::Now().AddSeconds(1).ToString("yyyy-MM-ddTHH:mm:ss"),
                                       "--seed", std::to_string(run.options.seed + 1), "--resume-descriptor",
                                       std::to_string(run.script.descriptor), "--resume-line",
                                       std::to_string(run.script.number), "--resume-scratch", run.scratch});
    std::string self = fs::read_symlink("/proc/self/exe");
    std::vector<char*> arguments{self.data()};
    for (std::string& word : run.words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    std::fflush(stdout);
    for (int descriptor = 3; descriptor < 1024; ++descriptor) {
        if (descriptor != run.script.descriptor) fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    }
    execv(self.c_str(), arguments.data());
    throw DriverError("cannot start again");
}

void Play(Run& run, Driver& driver, Script& script) {
    for (std::string line; script.NextLine(line); std::fflush(stdout)) {
        const std::vector<std::string_view> words = SplitField(std::string_view(line).substr(0, line.find('#')), " ");
        if (words.empty()) continue;
        if (words[0] == "kill") {
            Kill(run);
        } else if (words[0] == "restart" && &script == &run.script) {
            if (words.back() != "kill") driver.App().Close();
            if (Log::ErrorCount() > 0) throw DriverError("an error was logged while quitting");
            Restart(run);
        } else if (words[0] == "include" && words.size() == 2) {
            Script included{fs::path(script.name).parent_path() / words[1]};
            included.descriptor = open(included.name.c_str(), O_RDONLY);
            if (included.descriptor < 0) throw DriverError("cannot read " + included.name);
            Play(run, driver, included);
            close(included.descriptor);
        } else {
            driver.Run(line);
        }
    }
}

void Drive(Run& run) {
    if (run.script.descriptor < 0)
        run.script.descriptor = run.script.name == "-" ? 0 : open(run.script.name.c_str(), O_RDONLY);
    if (run.script.descriptor < 0) throw DriverError("cannot read the script");
    if (run.scratch.empty()) {
        run.scratch = fs::temp_directory_path() / "quayside-XXXXXX";
        if (!mkdtemp(run.scratch.data())) throw DriverError("cannot make a temporary folder");
    }
    // Neither the player's own save nor the player's settings take part.
    if (run.options.launch.dataFolder.empty()) run.options.launch.dataFolder = fs::path(run.scratch) / "data";
    Paths::SetConfig(fs::path(run.scratch) / "config");
    for (const std::string& setting : run.settings) {
        const size_t equals = setting.find('=');
        if (equals == setting.npos) throw DriverError("--setting " + setting + " has no =");
        const std::string value = setting.substr(equals + 1);
        Settings::Set(setting.substr(0, equals), Json::TryParse(value).value_or(Json(value)));
    }

    Driver driver(run.options);
    if (Log::ErrorCount() > 0) throw DriverError("an error was logged while starting");
    Play(run, driver, run.script);
    driver.App().Close();
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::SetPrintLevel(Log::Level::Warning);

    Run run;
    run.words.assign(argv + 1, argv + argc);
    std::vector<std::string> words;
    for (const std::string& word : run.words) std::ranges::copy(OptionsOf(word), std::back_inserter(words));
    words.insert(words.end(), run.words.begin(), run.words.end());
    std::ranges::reverse(words);

    CLI::App cli("Plays Quayside from a script, with no window.", "drive");
    Describe(cli, run);
    int status = 0;
    try {
        cli.parse(words);
        Drive(run);
        status = Log::ErrorCount() > 0;
    } catch (const CLI::ParseError& fault) {
        status = cli.exit(fault);
    } catch (const std::exception& fault) {
        fmt::print(stderr, "{}:{}: {}\n", run.script.name, run.script.number, fault.what());
        status = 1;
    }
    RemoveScratch(run);
    return status;
}
