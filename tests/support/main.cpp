#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <mutex>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Http.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "engine/io/SystemClock.h"
#include "engine/io/Unbuilt.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "support/ExpectedErrors.h"

namespace {

std::vector<ExpectedErrors*> g_expecting;

/// Gives each test empty folders and preferences, the packaged settings, English numbers, one seed, no graphics
/// device, no page read, no atlas registered and no missing name told yet, and fails it if it logs an error that it
/// did not expect.
class Isolation : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        m_folder.emplace();
        Paths::SetData(m_folder->Path() / "data");
        Paths::SetConfig(m_folder->Path() / "config");
        Preferences::OpenInMemory();
        Settings::Reset();
        SystemClock::UseReal();
        Http::SetOffline(false);
        Http::SetDeterministic(false);
        Random::Seed(1);
        // English's, as a process starts with, whatever language the test before chose.
        SetNumberSeparators({});
        // The packaged pages, and the device that holds them, last as long as the process: each test starts without a
        // device, as a process does, and reads its own pages.
        Texture::ForgetFiles();
        GraphicsDevice::Release();
        GraphicsDevice::AllowBlocks({});
        // Atlases that a test registered are its own, and so are the names that it finds missing.
        SpriteAtlas::ForgetRegistered();
        Unbuilt::ForgetMissed();
        m_listener.emplace([](Log::Level level, std::string_view line) {
            if (level == Log::Level::Error && g_expecting.empty()) ADD_FAILURE() << "Logged an error: " << line;
        });
    }

    void OnTestEnd(const testing::TestInfo&) override {
        m_listener.reset();
        m_folder.reset();
    }

    std::optional<TemporaryFolder> m_folder;
    std::optional<Log::Listener> m_listener;
};

}  // namespace

ExpectedErrors::ExpectedErrors()
    : m_listener([this](Log::Level level, std::string_view line) {
          if (level == Log::Level::Error) Lines.emplace_back(line);
      }) {
    g_expecting.push_back(this);
}

ExpectedErrors::~ExpectedErrors() {
    std::erase(g_expecting, this);
}

bool ExpectedErrors::Mention(std::string_view text) const {
    return std::ranges::any_of(Lines, [&](const std::string& line) { return line.find(text) != line.npos; });
}

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Most saved times are local, so tests run fourteen hours ahead of UTC, where the date differs for most of the day:
    // a time read in the wrong zone shows. TZ chooses another.
    setenv("TZ", "LINT-14", 0);
    tzset();
    testing::InitGoogleTest(&argc, argv);
    Log::SetPrintLevel(Log::Level::Warning);
    testing::UnitTest::GetInstance()->listeners().Append(new Isolation);
    return RUN_ALL_TESTS();
}
