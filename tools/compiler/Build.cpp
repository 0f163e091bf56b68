#include "Build.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <future>
#include <thread>

namespace fs = std::filesystem;

namespace content {
namespace {

constexpr const char* RecordFile = ".jobs";

std::map<std::pair<Phase, std::string>, void (*)(Build&)>& Steps() {
    static std::map<std::pair<Phase, std::string>, void (*)(Build&)> steps;
    return steps;
}

/// The file in a feature's folder that stands at each place, for the faults to name. Written as a build starts,
/// before any step runs.
std::map<std::string, std::string, std::less<>>& FeatureSources() {
    static std::map<std::string, std::string, std::less<>> sources;
    return sources;
}

std::string Located(std::string_view place, int line, std::string_view message) {
    const auto& sources = FeatureSources();
    const auto found = sources.find(place);
    const std::string_view file = found != sources.end() ? std::string_view(found->second) : place;
    return line > 0 ? fmt::format("content/{}:{}: error: {}", file, line, message)
                    : fmt::format("content/{}: error: {}", file, message);
}

}  // namespace

SourceError::SourceError(std::string_view file, int line, std::string_view message)
    : std::runtime_error(Located(file, line, message)) {}

Fingerprint& Fingerprint::Add(std::string_view bytes) {
    value = (value ^ (value >> 29) ^ std::hash<std::string_view>{}(bytes)) * 0x9e3779b97f4a7c15ULL + 1;
    return *this;
}

Build::Build(fs::path sourceFolder, fs::path outputFolder, std::uint64_t compilerVersion)
    : source(std::move(sourceFolder)), output(std::move(outputFolder)), version(compilerVersion) {
    for (const Kind kind :
         {Kind::Sprite, Kind::Sound, Kind::Music, Kind::Rig, Kind::TextKey, Kind::Screen, Kind::Column})
        names[kind];
    LoadRecords();
    FindFeatures();
}

std::string FeaturePlace(std::string_view file) {
    const std::vector<std::string> parts = [&] {
        std::vector<std::string> words;
        for (std::size_t at = 0; at <= file.size();) {
            const std::size_t end = std::min(file.find('/', at), file.size());
            words.emplace_back(file.substr(at, end - at));
            at = end + 1;
        }
        return words;
    }();
    if (parts.size() < 4 || parts[0] != "events" || std::ranges::any_of(parts, &std::string::empty)) return {};
    const std::string& feature = parts[1];
    const std::string& kind = parts[2];
    std::string rest;
    for (std::size_t part = 3; part < parts.size(); ++part) rest += (part > 3 ? "/" : "") + parts[part];

    if (kind == "screens" || kind == "sounds" || kind == "tables") return kind + "/events/" + feature + "/" + rest;
    if (kind == "art") return parts.size() == 4 ? "art/events/" + feature + "/" + rest : "art/" + rest;
    if (kind == "rigs" && parts.size() == 4) return "rigs/" + rest;
    if (kind == "texts" && parts.size() == 4 && rest.ends_with(".txt"))
        return "languages/" + rest.substr(0, rest.size() - 4) + "/" + feature + ".txt";
    return {};
}

void Build::FindFeatures() {
    FeatureSources().clear();
    if (!fs::is_directory(source / "events")) return;
    for (const auto& entry : fs::recursive_directory_iterator(source / "events")) {
        if (!entry.is_regular_file() || entry.path().filename().string().starts_with('.')) continue;
        const std::string file = entry.path().lexically_relative(source).generic_string();
        const std::string place = FeaturePlace(file);
        if (place.empty()) {
            Error(file, 0, "a feature's file belongs in its screens/, art/, sounds/, rigs/, tables/ or texts/ folder");
        } else if (fs::exists(source / place)) {
            Error(file, 0, "stands where content/" + place + " already is");
        } else if (const auto [at, added] = featureFiles.emplace(place, file); !added) {
            Error(file, 0, "stands where " + at->second + " already does");
        }
    }
    FeatureSources().insert(featureFiles.begin(), featureFiles.end());
}

std::vector<std::string> Build::Files(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> files;
    if (fs::is_directory(source / folder))
        for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && !name.starts_with('.') && name.ends_with(extension))
                files.push_back(entry.path().lexically_relative(source).generic_string());
        }
    const std::string prefix = std::string(folder) + "/";
    for (const auto& [place, file] : featureFiles)
        if (place.starts_with(prefix) && place.ends_with(extension)) files.push_back(place);
    std::ranges::sort(files);
    return files;
}

const std::string& Build::Read(const std::string& file) {
    if (const auto found = contents.find(file); found != contents.end()) return found->second;
    const auto feature = featureFiles.find(file);
    const fs::path path = source / (feature != featureFiles.end() ? feature->second : file);
    if (!fs::is_regular_file(path)) throw SourceError(file, 0, "no such file");
    return contents[file] = ReadFile(path);
}

