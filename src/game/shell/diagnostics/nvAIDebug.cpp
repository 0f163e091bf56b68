#include "game/shell/diagnostics/nvAIDebug.h"

#include <fstream>
#include <mutex>

#include "engine/core/Strings.h"
#include "engine/io/Paths.h"
#include "engine/io/SystemClock.h"
#include "engine/scene/Time.h"

namespace {

constexpr std::string_view kOwnPrefix = "[nvAIDebug]";
constexpr const char* kLevelNames[] = {"Debug", "Log", "Warning", "Error"};

std::recursive_mutex s_lock;
std::filesystem::path s_path;
std::string s_buf;
bool s_active = false;
int s_seq = 0, s_errors = 0, s_pending = 0;
double s_startRealtime = 0;

std::string Rule(char character) {
    return std::string(72, character) + '\n';
}

/// Not through `Files`, whose warnings would come back here.
bool WriteFile(std::string_view text, std::ios::openmode mode) {
    std::ofstream file(s_path, mode);
    return (file << text).flush().good();
}

/// The engine's log takes its own lock and then ours, so nothing is logged while ours is held.
[[nodiscard]] bool FlushLocked() {
    if (!s_active || s_buf.empty()) return true;
    if (!WriteFile(s_buf, std::ios::app)) return false;
    s_buf.clear();
    s_pending = 0;
    return true;
}

void ReportFlush(bool written) {
    if (!written) Log::Warning("[nvAIDebug] Flush failed: cannot write {}", s_path.string());
}

void AppendLine(std::string_view level, std::string_view rest) {
    s_buf += fmt::format("#{:04} | +{:.3f}s | f{:06} | {} | {}\n", ++s_seq, Time::Real() - s_startRealtime,
                         Time::FrameCount(), level, rest);
}

void OnEngineLog(Log::Level level, std::string_view condition) {
    if (!nvAIDebug::CaptureEngineLogs || level < nvAIDebug::MinEngineCapture || condition.starts_with(kOwnPrefix))
        return;
    std::unique_lock lock(s_lock);
    if (!s_active) return;
    s_errors += level == Log::Level::Error;
    AppendLine("U-" + Strings::ToUpper(kLevelNames[static_cast<int>(level)]), condition);
    const bool written = FlushLocked();
    lock.unlock();
    ReportFlush(written);
}

std::string Header(std::string_view title) {
    const std::string capture = kLevelNames[static_cast<int>(nvAIDebug::MinEngineCapture)];
    return Rule('=') + fmt::format(" nvAIDebug session : {}\n", title) +
           fmt::format(" started           : {}\n", SystemClock::Now().ToString("yyyy-MM-dd HH:mm:ss")) +
           " engine / platform  : Quayside / Linux\n" +
           fmt::format(" capture engine log : {}\n", nvAIDebug::CaptureEngineLogs ? capture + "+" : "off") +
           " format            : #seq | +elapsed | frame | LEVEL | [tag] message | file:line member\n" + Rule('=');
}

/// "void uiMerge::Open(int)" gives "Open".
std::string_view MemberName(std::string_view signature) {
    signature = signature.substr(0, signature.find('('));
    return signature.substr(signature.find_last_of(": ") + 1);
}

}  // namespace

std::filesystem::path nvAIDebug::LogPath() {
    const std::lock_guard lock(s_lock);
    return s_path;
}

bool nvAIDebug::IsActive() {
    const std::lock_guard lock(s_lock);
    return s_active;
}

void nvAIDebug::Begin(std::string_view title) {
    if (!Enabled) return;
    static const ::Log::Listener listener(OnEngineLog);
    {
        const std::lock_guard lock(s_lock);
        s_path = Paths::Data() / "AIDebug" / "ai_debug.log";
        s_buf.clear();
        s_seq = s_errors = s_pending = 0;
        s_startRealtime = Time::Real();
        std::error_code ignored;
        std::filesystem::create_directories(s_path.parent_path(), ignored);
        s_active = WriteFile(Header(title), std::ios::trunc);
    }
    if (IsActive()) {
        ::Log::Debug("[nvAIDebug] session started in {}", LogPath().string());
    } else {
        ::Log::Warning("[nvAIDebug] Begin failed: cannot write {}", LogPath().string());
    }
}

void nvAIDebug::End(std::string_view note) {
    std::unique_lock lock(s_lock);
    if (!s_active) return;
    s_buf += Rule('-') + fmt::format(" ended : {}  elapsed {:.1f}s  entries {}  errors {}",
                                     SystemClock::Now().ToString("HH:mm:ss"), Time::Real() - s_startRealtime, s_seq,
                                     s_errors);
    if (!note.empty()) s_buf += fmt::format("  ({})", note);
    s_buf += '\n' + Rule('-');
    const bool written = FlushLocked();
    s_active = false;
    lock.unlock();
    if (!written) ::Log::Warning("[nvAIDebug] End failed: cannot write {}", LogPath().string());
}

void nvAIDebug::Flush() {
    std::unique_lock lock(s_lock);
    const bool written = FlushLocked();
    lock.unlock();
    ReportFlush(written);
}

void nvAIDebug::Log(std::string_view tag, std::string_view msg, Caller caller) {
    Write("LOG ", tag, msg, caller, false);
}

void nvAIDebug::LogIf(bool cond, std::string_view tag, std::string_view msg, Caller caller) {
    if (cond) Log(tag, msg, caller);
}

void nvAIDebug::Warn(std::string_view tag, std::string_view msg, Caller caller) {
    Write("WARN", tag, msg, caller, true);
}

void nvAIDebug::Error(std::string_view tag, std::string_view msg, Caller caller) {
    Write("ERR ", tag, msg, caller, true);
    const std::lock_guard lock(s_lock);
    ++s_errors;
}

void nvAIDebug::Mark(std::string_view label, Caller caller) {
    Write("MARK", {}, label, caller, true);
}

void nvAIDebug::Write(std::string_view level, std::string_view tag, std::string_view msg, Caller caller,
                      bool flushNow) {
    if (!Enabled) return;
    if (!IsActive()) Begin("lazy (no Begin)");
    {
        const std::lock_guard lock(s_lock);
        if (!s_active) return;
        const std::string_view file = caller.file_name();
        AppendLine(level, fmt::format("{}{} | {}:{} {}", tag.empty() ? "" : fmt::format("[{}] ", tag), msg,
                                      file.substr(file.find_last_of("/\\") + 1), caller.line(),
                                      MemberName(caller.function_name())));
        flushNow |= ++s_pending >= FlushEvery;
    }
    if (flushNow) Flush();
}
