#include <tuple>

#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "engine/io/SystemClock.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/foundation/time/nvEncryptWatermarkStore.h"
#include "framework/foundation/time/nvWorldTime.h"
#include "support/NewProcess.h"
#include "support/ScriptedServer.h"
#include "support/StageTest.h"
#include "support/TimeZone.h"

namespace {

const DateTime kDeviceUtc(2027, 1, 4, 20);  // Tuesday the 5th, 05:00, in the device's zone.
const DateTime kServerUtc(2026, 6, 1, 12);

std::string TimeReply() {
    return ScriptedServer::Reply(200, R"({"utc_datetime": "2026-06-01T14:00:00+02:00"})");
}

struct TrustedClock : StageTest {
    TrustedClock() {
        SystemClock::UseManual(kDeviceUtc);
        Http::SetDeterministic(true);
    }

    void Start(const ScriptedServer& server) {
        Settings::Set("server.time", server.Url());
        clock = nvWorldTime::GetOrCreate();
        clock->SetWatermarkStore(watermark);
    }

    void Away(double seconds) {
        stage.SetPaused(true);
        SystemClock::Advance(seconds);
        stage.SetPaused(false);
    }

    const TimeZone zone{"KST-9"};
    Ref<nvWorldTime> clock;
    std::shared_ptr<nvWatermarkStore> watermark = std::make_shared<nvMemoryWatermarkStore>();
};

using Dates = TrustedClock;

}  // namespace