Fingerprint Build::Inputs(const std::vector<std::string>& files, const std::vector<Kind>& uses) {
    Fingerprint inputs;
    for (const std::string& file : files) inputs.Add(file).Add(Read(file));
    for (const Kind kind : uses) {
        for (const std::string& name : Names(kind)) inputs.Add(name);
        inputs.Add("");
    }
    return inputs;
}

bool Build::IsCurrent(const std::string& job, std::uint64_t fingerprint) const {
    const auto found = previous.find(job);
    return found != previous.end() && found->second.fingerprint == fingerprint &&
           std::ranges::all_of(found->second.outputs, [&](const auto& file) { return fs::exists(output / file); });
}

void Build::Job(const std::string& name, Fingerprint inputs, const std::function<void()>& work) {
    const std::uint64_t fingerprint = inputs.Add(std::to_string(version)).Value();
    Record& record = records[name];
    if (IsCurrent(name, fingerprint)) {
        record = previous[name];
        for (const auto& [kind, declared] : record.declared) names[kind].insert(declared);
        return;
    }

    // An interrupted run must not leave records that vouch for outputs it has since replaced.
    fs::remove(output / RecordFile);
    const std::size_t errorsBefore = errors.size();
    current = &record;
    Guarded(name, work);
    current = nullptr;
    record.fingerprint = errors.size() == errorsBefore ? fingerprint : 0;
}

void Build::Write(const std::string& file, std::string_view bytes) {
    if (!current) throw std::logic_error("outputs are written inside a job");
    current->outputs.push_back(file);
    WriteFile(output / file, bytes);
}

void Build::Declare(Kind kind, const std::string& name) {
    names[kind].insert(name);
    if (current) current->declared.emplace_back(kind, name);
}

void Build::Error(std::string_view file, int line, std::string_view message) {
    errors.push_back(Located(file, line, message));
}

void Build::CodeError(std::string_view file, int line, std::string_view message) {
    errors.push_back(fmt::format("{}:{}: error: {}", file, line, message));
}

void Build::Guarded(std::string_view what, const std::function<void()>& work) {
    try {
        work();
    } catch (const SourceError& error) {
        errors.emplace_back(error.what());
    } catch (const std::exception& error) {
        errors.push_back(fmt::format("{}: error: {}", what, error.what()));
    }
}

void Build::RunSteps() {
    for (const auto& step : Steps()) Guarded(step.first.second, [&] { step.second(*this); });
    // Two steps that read one file both find its faults.
    std::set<std::string> seen;
    std::erase_if(errors, [&](const std::string& error) { return !seen.insert(error).second; });
    Finish();
}

void Build::LoadRecords() {
    std::ifstream file(output / RecordFile);
    Record* record = nullptr;
    char tag = 0;
    std::uint64_t number = 0;
    for (std::string text; file >> tag >> number && file.ignore() && std::getline(file, text);) {
        if (tag == 'J') record = &(previous[text] = {number, {}, {}});
        if (tag == 'O' && record) record->outputs.push_back(text);
        if (tag == 'N' && record) record->declared.emplace_back(static_cast<Kind>(number), text);
    }
}

void Build::Finish() {
    std::set<std::string_view> kept;
    std::string text;
    for (const auto& [job, record] : records) {
        text += fmt::format("J {} {}\n", record.fingerprint, job);
        for (const std::string& file : record.outputs) text += fmt::format("O 0 {}\n", *kept.insert(file).first);
        for (const auto& [kind, name] : record.declared) text += fmt::format("N {} {}\n", static_cast<int>(kind), name);
    }
    for (const auto& [job, record] : previous)
        for (const std::string& file : record.outputs)
            if (!kept.contains(file)) fs::remove(output / file);
    WriteFile(output / RecordFile, text);
}

bool RegisterStep(Phase phase, std::string name, void (*run)(Build&)) {
    return Steps().emplace(std::pair(phase, std::move(name)), run).second;
}

int LineAt(std::string_view text, std::ptrdiff_t offset) {
    return offset < 0 ? 0 : 1 + static_cast<int>(std::ranges::count(text.substr(0, offset), '\n'));
}

std::string ReadFile(const fs::path& path) {
    std::string bytes(fs::file_size(path), '\0');
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes)))
        throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    const fs::path draft = path.string() + ".draft";
    if (!std::ofstream(draft, std::ios::binary).write(bytes.data(), std::ssize(bytes)).flush())
        throw std::runtime_error("cannot write " + path.string());
    fs::rename(draft, path);
}

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next = 0;
    std::vector<std::future<void>> workers(std::min<std::size_t>(count, std::thread::hardware_concurrency() + 1));
    for (auto& worker : workers)
        worker = std::async(std::launch::async, [&] {
            for (std::size_t index; (index = next++) < count;) work(index);
        });
    for (auto& worker : workers) worker.get();
}

}  // namespace content
