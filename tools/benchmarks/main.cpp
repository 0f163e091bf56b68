// Prints each benchmark as "name value unit" lines: its time, or else its counters. A counter is named "name unit".

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/render/GraphicsDevice.h"

namespace {

class FigureReporter : public benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                Log::Error("{}: {}", run.run_name.function_name, run.error_message);
            } else if (run.counters.empty()) {
                const std::string& arguments = run.run_name.args;
                fmt::print("{}{}{} {:.4g} {}\n", run.run_name.function_name, arguments.empty() ? "" : "_", arguments,
                           run.GetAdjustedRealTime(), benchmark::GetTimeUnitString(run.time_unit));
            }
            for (const auto& [label, counter] : run.counters) {
                const size_t space = label.find(' ');
                fmt::print("{} {:.4g} {}\n", label.substr(0, space), counter.value,
                           space == label.npos ? "count" : label.substr(space + 1));
            }
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    GraphicsDevice::ShareHeaps();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::SetPrintLevel(Log::Level::Warning);
    const TemporaryFolder folder;
    Paths::SetData(folder.Path() / "data");
    Paths::SetConfig(folder.Path() / "config");

    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return Log::ErrorCount() > 0;
}
