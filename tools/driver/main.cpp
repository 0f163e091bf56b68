#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iomanip>
#include <map>
#include <regex>
#include <sstream>

#include "driver/Driver.h"
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "engine/io/SystemClock.h"
#include "engine/render/GraphicsDevice.h"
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

/// A line that an include or a procedure put before the script's next one.
struct Line {
    std::string text;
    /// The file that it comes from, against which an include's name is read.
    std::string file;
    /// Where it comes from, for messages: "steps/town.drive:3", "claim:2", nested with " > ". Empty for the script.
    std::string origin;
};

/// `define NAME [PARAMETER...]` up to `end`. A call's arguments replace `$PARAMETER` in its lines.
struct Procedure {
    std::vector<std::string> parameters;
    std::vector<std::string> body;
    std::string file;
};

struct Run {
    DriverOptions options;
    Script script;
    std::vector<std::string> words;     // The command line, with the script's own options before it.
    std::string scratch;                // A folder of ours, to be removed at the end.
    std::vector<std::string> settings;  // KEY=VALUE, over the packaged settings.
    std::vector<std::string> skipped;   // Commands that are left out.
    std::map<std::string, Procedure, std::less<>> procedures;
    std::deque<Line> pending;  // Run before the script's next line.
};

/// What a process that restarts hands on to the next one: the procedures and the lines that are still to run.
fs::path ResumeFile(const Run& run) {
    return fs::path(run.scratch) / "resume.json";
}

void SaveResume(const Run& run) {
    Json procedures = Json::Object();
    for (const auto& [name, procedure] : run.procedures) {
        procedures.Set(name, Json::Object({{"parameters", Json::ArrayOf(procedure.parameters)},
                                           {"body", Json::ArrayOf(procedure.body)},
                                           {"file", procedure.file}}));
    }
    Json pending = Json::Array();
    for (const Line& line : run.pending)
        pending.Add(Json::Object({{"text", line.text}, {"file", line.file}, {"origin", line.origin}}));
    const Json resume = Json::Object({{"procedures", procedures}, {"pending", pending}});
    if (!Files::Write(ResumeFile(run), resume.ToString())) throw DriverError("cannot note where the script is");
}

void LoadResume(Run& run) {
    const std::optional<std::string> text = Files::Read(ResumeFile(run));
    if (!text) return;
    const Json resume = Json::Parse(*text);
    const Json& procedures = resume["procedures"];
    for (const std::string& name : procedures.Keys()) {
        const Json& procedure = procedures[name];
        run.procedures[name] = {procedure["parameters"].AsStrings(), procedure["body"].AsStrings(),
                                procedure["file"].AsString()};
    }
    for (const Json& line : resume["pending"].Items())
        run.pending.push_back({line["text"].AsString(), line["file"].AsString(), line["origin"].AsString()});
    Files::Delete(ResumeFile(run));
}

/// The words of a line, up to a comment; quotes hold a text with spaces.
std::vector<std::string> WordsOf(const std::string& line) {
    std::istringstream stream{line};
    std::vector<std::string> words;
    for (std::string word; stream >> std::ws && stream.peek() != '#' && stream >> std::quoted(word);)
        words.push_back(word);
    return words;
}

std::string Nested(const std::string& outer, const std::string& inner) {
    return outer.empty() ? inner : outer + " > " + inner;
}

/// Puts lines before everything that is still to run, in their order.
void RunNext(Run& run, const std::vector<std::string>& lines, const std::string& file, const std::string& origin,
             const std::string& name) {
    std::vector<Line> next;
    for (size_t i = 0; i < lines.size(); ++i)
        next.push_back({lines[i], file, Nested(origin, fmt::format("{}:{}", name, i + 1))});
    run.pending.insert(run.pending.begin(), next.begin(), next.end());
}

