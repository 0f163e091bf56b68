#include "framework/online/OnlineTest.h"
#include "framework/online/nvVersion.h"
#include "framework/online/server/ExceptionTrail.h"
#include "support/ExpectedErrors.h"
#include "support/ScriptedServer.h"

namespace {

using Configuration = OnlineTest;
using ServerLog = OnlineTest;

constexpr const char* kTable = R"({"shop": {"__keys": ["id", "price"], "__vals": [["tea", 3]]}})";

TEST_F(Configuration, ANewOneIsAppliedAndKeptAndAnUnchangedOneOnlyBringsTheTime) {
    Cache("Rivet", R"({"cfgver": 1, "energy": 50})");
    Serve("Rivet", R"({"cfgver": 2, "energy": 80, "upt": 1})");
    Launch();
    int64_t timeAtEvent = 0;
    int update = -1;
    rivet->OnConfigRecvOK(&listener, [&] { timeAtEvent = rivet->GetServerTimestamp(); });
    rivet->CheckAppAutoUpdate([&](int flag) { update = flag; });
    EXPECT_EQ(rivet->GetInt("energy"), 50);
    Run();
    EXPECT_EQ(rivet->GetInt("energy"), 80);
    EXPECT_EQ(timeAtEvent, DateTime(2027, 1, 4, 10).EpochSeconds());
    EXPECT_EQ(update, 1);

    Serve("Rivet", R"({"cfgver": 2, "energy": 999})");
    Launch();
    EXPECT_EQ(rivet->GetInt("energy"), 80);
    Run();
    EXPECT_EQ(rivet->GetInt("energy"), 80);

    SystemClock::ShiftWallClock(9000);
    Run(10);
    EXPECT_NEAR(rivet->GetServerTimestamp(), SystemClock::TrueUtcNow().EpochSeconds(), 1);
}

TEST_F(Configuration, ABadServerChangesNeitherMemoryNorCaches) {
    const auto ok = [](Text body) { return ScriptedServer::Reply(200, body); };
    const std::string whole = nvBase64::EncodeCrypt(R"({"cfgver": 9, "energy": 1})");
    for (const std::string& reply : {ScriptedServer::Reply(500, whole), ok(""), ok("<html>"),
                                     ok(whole.substr(0, whole.size() - 8)), ok(nvBase64::EncodeCrypt("[1, 2]")),
                                     ok(R"({"error": "busy"})"), ok(nvBase64::EncodeCrypt(R"({"error": "busy"})")),
                                     ok(nvBase64::EncodeCrypt(R"({"result": 503, "why": 1})"))}) {
        SCOPED_TRACE(reply);
        const ScriptedServer bad({reply});
        Settings::Set("server.url", bad.Url());
        Cache("Rivet", R"({"cfgver": 1, "energy": 50})");
        Cache("RivetArray", kTable);
        Launch();
        Lines heard;
        rivet->OnConfigRecvOK(&listener, [&] { heard.push_back("accepted"); });
        rivet->OnDownloadResult.Subscribe(&listener, [&](Text, Text result) { heard.push_back(result); });
        rivet->DownloadArray();
        Run();
        EXPECT_THAT(heard, ElementsAre("FAIL"));

        Launch();
        EXPECT_EQ(rivet->GetInt("energy"), 50);
        EXPECT_EQ(rivet->GetObjectArray("shop")["tea"]["price"].AsInt(), 3);
    }
}

TEST_F(Configuration, ASilentServerStallsNoFrame) {
    const ScriptedServer silent({""});
    Settings::Set("server.url", silent.Url());
    Http::SetDeterministic(false);
    Launch();
    const auto began = std::chrono::steady_clock::now();
    Run(5);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2));
    stage.reset();
}

TEST_F(Configuration, WithNoServerAPathIsNotTakenForAHost) {
    Settings::Set("server.url", "");
    Launch();
    HttpReply reply = "no answer";
    rivet->ServerGet(Strings::Replace(server->Url(), "http://", "") + "utctime/",
                     [&](const HttpReply& got) { reply = got; });
    Run();
    EXPECT_EQ(reply, std::nullopt);
}

