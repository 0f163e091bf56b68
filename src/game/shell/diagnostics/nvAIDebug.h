#pragma once

#include <filesystem>
#include <optional>
#include <ranges>
#include <source_location>
#include <string>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

/// The diagnostic file "AIDebug/ai_debug.log" in the data folder: a header, a line for each entry and for each warning
/// or error of the engine's log, and a summary. Each run of it overwrites the last; an entry starts one if none runs.
class nvAIDebug {
public:
    using Caller = std::source_location;

    static inline bool Enabled = true;
    static inline bool CaptureEngineLogs = true;
    static inline ::Log::Level MinEngineCapture = ::Log::Level::Warning;
    /// How many buffered entries are written out at a time.
    static inline int FlushEvery = 32;

    static std::filesystem::path LogPath();
    static bool IsActive();

    static void AutoStart() { Begin("auto (play start)"); }
    static void OnAppQuitting() { End("app quitting"); }
    static void Begin(std::string_view title = "manual");
    static void End(std::string_view note = {});
    static void Flush();

    /// Buffered.
    static void Log(std::string_view tag, std::string_view msg, Caller caller = Caller::current());
    static void LogIf(bool cond, std::string_view tag, std::string_view msg, Caller caller = Caller::current());
    template <class T>
    static void Dump(std::string_view label, const T& value, Caller caller = Caller::current()) {
        Write("DUMP", {}, fmt::format("{} = {}", label, ValueToStr(value)), caller, false);
    }
    /// Written out at once.
    static void Warn(std::string_view tag, std::string_view msg, Caller caller = Caller::current());
    static void Error(std::string_view tag, std::string_view msg, Caller caller = Caller::current());
    static void Mark(std::string_view label, Caller caller = Caller::current());

private:
    static constexpr int kMostItems = 20;

    static void Write(std::string_view level, std::string_view tag, std::string_view msg, Caller caller, bool flushNow);

    static std::string ValueToStr(std::nullptr_t) { return "null"; }
    static std::string ValueToStr(Vec2 value) { return Format("({0:0.###}, {1:0.###})", value.x, value.y); }
    template <class T>
    static std::string ValueToStr(const Ref<T>& object) {
        return object ? fmt::format("{}({})", object->DebugName(), TypeName(typeid(T))) : "null(destroyed)";
    }
    template <class T>
    static std::string ValueToStr(const T& value) {
        if constexpr (std::ranges::range<T> && !std::is_convertible_v<T, std::string_view>) {
            std::string items;
            int count = 0;
            for (const auto& item : value) {
                items += (count > 0 ? ", " : "") + ValueToStr(item);
                if (++count == kMostItems) return fmt::format("[{}, …] ({}+)", items, count);
            }
            return fmt::format("[{}] ({})", items, count);
        } else {
            return ToText(value);
        }
    }
};
