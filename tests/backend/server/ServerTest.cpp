#include <gmock/gmock.h>

#include "backend/Database.h"
#include "backend/LocalServer.h"
#include "engine/io/Http.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "engine/io/SystemClock.h"
#include "engine/io/Wire.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/online/server/ServerPass.h"
#include "support/StageTest.h"

namespace {

using testing::HasSubstr;

class Server : public StageTest {
protected:
    Server() { Http::SetDeterministic(true); }

    HttpResponse Send(HttpRequest request) {
        request.Url = server->Url() + request.Url;
        const HttpCall call = Http::Send(request);
        RunFrames(2);
        return call.Response();
    }
    HttpResponse Get(const std::string& path) { return Send(HttpRequest::Get(path)); }
    static std::string Q(const std::string& fields) { return "?q=" + nvBase64::EncodeCrypt(fields); }
    /// The fields signed with the player's own key, which the server gives at the first call.
    std::string Signed(const std::string& user, Wire::Fields fields) {
        std::string& key = keys[user];
        if (key.empty()) {
            const HttpResponse reply = Get("rivetkit/account.php" + Q("action=issue&gid=quayside&uid=" + user +
                                                                      "&claim=claim-of-" + user + "-0123456789"));
            key = Json::Parse(nvBase64::DecodeCrypt(reply.Body))["key"].AsString();
        }
        ServerPass::Sign(fields, key);
        return Wire::Join(Wire::Escaped(fields));
    }

    std::map<std::string, std::string> keys;

    std::unique_ptr<LocalServer> server = LocalServer::StartForGame();
};

TEST_F(Server, RefusesBadRequestsAndChangesNothing) {
    const auto get = [](const std::string& path) { return HttpRequest::Get(path); };
    const auto post = [](const std::string& path, const std::string& body) {
        return HttpRequest::Post(path, body, "application/x-www-form-urlencoded");
    };
    const auto upload = [&](const char* level, const char* data) {
        return post(
            "rivetkit/datalog.php",
            Signed("ann", {{"gid", "quayside"}, {"uid", "ann"}, {"code", "Data"}, {"ulv", level}, {"data", data}}));
    };
    ASSERT_TRUE(Send(upload("1", "save")).Ok());

    const std::pair<HttpRequest, int> cases[] = {
        {get("nowhere"), 404},
        {get("rivetkit/config_engine.php?q=!!!"), 400},
        {get("rivetkit/config_engine.php" + Q("cfg=other_live&cfgver=1")), 404},
        {get("rivetkit/datalog.php" + Q("action=delete&gid=quayside&uid=ann&time=1&pkey=0")), 403},
        {get("rivetkit/datalog.php" + Q("action=delete&gid=quayside&uid=ann&time=1")), 400},
        {get("rivetkit/datalog.php?action=delete&gid=quayside&uid=ann"), 403},
        {get("rivetkit/cs2.php" + Q("action=request&gid=quayside&uid=ann&code=1&pkey=0")), 403},
        {get("rivetkit/__game/quayside/language/..%2fconfig%2fserver.json"), 404},
        {get("rivetkit/__game/quayside/language/..%2fRivet%2fRivet.txt"), 404},
        {upload("x", "other"), 400},
        {post("rivetkit/real_array.php", R"(act=save&gid=quayside&bid=t&json={"good":{},"bad":1})"), 400},
        {post("rivetkit/log.php", "gid=other&log=x"), 404},
        {post("cratelink/?hkey=0", "q=AAAA"), 403},
        {HttpRequest::Post("rivetkit/real_array.php", "--x\r\nbroken", "multipart/form-data; boundary=x"), 400},
    };
    for (const auto& [request, status] : cases) EXPECT_EQ(Send(request).Status, status) << request.Url;
    EXPECT_FALSE(Send(post("rivetkit/log.php", "gid=quayside&log=" + std::string(9 << 20, 'x'))).Ok());

    backend::Database db(Paths::Data() / "server");
    EXPECT_EQ(db.Run("SELECT data FROM records").ToString(), R"([{"data":"save"}])");
    EXPECT_EQ(db.Run("SELECT 1 FROM logs UNION SELECT 1 FROM array_rows").Count(), 0);
}

TEST_F(Server, TellsTheTrueTimeWhateverTheDevicesClockSays) {
    SystemClock::UseManual(DateTime(2027, 1, 4, 10));
    SystemClock::ShiftWallClock(86400);
    EXPECT_THAT(Get("utctime/").Body, HasSubstr(R"("utc_datetime":"2027-01-04T10:00:00)"));
}

TEST_F(Server, ServesLanguagesOnlyWhenChangedAndTheLegalTexts) {
    HttpRequest request = HttpRequest::Get("rivetkit//__game/quayside/language/English.txt");
    const HttpResponse first = Send(request);
    EXPECT_THAT(first.Body, HasSubstr("\nOK=OK"));
    request.Headers.emplace_back("If-Modified-Since", first.Header("Last-Modified"));
    EXPECT_EQ(Send(request).Status, 304);
    EXPECT_TRUE(Get("rivetkit/_Teabreak/terms.txt").Ok());
    EXPECT_TRUE(Get("rivetkit/_Teabreak/privacy_policy.txt").Ok());
}

TEST_F(Server, AMemberKeepsTheFirstInviterAndAPlusInTheQuerySurvives) {
    const auto update = [&](const std::string& user, const std::string& fields) {
        std::string path;
        while (path.find('+') == std::string::npos) {
            path =
                "member/" +
                Q(Signed(
                    user,
                    {{"appid", "quayside"}, {"uid", user}, {"act", "update"}, {"fields", nvBase64::Encode(fields)}}));
        }
        return path;
    };
    const std::string user = "a";
    for (const char* fields : {"iv=7", "iv=8&gold=5"}) {
        EXPECT_EQ(Json::Parse(nvBase64::DecodeCrypt(Get(update(user, fields)).Body))["invite"].AsInt(), 7);
    }
}

TEST_F(Server, TheGameUsesItOnlyWhileItLivesAndNoSecondOneTakesItsPort) {
    EXPECT_THAT(Wire::Address("time"), testing::MatchesRegex("http://127.0.0.1:[0-9]+/utctime/"));
    EXPECT_EQ(LocalServer::StartForGame(), nullptr);
    const int port = std::stoi(server->Url().substr(server->Url().rfind(':') + 1));
    EXPECT_THROW(LocalServer({.DataFolder = Paths::Data(), .Port = port}), std::runtime_error);
    server.reset();
    EXPECT_EQ(Wire::Address("time"), "");
}

}  // namespace