TEST_F(Configuration, OfflineItRunsOnWhatItHasAndGettersFallBack) {
    Http::SetOffline(true);
    Cache("Rivet", R"({"word": "abc", "nothing": null, "price": 7, "__encrypts": ",price,"})");
    Cache("RivetUConfig", R"({"uconfig": {"level": 5}})");
    Launch();
    bool ran = false;
    rivet->OnConfigRecvOK(&listener, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(rivet->GetInt("word", 4), 0);
    EXPECT_EQ(rivet->GetString("nothing", "default"), "default");
    EXPECT_EQ(rivet->GetEncrypt("price", 1).AsInt(), 7);
    EXPECT_EQ(rivet->GetIntCfg("uconfig", "level", 1), 5);
    EXPECT_EQ(rivet->GetFloatCfg("other", "level", 0.1f), 0.1f);
}

TEST_F(Configuration, DownloadedTablesAreUsedFromTheNextStart) {
    Serve("RivetArray", kTable);
    Serve("RivetProbability", R"({"box": [["gold", 10, 5]]})");
    Launch();
    rivet->DownloadArray();
    rivet->DownloadProbability();
    Run();
    EXPECT_EQ(rivet->GetProbability("box"), nullptr);
    Launch();
    EXPECT_EQ(rivet->GetProbability("box")->nNum, 5);
    EXPECT_EQ(rivet->GetArray("shop")[0]["id"].AsString(), "tea");
}

TEST_F(Configuration, ConsentIsLookedUpUntilItIsKnown) {
    using enum EEAUserState;
    const auto askAtNextStart = [&] {
        Preferences::Save();
        Launch(R"(<nvRivetMng EEAUserCheck="true"/>)");
        std::optional<EEAUserState> answer;
        rivet->CheckEEAUser([&](EEAUserState state) { answer = state; });
        Run();
        return answer;
    };
    Settings::Set("server.playersAreInEea", true);
    server.reset();
    EXPECT_EQ(askAtNextStart(), None);
    StartServer();
    EXPECT_EQ(askAtNextStart(), Yes);
    rivet->AcceptEEAUser();
    EXPECT_EQ(askAtNextStart(), No);
    rivet->ResetGDPR();
    EXPECT_TRUE(rivet->IsEEAUserAccept());
    EXPECT_EQ(askAtNextStart(), Yes);
}

TEST_F(ServerLog, EveryKindArrivesWithItsTextsIntact) {
    const std::string text = "a&uid=x + 100% 한글 >>>???";
    Launch();
    rivet->SendLog("tag", text, "me", 3);
    rivet->GameLog(text, "me", 3, {{"gold", "5"}});
    rivet->SendReview(4, text);
    rivet->SendCardAlbumLog({{"ver", "forged"}, {"card", text}});
    Run();
    EXPECT_EQ(ServerLogs("log").at(0)["log"].AsString(), text);
    EXPECT_EQ(ServerLogs("game").at(0)["cg"].AsString(), text);
    EXPECT_EQ(ServerLogs("game").at(0)["data"].AsString(), "gold=5");
    EXPECT_EQ(ServerLogs("review").at(0)["review"].AsString(), text);
    EXPECT_EQ(ServerLogs("cardalbum").at(0)["ver"].AsString(), "1.0.0");
}

TEST_F(ServerLog, TheFirstFaultOfAListedVersionIsReportedWithTheLatestBreadcrumbs) {
    Settings::Set("device.appVersion", "1.2.1");
    for (const auto& [versions, reports] : {std::pair{"1.2.10,11.2.1", 0}, {"1.2.0, 1.2.1", 1}}) {
        Cache("Rivet", Json::Object({{"AndroidExceptionUse", 1}, {"AndroidVerList", versions}, {"ExceptionMaxLen", 8}})
                           .ToString());
        Launch(R"(<nvRivetMng IsExceptionLog="true"/>)");
        for (int crumb = 100; crumb < 200; ++crumb) rivet->ExceptionLog(std::to_string(crumb));
        const ExpectedErrors errors;
        for (const char* fault : {"first", "second"}) {
            rivet->Invoke(0, [fault] { throw std::runtime_error(fault); });
            Run();
        }
        ASSERT_EQ(ServerLogs("log").size(), reports);
    }
    EXPECT_THAT(ServerLogs("log")[0]["log"].AsString(), AllOf(HasSubstr("first"), testing::EndsWith("==\n198\n199\n")));
}

// The trail keeps its latest characters, counted as UTF-16 counts them, in any script.
TEST(Breadcrumbs, KeepTheLatestCharactersWhole) {
    struct Case {
        std::vector<std::string> crumbs;
        size_t kept;
        std::string tail;
    };
    const Case cases[] = {
        {{"open", "close"}, 100, "open\nclose\n"},
        {{"open", "close"}, 7, "\nclose\n"},
        {{"caf\u00e9", "\u00e9t\u00e9"}, 6, "\u00e9\n\u00e9t\u00e9\n"},
        // A letter beyond the first plane is two units: it goes whole or not at all.
        {{"a\U0001F600b"}, 3, "b\n"},
        {{"a\U0001F600b"}, 4, "\U0001F600b\n"},
    };
    for (const Case& test : cases) {
        ExceptionTrail trail;
        for (const std::string& crumb : test.crumbs) trail.Add(crumb, 1000);
        EXPECT_EQ(trail.Tail(test.kept), test.tail) << test.crumbs.back() << " " << test.kept;
    }
}

TEST(Version, ComparesByPartsAndMatchesListsAndRanges) {
    for (const auto& [low, high] :
         {std::pair{"1.9", "1.10"}, {"1", "1.0.1"}, {"1.0.1", "1.1"}, {"210811", "20230303.1"}}) {
        EXPECT_LT(nvVersion::Compare(low, high), 0) << low;
        EXPECT_GT(nvVersion::Compare(high, low), 0) << low;
    }
    EXPECT_EQ(nvVersion::Compare("01.2.0", "1.2"), 0);
    for (const char* list : {"1.0.0~1.2.3", "~1.2.3", "1.2~", "2.0.0| 1.2.3 "})
        EXPECT_TRUE(nvVersion::IsMatch("1.2.3", list)) << list;
    for (const char* list : {"", "1.2.4~", "1~2", "a~b", "1.2.30", "1.0~1.1~2.0"})
        EXPECT_FALSE(nvVersion::IsMatch("1.2.3", list)) << list;
}

}  // namespace