/// Replaces `$NAME` by the argument of that parameter. Other `$` texts, such as the keys "@$Item", stay.
std::string Substituted(const std::string& line, const Procedure& procedure, const std::vector<std::string>& words) {
    static const std::regex kReference(R"(\$([A-Za-z_][A-Za-z0-9_]*))");
    std::string out;
    auto last = line.cbegin();
    for (auto match = std::sregex_iterator(line.begin(), line.end(), kReference); match != std::sregex_iterator();
         ++match) {
        const auto parameter = std::ranges::find(procedure.parameters, (*match)[1].str());
        if (parameter == procedure.parameters.end()) continue;
        out.append(last, (*match)[0].first);
        out += words[1 + (parameter - procedure.parameters.begin())];
        last = (*match)[0].second;
    }
    out.append(last, line.cend());
    return out;
}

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
    cli.footer("Commands:\n" + Driver::Usage() +
               "  include FILE\n  define NAME [PARAMETER...] ... end\n  kill\n  restart [kill] [at TIME]");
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
    cli.add_option("--skip", run.skipped, "Leaves out every line of that command, also in includes and procedures")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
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
[[noreturn]] void Restart(Run run, const std::string& now = {}) {
    run.words.insert(
        run.words.end(),
        {"--now", now.empty() ? SystemClock::Now().AddSeconds(1).ToString("yyyy-MM-ddTHH:mm:ss") : now, "--seed",
         std::to_string(run.options.seed + 1), "--resume-descriptor", std::to_string(run.script.descriptor),
         "--resume-line", std::to_string(run.script.number), "--resume-scratch", run.scratch});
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

bool NextLine(Run& run, Line& line) {
    if (!run.pending.empty()) {
        line = std::move(run.pending.front());
        run.pending.pop_front();
        return true;
    }
    line = {{}, run.script.name, {}};
    return run.script.NextLine(line.text);
}

void Define(Run& run, const std::vector<std::string>& words, const Line& start) {
    if (words.size() < 2) throw DriverError("usage: define NAME [PARAMETER...]");
    Procedure procedure{{words.begin() + 2, words.end()}, {}, start.file};
    for (Line line; NextLine(run, line);) {
        const std::vector<std::string> inner = WordsOf(line.text);
        if (!inner.empty() && inner[0] == "end") {
            run.procedures[words[1]] = std::move(procedure);
            return;
        }
        if (!inner.empty() && inner[0] == "define") throw DriverError("a procedure cannot define another");
        procedure.body.push_back(line.text);
    }
    throw DriverError(words[1] + " has no end");
}

void PlayLine(Run& run, Driver& driver, const Line& line) {
    const std::vector<std::string> words = WordsOf(line.text);
    if (words.empty() || std::ranges::find(run.skipped, words[0]) != run.skipped.end()) return;
    if (words[0] == "kill") {
        Kill(run);
    } else if (words[0] == "restart") {
        // "restart at TIME" starts the next process with the device's clock set there, forwards or back.
        const bool killed = words.size() > 1 && words[1] == "kill";
        std::string now;
        if (const size_t at = killed ? 2 : 1; words.size() > at) {
            if (words.size() != at + 2 || words[at] != "at" || !DateTime::Parse(words[at + 1]))
                throw DriverError("usage: restart [kill] [at yyyy-MM-ddTHH:mm:ss]");
            now = words[at + 1];
        }
        if (!killed) driver.App().Close();
        if (Log::ErrorCount() > 0) throw DriverError("an error was logged while quitting");
        SaveResume(run);
        Restart(run, now);
    } else if (words[0] == "define") {
        Define(run, words, line);
    } else if (words[0] == "end") {
        throw DriverError("end without define");
    } else if (words[0] == "include") {
        if (words.size() != 2) throw DriverError("usage: include FILE");
        const std::string file = fs::path(line.file).parent_path() / words[1];
        const std::optional<std::string> text = Files::Read(file);
        if (!text) throw DriverError("cannot read " + file);
        std::vector<std::string> lines;
        std::istringstream stream{*text};
        for (std::string read; std::getline(stream, read);) lines.push_back(read);
        RunNext(run, lines, file, line.origin, words[1]);
    } else if (const auto procedure = run.procedures.find(words[0]); procedure != run.procedures.end()) {
        const Procedure& called = procedure->second;
        if (words.size() != called.parameters.size() + 1)
            throw DriverError(fmt::format("usage: {} {}", words[0], fmt::join(called.parameters, " ")));
        std::vector<std::string> body;
        for (const std::string& text : called.body) body.push_back(Substituted(text, called, words));
        RunNext(run, body, called.file, line.origin, words[0]);
    } else {
        driver.Run(line.text);
    }
}

void Play(Run& run, Driver& driver) {
    for (Line line; NextLine(run, line); std::fflush(stdout)) {
        try {
            PlayLine(run, driver, line);
        } catch (const std::exception& fault) {
            if (line.origin.empty()) throw;
            throw DriverError(fmt::format("{}: {}", line.origin, fault.what()));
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

    LoadResume(run);
    Driver driver(run.options);
    if (Log::ErrorCount() > 0) throw DriverError("an error was logged while starting");
    Play(run, driver);
    driver.App().Close();
}

}  // namespace

int main(int argc, char** argv) {
    GraphicsDevice::ShareHeaps();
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