TEST(TrustedTime, RunsOnFromTheWatermarkUnlessTheDeviceRestarted) {
    struct Case {
        int64_t device, monoMs;
        bool bootBased;
        nvWatermark watermark;
        const char* boot;
        int64_t now;
    };
    const Case cases[] = {
        {500, 9000, true, {}, "", 500},
        {5, 9000, true, {1000, 2000}, "", 1007},
        {99'999, 9000, true, {1000, 2000}, "", 1007},
        {5, 1000, true, {1000, 2000}, "", 1000},
        {3000, 1000, true, {1000, 2000}, "", 3000},
        {3000, 9000, false, {1000, 2000}, "", 3000},
        // The counter of another boot has passed the watermark's reading: it says nothing of the time since.
        {99'999, 9000, true, {1000, 2000, "a"}, "a", 1007},
        {99'999, 9000, true, {1000, 2000, "a"}, "b", 99'999},
        {5, 9000, true, {1000, 2000, "a"}, "b", 1000},
        {99'999, 9000, true, {1000, 2000, "a"}, "", 1007},
        {99'999, 9000, true, {1000, 2000}, "b", 1007},
    };
    using namespace nvTrustedTimeCore;
    for (const auto& [device, monoMs, bootBased, watermark, boot, now] : cases) {
        const nvAnchor anchor = ResolveAnchor({}, FromUnix(device), monoMs, bootBased, watermark, boot);
        EXPECT_EQ(ToUnix(TrustedNow(anchor, monoMs + 2000, watermark)), now + 2) << device << " " << boot;
    }
}

namespace {

/// One run of a process that keeps the watermark in its saved data.
struct ClockRun {
    DateTime trueUtc;
    double secondsSinceBoot;
    std::string boot;
    /// How far the device's clock is off.
    double wallShift;
    bool serverAnswers;
    DateTime expected;
};

void RunClock(const std::filesystem::path& folder, const ClockRun& run) {
    SystemClock::UseManual(run.trueUtc, run.secondsSinceBoot);
    SystemClock::ShiftWallClock(run.wallShift);
    Files::Write(folder / "boot_id", run.boot + "\n");
    SystemClock::SetBootIdFile(folder / "boot_id");
    Http::SetDeterministic(true);
    Preferences::Open(folder);
    const std::string answer = R"({"utc_datetime": ")" + run.trueUtc.ToString("yyyy-MM-ddTHH:mm:ss") + "\"}";
    const ScriptedServer server(
        {run.serverAnswers ? ScriptedServer::Reply(200, answer) : ScriptedServer::Reply(500, "")});
    Settings::Set("server.time", server.Url());
    {
        Stage stage;
        const Ref<nvWorldTime> clock = nvWorldTime::GetOrCreate();
        clock->SetWatermarkStore(std::make_shared<nvEncryptWatermarkStore>(*nvEncryptDBMng::GetDB("Main")));
        for (int frame = 0; frame < 60; ++frame) stage.Step(1.f / 60);
        // Within the second that the run lasts, and the whole seconds that the watermark keeps.
        EXPECT_NEAR((clock->TrustedUtc() - run.expected).TotalSeconds(), 0, 2) << clock->TrustedUtc().ToString();
        EXPECT_TRUE(nvEncryptDBMng::Save());
    }
    Preferences::Close();
}

}  // namespace

TEST(TrustedTime, CarriesItsWatermarkOverRestartsButNotOverAReboot) {
    const TemporaryFolder folder;
    const DateTime start(2027, 1, 4, 10);
    const TimeSpan hour = TimeSpan::FromHours(1), day = TimeSpan::FromDays(1);
    const ClockRun runs[] = {
        {start, 100, "one", -3 * 86'400, true, start},
        // Offline, an hour later in the same boot: the device's clock is days behind, and does not count.
        {start + hour, 3700, "one", -3 * 86'400, false, start + hour},
        // A day later, rebooted two hours before: the counter has passed its reading at the watermark, but began anew.
        {start + day, 7200, "two", 0, false, start + day},
        // Rebooted again, with the device's clock put back: no earlier than the last trusted second.
        {start + day + hour, 60, "three", -3 * 86'400, false, start + hour},
    };
    for (const ClockRun& run : runs) {
        EXPECT_TRUE(PassesInNewProcess([&] { RunClock(folder.Path(), run); })) << run.trueUtc.ToString();
    }
}

TEST_F(TrustedClock, FollowsTheServerAndIgnoresTheWallClock) {
    const ScriptedServer server({TimeReply()});
    Start(server);
    EXPECT_EQ(clock->TrustedUtc(), kDeviceUtc);
    EXPECT_FALSE(watermark->Load().HasValue());
    RunFrames();
    ASSERT_EQ(clock->TrustedUtc(), kServerUtc);
    EXPECT_EQ(std::tuple(clock->DateHour(), clock->ShortDate(), clock->GetHour()),
              std::tuple("2026-06-01 21", "20260601", 21));
    EXPECT_TRUE(clock->IsToday("2026-06-01"));

    SystemClock::ShiftWallClock(86'400);
    for (int absences = 0; absences < 20; ++absences) Away(1.5);
    EXPECT_EQ(clock->TrustedUtc(), kServerUtc.AddSeconds(30));
    RunFrames();
    EXPECT_EQ(server.Requests().size(), 1);
}

TEST_F(TrustedClock, SavesItsWatermarkOnceAMinuteAndOnLeavingButNeverTheTestOffset) {
    const ScriptedServer server({TimeReply()});
    Start(server);
    RunFrames();
    nvDateTime::TestMode_AddOffset(1);
    const auto savedAfter = [&](double seconds) {
        SystemClock::Advance(seconds);
        EXPECT_EQ(nvDateTime::GetDate(), "2026-06-02");
        return watermark->Load().lastTrustedUtcSec - kServerUtc.EpochSeconds();
    };
    EXPECT_EQ(savedAfter(60), 0);
    EXPECT_EQ(savedAfter(1), 61);
    EXPECT_EQ(savedAfter(5), 61);
    stage.SetPaused(true);
    EXPECT_EQ(savedAfter(0), 66);
}

TEST_F(TrustedClock, GivesUpAfterFourAttemptsAndTriesAgainOnReturning) {
    using Server = ScriptedServer;
    const Server server({Server::Reply(500, ""), Server::Reply(200, "<html>"), Server::Reply(200, "{}"),
                         Server::Reply(200, R"({"utc_datetime": "soon"})"), TimeReply()});
    Start(server);
    std::string heard;
    clock->OnServerSync([&] { heard += "success "; }, [&] { heard += "failure "; });
    clock->OnComplete(30, 0.3f, [&] { heard += "complete "; });
    clock->SyncTime();
    RunSeconds(2);
    EXPECT_EQ(server.Requests().size(), 4);
    clock->OnServerSync({}, [&] { heard += "late "; });
    Away(1);
    RunSeconds(2);
    EXPECT_EQ(heard, "failure complete late success ");
}

TEST_F(Dates, TimestampsAreLocalUnlessNamedUtc) {
    const int64_t now = nvDateTime::GetUnixTimeStamp();
    EXPECT_EQ(now - nvDateTime::GetUnixTimestampUtc(), 32'400);
    EXPECT_EQ(nvDateTime::GetUnixTimeStampFromUtc(kDeviceUtc.EpochSeconds()), now);
    EXPECT_EQ(nvDateTime::GetDateHour(), "2027-01-05 05");
    EXPECT_EQ(nvDateTime::WeekOfYear(), "2027-2");
    EXPECT_TRUE(nvDateTime::IsEndTime(0) && !nvDateTime::IsExpired(0) && nvDateTime::IsExpired(now));
    EXPECT_EQ(nvDateTime::ExtendTimestamp(now - 10, 60), now + 60);
    EXPECT_EQ(nvDateTime::ExtendTimestamp(now + 10, 60), now + 70);
    EXPECT_EQ(nvDateTime::GetExpiredTimestamp("2027-01-01 ~ 2027-01-05"), now + 19 * 3600 - 1);
    EXPECT_EQ(nvDateTime::GetNearDateStrByDayOfWeek(1), "2027-01-04");
    EXPECT_EQ(nvDateTime::GetNearDateStrByDayOfWeek(1, true), "2027-01-11");
}

TEST_F(Dates, RangesIncludeBothEnds) {
    const std::pair<const char*, bool> ranges[] = {
        {"2027/1/5 ~ 2027.1.5", true}, {"2027-01-01~2027-01-04", false}, {"2027-1-6~2027-2-1", false},
        {"~2027-02-01", false},        {"2027-01-01~", false},           {"2027-01-05", false},
    };
    for (const auto& [range, inside] : ranges) EXPECT_EQ(nvDateTime::IsRangeDate(range), inside) << range;
    EXPECT_TRUE(nvDateTime::IsRangeDate("2030-01-01", ""));
    EXPECT_FALSE(nvDateTime::IsRangeDate("2027-01-01", "2027-01-04"));
    EXPECT_EQ(nvDateTime::NormalizeDate(" 2025-1-x "), "2025-1-x");
    EXPECT_TRUE(nvDateTime::IsDayOfWeekInRange(0, 5, 1) && !nvDateTime::IsDayOfWeekInRange(2, 5, 1));
    for (const auto [seconds, text] :
         {std::pair{-5.0, "00:00"}, {3599.9, "59:59"}, {3600, "01:00:00"}, {360'000, "100:00:00"}}) {
        EXPECT_EQ(nvDateTime::SecToTime(seconds), text);
    }
}

TEST_F(Dates, AZoneBehindUtcKeepsTheLocalDayAndHalfHours) {
    const TimeZone behind("NST3:30");  // 16:30 on Monday the 4th, while it is 20:00 in Greenwich.
    const int64_t now = nvDateTime::GetUnixTimeStamp();
    EXPECT_EQ(now - nvDateTime::GetUnixTimestampUtc(), -12'600);
    EXPECT_EQ(nvDateTime::GetUnixTimeStampFromUtc(kDeviceUtc.EpochSeconds()), now);
    EXPECT_EQ(nvDateTime::GetDateHour(), "2027-01-04 16");
    EXPECT_EQ(nvDateTime::DayOfWeek(), 1);
    EXPECT_TRUE(nvDateTime::IsRangeDate("2027-01-04~2027-01-04"));
    EXPECT_EQ(nvDateTime::GetExpiredTimestamp("2027-01-01~2027-01-04"), now + 7 * 3600 + 29 * 60 + 59);
    EXPECT_EQ(nvDateTime::ToUnixTime(nvDateTime::FromUnixTime(now)), now);
    EXPECT_EQ(nvDateTime::GetNearDateStrByDayOfWeek(0), "2027-01-03");
}
