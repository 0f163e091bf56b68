#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace content {

/// A fault in a source file. Thrown from a job or a step, it is reported and ends that job or step only.
class SourceError : public std::runtime_error {
public:
    SourceError(std::string_view file, int line, std::string_view message);
};

/// The kinds of name that one step declares and a later one may refer to.
enum class Kind { Sprite, Sound, Music, Rig, TextKey, Screen, Column };

/// A running hash of everything that a job's result depends on.
class Fingerprint {
public:
    Fingerprint& Add(std::string_view bytes);
    std::uint64_t Value() const { return value; }

private:
    std::uint64_t value = 0;
};

/// One run of the compiler. Source paths are relative to the content folder and output paths to the output folder.
/// Not thread-safe: a step that works in parallel gathers its results and then writes them.
class Build {
public:
    /// `compilerVersion` is part of every job's fingerprint, so that a changed compiler redoes its work.
    Build(std::filesystem::path sourceFolder, std::filesystem::path outputFolder, std::uint64_t compilerVersion = 0);

    /// The files under `folder` at any depth that end in `extension`, sorted: "tables/items.tsv". The files of a
    /// feature's folder are among them, under the name of their place (see `FeaturePlace`).
    std::vector<std::string> Files(std::string_view folder, std::string_view extension = "") const;
    /// A source file's bytes, read once a run.
    const std::string& Read(const std::string& file);

    /// Covers the names and bytes of `files` and every name declared so far of the kinds in `uses`.
    Fingerprint Inputs(const std::vector<std::string>& files, const std::vector<Kind>& uses = {});
    /// Runs `work`, unless it last succeeded with the same inputs and its outputs are still there. A job that is
    /// skipped still declares the names that it declared then. Jobs do not nest.
    void Job(const std::string& name, Fingerprint inputs, const std::function<void()>& work);
    /// Writes an output of the current job. Outputs that no job writes any more are removed.
    void Write(const std::string& file, std::string_view bytes);

    void Declare(Kind kind, const std::string& name);
    bool Has(Kind kind, std::string_view name) const { return Names(kind).contains(name); }
    const std::set<std::string, std::less<>>& Names(Kind kind) const { return names.at(kind); }

    /// Reports a fault and goes on. The run fails, and the current job runs again next time. Line 0 is the whole file.
    void Error(std::string_view file, int line, std::string_view message);
    /// Runs `work`, and reports what it throws instead of passing it on. `what` names a fault that has no file.
    void Guarded(std::string_view what, const std::function<void()>& work);
    const std::vector<std::string>& Errors() const { return errors; }

    /// Runs every registered step, then `Finish`.
    void RunSteps();
    /// Removes stale outputs and remembers the jobs for the next run.
    void Finish();

    /// The folders of the game's code, whose names of content the build checks: `src`.
    void SetCodeFolders(std::vector<std::filesystem::path> folders) { code = std::move(folders); }
    const std::vector<std::filesystem::path>& CodeFolders() const { return code; }
    /// Reports a fault in a file of the code, named as given.
    void CodeError(std::string_view file, int line, std::string_view message);

    const std::filesystem::path& SourceFolder() const { return source; }
    const std::filesystem::path& OutputFolder() const { return output; }

private:
    struct Record {
        std::uint64_t fingerprint = 0;  ///< 0 for a job that failed.
        std::vector<std::string> outputs;
        std::vector<std::pair<Kind, std::string>> declared;
    };

    void LoadRecords();
    void FindFeatures();
    bool IsCurrent(const std::string& job, std::uint64_t fingerprint) const;

    std::filesystem::path source, output;
    std::vector<std::filesystem::path> code;
    std::uint64_t version;
    std::map<std::string, std::string> contents;
    std::map<std::string, std::string, std::less<>> featureFiles;  ///< From a place to the file in a feature's folder.
    std::map<Kind, std::set<std::string, std::less<>>> names;
    std::map<std::string, Record> previous, records;
    Record* current = nullptr;
    std::vector<std::string> errors;
};

/// Steps run phase by phase, so a step sees the names that earlier phases declared.
enum class Phase { Assets, Texts, Tables, Checks };

bool RegisterStep(Phase phase, std::string name, void (*run)(Build&));

/// The 1-based line of the byte at `offset`.
int LineAt(std::string_view text, std::ptrdiff_t offset);

/// A feature keeps all of its content in one folder, `events/<feature>/`, with a folder a kind. Each of its files
/// stands where a file of its kind stands, so that every step reads it as it reads the others:
///
///     events/F/screens/A.xml       screens/events/F/A.xml
///     events/F/art/A.xml           art/events/F/A.xml          (in the atlas "events")
///     events/F/art/ATLAS/A.svg     art/ATLAS/A.svg
///     events/F/sounds/A.xml        sounds/events/F/A.xml
///     events/F/rigs/A.xml          rigs/A.xml
///     events/F/tables/A.table      tables/events/F/A.table
///     events/F/texts/French.txt    languages/French/F.txt
///
/// `file` is relative to the content folder; the answer is empty for a file that fits none of these.
std::string FeaturePlace(std::string_view file);

std::string ReadFile(const std::filesystem::path& path);
/// Replaces the file in one move, making its folder if need be.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

/// Calls `work(0)` to `work(count - 1)` on a few threads, and rethrows the first exception.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace content

/// Registers `void function(content::Build&)` as a step: `CONTENT_STEP(Tables, CompileTables);`
#define CONTENT_STEP(phase, function)                         \
    [[maybe_unused]] static const bool registered##function = \
        content::RegisterStep(content::Phase::phase, #function, function)
