#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "backend/Access.h"
#include "backend/Database.h"
#include "backend/LocalServer.h"
#include "backend/Services.h"
#include "engine/core/Codecs.h"
#include "engine/core/Strings.h"
#include "engine/io/Http.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "engine/io/SystemClock.h"
#include "engine/io/Wire.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/online/server/ServerPass.h"
#include "support/StageTest.h"

namespace {

using Fields = Wire::Fields;
using Sign = std::function<void(Fields&)>;

/// Each attack runs against the server on its own, as its program starts it, and against the one that the game starts.
class Access : public StageTest, public testing::WithParamInterface<bool> {
protected:
    Access() {
        Http::SetDeterministic(true);
        SystemClock::UseManual(DateTime(2027, 1, 4, 10));
        if (GetParam()) {
            server = std::make_unique<LocalServer>(
                LocalServer::Options{.DataFolder = Paths::Data() / "server", .RequestSeconds = 3, .PerAddress = 4});
        } else {
            server = LocalServer::StartForGame();
        }
    }

    HttpResponse Send(HttpRequest request) {
        request.Url = server->Url() + request.Url;
        const HttpCall call = Http::Send(request);
        RunFrames(2);
        return call.Response();
    }
    static std::string Q(const Fields& fields) { return "?q=" + nvBase64::Encrypt(Wire::Escaped(fields), "&"); }

    std::string Claim(const std::string& user, const std::string& claim = "claim-0123456789") {
        const HttpResponse reply = Send(HttpRequest::Get(
            "rivetkit/account.php" + Q({{"action", "issue"}, {"gid", "quayside"}, {"uid", user}, {"claim", claim}})));
        const Json answer = Json::Parse(nvBase64::DecodeCrypt(reply.Body));
        return answer["result"].AsString() == "ok" ? answer["key"].AsString() : answer["result"].AsString();
    }
    static Sign With(const std::string& key) {
        return [key](Fields& fields) { ServerPass::Sign(fields, key); };
    }
    /// A request of a signed action, with its old signature and then the key's.
    static HttpRequest Signed(const char* action, Fields fields, const Sign& sign) {
        fields.Set("action", action);
        fields.Set("gid", "quayside");
        fields.Set("time", "1");
        fields.Set("pkey", Wire::Sign(action, fields));
        sign(fields);
        return HttpRequest::Get("rivetkit/datalog.php" + Q(fields));
    }
    static HttpRequest Purchases(Fields fields, const Sign& sign) {
        fields.Set("app", "quayside");
        sign(fields);
        const std::string query = Wire::Join(Wire::Escaped(fields));
        return HttpRequest::PostForm("cratelink/?hkey=" + Wire::Sign("purchaseRequest", {{"query", query}}),
                                     {{"q", Wire::Scramble(query, Settings::GetString("server.purchaseKey"))}});
    }
    static HttpRequest Member(const char* act, Fields fields, const Sign& sign) {
        fields.Set("appid", "quayside");
        fields.Set("uid", "ann");
        fields.Set("act", act);
        sign(fields);
        return HttpRequest::Get("member/" + Q(fields));
    }
    static HttpRequest Ranking(const char* act, Fields fields, const Sign& sign) {
        fields.Set("act", act);
        fields.Set("appid", "quayside");
        fields.Set("uid", "ann");
        fields.Set("cc", "kr");
        sign(fields);
        return HttpRequest::Get("ranking/" + Q(fields));
    }
    static std::string Result(const HttpResponse& reply) {
        return Json::Parse(nvBase64::DecodeCrypt(reply.Body))["result"].AsString();
    }

    std::unique_ptr<LocalServer> server;
    backend::Database db{Paths::Data() / "server"};
};

INSTANTIATE_TEST_SUITE_P(Server, Access, testing::Bool(),
                         [](const auto& info) { return info.param ? "Alone" : "InTheGame"; });

TEST_P(Access, WhatNamesAPlayerNeedsThatPlayersOwnKey) {
    const std::string ann = Claim("ann"), mallory = Claim("mallory");
    EXPECT_EQ(Claim("ann"), ann) << "a claim whose reply was lost";
    EXPECT_EQ(Claim("ann", "claim-9876543210"), "taken");
    const std::string account = backend::CreatePurchase(db, {.UserId = "ann", .Items = "gold:500"});
    const std::string xid = Wire::Scramble(account, Settings::GetString("server.purchaseKey"));

    const std::pair<const char*, std::function<HttpRequest(const Sign&)>> requests[] = {
        {"overwrite the upload",
         [](const Sign& sign) {
             Fields fields{{"gid", "quayside"}, {"uid", "ann"}, {"code", "Data"}, {"ulv", "1"}, {"data", "forged"}};
             sign(fields);
             return HttpRequest::PostForm("rivetkit/datalog.php", Wire::ToForm(fields));
         }},
        {"read the upload",
         [](const Sign& sign) {
             Fields fields{{"action", "load"}, {"gid", "quayside"}, {"uid", "ann"}};
             sign(fields);
             return HttpRequest::Get("rivetkit/datalog.php?" + Wire::Join(Wire::Escaped(fields)));
         }},
        {"delete the upload", [](const Sign& sign) { return Signed("delete", {{"uid", "ann"}}, sign); }},
        {"overwrite a developer's copy",
         [](const Sign& sign) {
             Fields fields{{"gid", "quayside"}, {"uid", "ann"}, {"code", "Slot"},
                           {"slot", "1"},       {"ulv", "1"},   {"data", "forged"}};
             sign(fields);
             return HttpRequest::PostForm("rivetkit/datalog.php", Wire::ToForm(fields));
         }},
        {"read a developer's copy",
         [](const Sign& sign) {
             Fields fields{{"action", "slotload"}, {"gid", "quayside"}, {"uid", "ann"}, {"slot", "1"}};
             sign(fields);
             return HttpRequest::Get("rivetkit/datalog.php?" + Wire::Join(Wire::Escaped(fields)));
         }},
        {"delete a developer's copy",
         [](const Sign& sign) {
             Fields fields{{"action", "slotdelete"}, {"gid", "quayside"}, {"uid", "ann"}, {"slot", "1"}};
             sign(fields);
             return HttpRequest::Get("rivetkit/datalog.php?" + Wire::Join(Wire::Escaped(fields)));
         }},
        {"list the purchases",
         [&](const Sign& sign) { return Purchases({{"act", "PurchasedList"}, {"uid", "ann"}, {"xid", xid}}, sign); }},
        {"consume a purchase",
         [&](const Sign& sign) {
             return Purchases({{"act", "Consume"}, {"uid", "ann"}, {"idx", "1"}, {"orderno", "1"}, {"xid", xid}}, sign);
         }},
        {"finish a purchase",
         [&](const Sign& sign) {
             return Purchases({{"act", "Finish"}, {"uid", "ann"}, {"idx", "1"}, {"orderno", "1"}, {"xid", xid}}, sign);
         }},
        {"cancel a coupon's grant",
         [](const Sign& sign) {
             Fields fields{{"action", "success"}, {"gid", "quayside"}, {"uid", "ann"}, {"cg", "spring"}, {"code", "A"}};
             sign(fields);
             return HttpRequest::Get("rivetkit/coupon.php" + Q(fields));
         }},
        {"set the member fields",
         [](const Sign& sign) {
             Fields fields{
                 {"appid", "quayside"}, {"uid", "ann"}, {"act", "update"}, {"fields", nvBase64::Encode("iv=9")}};
             sign(fields);
             return HttpRequest::Get("member/" + Q(fields));
         }},
        {"read an inviter's count",
         [](const Sign& sign) { return Member("inviteReward", {{"idx", "1"}, {"rewarded", ""}}, sign); }},
        {"report a finish in another's name",
         [](const Sign& sign) {
             return Member("inviteFinish", {{"action", "invite_finish"}, {"lv", "9"}, {"invite", "1"}, {"test", "0"}},
                           sign);
         }},
        {"take another's nickname",
         [](const Sign& sign) { return Ranking("uProfile", {{"cg", "gold"}, {"nickname", "Mallory"}}, sign); }},
        {"post a score",
         [](const Sign& sign) {
             return Ranking("uRank", {{"cg", "gold"}, {"ulv", "9"}, {"rank_val", "99999"}}, sign);
         }},
    };
    for (const auto& [attack, request] : requests) {
        EXPECT_EQ(Send(request([](Fields&) {})).Status, 403) << attack << ", unsigned";
        EXPECT_EQ(Send(request(With(mallory))).Status, 403) << attack << ", with another player's key";
        EXPECT_EQ(Send(request(With(ann))).Status, 200) << attack << ", by the player";
    }
    EXPECT_EQ(db.Run("SELECT state FROM purchases").ToString(), R"([{"state":"paid"}])");
}

TEST_P(Access, ADevelopersCopiesOfTheSaveStayApartFromThePlayersOwnUpload) {
    const Sign ann = With(Claim("ann"));
    const auto post = [&](Fields fields) {
        fields.Set("gid", "quayside");
        fields.Set("uid", "ann");
        fields.Set("ulv", "3");
        ann(fields);
        return Send(HttpRequest::PostForm("rivetkit/datalog.php", Wire::ToForm(fields)));
    };
    const auto get = [&](Fields fields) {
        fields.Set("gid", "quayside");
        fields.Set("uid", "ann");
        ann(fields);
        return Send(HttpRequest::Get("rivetkit/datalog.php?" + Wire::Join(Wire::Escaped(fields)))).Body;
    };
    const auto data = [](const std::string& reply) {
        const size_t at = reply.find("data=");
        return at == std::string::npos ? std::string() : *Codecs::FromBase64(reply.substr(at + 5));
    };
    ASSERT_TRUE(post({{"code", "Data"}, {"data", "own"}}).Ok());
    ASSERT_TRUE(post({{"code", "Slot"}, {"slot", "1"}, {"data", "first"}}).Ok());
    ASSERT_TRUE(post({{"code", "Slot"}, {"slot", "2"}, {"data", "second"}}).Ok());

    EXPECT_EQ(data(get({{"action", "load"}})), "own") << "the last upload is the player's own, not a copy";
    EXPECT_EQ(data(get({{"action", "slotload"}, {"slot", "2"}})), "second");
    EXPECT_EQ(get({{"action", "slotdelete"}, {"slot", "2"}}), "result=OK");
    EXPECT_EQ(get({{"action", "slotload"}, {"slot", "2"}}), "result=EMPTY");
    EXPECT_EQ(data(get({{"action", "slotload"}, {"slot", "1"}})), "first");
    backend::PrepareRestore(db, "ann");
    EXPECT_EQ(db.Row("SELECT data FROM restores")["data"].AsString(), "own") << "a support restore gives the upload";
}

TEST_P(Access, ASignedRequestServesOnceAndOnlyWhileFresh) {
    const std::string ann = Claim("ann");
    const HttpRequest deletion = Signed("delete", {{"uid", "ann"}}, With(ann));
    EXPECT_EQ(Result(Send(deletion)), "ok");
    EXPECT_EQ(Send(deletion).Status, 403);

    for (const int64_t shift : {-365 * 86400, 3600}) {
        const auto stamped = [&](Fields& fields) {
            fields.Set("stamp", std::to_string(SystemClock::UtcNow().EpochSeconds() + shift));
            fields.Set("nonce", "0123456789abcdef");
            fields.Set("auth", Wire::SignWithKey(ann, fields));
        };
        EXPECT_EQ(Send(Signed("delete", {{"uid", "ann"}}, stamped)).Status, 403) << shift;
    }
}

TEST_P(Access, AKeyIsClaimedOnlyOnceTheClaimIsOnTheDiskAndAKillLosesNeitherClaimNorKey) {
    // The game's keys in memory, and what a kill leaves of them: what the last save that held wrote.
    std::string memory, disk;
    std::function<bool(const std::string&)> holds;
    ServerPass::Keep({.Read = [&] { return memory; },
                      .Write =
                          [&](const std::string& keys) {
                              memory = keys;
                              if (!holds(keys)) return false;
                              disk = keys;
                              return true;
                          }});
    const std::string url = Settings::GetString("server.url");
    Settings::Set("server.url", server->Url());
    const Ref<Node> owner = Node::Create("owner");
    const auto ask = [&](const std::string& user) {
        int answers = 0;
        ServerPass::WithKey(owner.Get(), user, [&](const ServerPass::Signer&) { ++answers; });
        RunFrames(3);
        EXPECT_EQ(answers, 1) << user;
        return ServerPass::KeyOf(user);
    };
    const auto serves = [&](const std::string& user, const std::string& key) {
        Fields fields{{"action", "load"}, {"gid", "quayside"}, {"uid", user}};
        ServerPass::Sign(fields, key);
        return Send(HttpRequest::Get("rivetkit/datalog.php?" + Wire::Join(Wire::Escaped(fields)))).Status == 200;
    };
    const auto kill = [&] { memory = disk; };

    // A full disk: the claim is not sent at all, so the server keeps the id free for the claim that will be saved.
    holds = [](const std::string&) { return false; };
    EXPECT_EQ(ask("ann"), "");
    kill();
    holds = [](const std::string&) { return true; };
    const std::string ann = ask("ann");
    ASSERT_FALSE(ann.empty());
    EXPECT_TRUE(serves("ann", ann));

    // The claim held but the key's save did not: the claim on the disk brings the same key again.
    holds = [](const std::string& keys) { return Strings::Contains(keys, "claim:"); };
    const std::string bob = ask("bob");
    ASSERT_FALSE(bob.empty());
    kill();
    EXPECT_EQ(ServerPass::KeyOf("bob"), "");
    holds = [](const std::string&) { return true; };
    EXPECT_EQ(ask("bob"), bob);
    EXPECT_TRUE(serves("bob", bob));

    ServerPass::Keep({});
    Settings::Set("server.url", url);
}

TEST_P(Access, TransferCodesAreLongRandomAndGuessingThemIsBrakedThenRefused) {
    const std::string ann = Claim("ann"), mallory = Claim("mallory");
    const auto exportSave = [&](int sequence) {
        const Fields fields{
            {"uid", "ann"}, {"ulv", "12"}, {"time", ""}, {"seq", std::to_string(sequence)}, {"data", "ann's save"}};
        return Json::Parse(nvBase64::DecodeCrypt(Send(Signed("dmexport", fields, With(ann))).Body));
    };
    const Json first = exportSave(1), second = exportSave(2);
    ASSERT_EQ(second["result"].AsString(), "ok");
    EXPECT_THAT(second["idx"].AsString(), testing::MatchesRegex("[1-9][0-9]{11}"));
    EXPECT_GT(std::abs(second["idx"].AsLong() - first["idx"].AsLong()), 1000);

    const std::string index = second["idx"].AsString(), secret = second["rnd"].AsString();
    const auto import = [&](const std::string& guess) {
        return Send(Signed("dmimport", {{"uid", "mallory"}, {"idx", index}, {"rnd", guess}}, With(mallory)));
    };
    const auto wrong = [&](int guess) { return fmt::format("{:04}", (std::stoi(secret) + 1 + guess) % 10000); };
    // Quick guesses: five are free, and then each waits twice as long as the last (a frame takes a 60th of a second).
    int answered = 0;
    for (int guess = 0; guess < 200; ++guess) {
        const HttpResponse reply = import(wrong(guess));
        if (reply.Status != 429) answered += Result(reply) == "empty" ? 1 : 100;
    }
    EXPECT_GE(answered, 5);
    EXPECT_LE(answered, 8);
    // Patient ones: after twenty the code, and anything from the address, are refused for an hour.
    for (int guess = answered; guess < 20; ++guess) {
        SystemClock::Advance(601);
        ASSERT_EQ(Result(import(wrong(guess))), "empty") << guess;
    }
    SystemClock::Advance(601);
    EXPECT_EQ(import(secret).Status, 429);
    EXPECT_EQ(Send(Signed("dmstate", {{"uid", "mallory"}, {"idx", "1"}, {"rnd", "0"}}, With(mallory))).Status, 429)
        << "another code from the same address";

    SystemClock::Advance(3600);
    EXPECT_EQ(Result(import(secret)), "ok");
    EXPECT_EQ(Result(import(secret)), "used");
}

TEST_P(Access, TheSaveOfferedBackIsTheLatestUploadWhereverTheDatabaseKeepsIt) {
    // A row rewritten later may sit anywhere in the table: the newest upload is known by its time.
    db.Run("INSERT INTO records VALUES ('ann', 'Data', 200, 12, '', '', 'the latest save')");
    db.Run("INSERT INTO records VALUES ('ann', 'CSData', 100, 9, '', '', 'an older upload')");
    const std::string index = backend::PrepareRestore(db, "ann").substr(1);
    EXPECT_EQ(db.Row("SELECT data FROM restores WHERE idx = ?", {index})["data"].AsString(), "the latest save");
}

TEST_P(Access, ATransferCodeLapsesForOthersWhileItsOwnerCanStillCancelIt) {
    const std::string ann = Claim("ann"), bob = Claim("bob");
    const auto exportSave = [&](int sequence) {
        const Fields fields{
            {"uid", "ann"}, {"ulv", "12"}, {"time", ""}, {"seq", std::to_string(sequence)}, {"data", "ann's save"}};
        return Json::Parse(nvBase64::DecodeCrypt(Send(Signed("dmexport", fields, With(ann))).Body));
    };
    const auto ask = [&](const char* action, const Json& code, const std::string& user, const std::string& key) {
        Fields fields{{"uid", user}, {"idx", code["idx"].AsString()}, {"rnd", code["rnd"].AsString()}};
        if (user != "ann") fields.Set("os", "I");
        return Json::Parse(nvBase64::DecodeCrypt(Send(Signed(action, fields, With(key))).Body));
    };

    const Json kept = exportSave(1);
    SystemClock::Advance(6 * 86400);
    EXPECT_EQ(ask("dmstate", kept, "bob", bob)["result"].AsString(), "wait") << "six days on";
    EXPECT_EQ(ask("dmimport", kept, "bob", bob)["result"].AsString(), "ok");

    const Json lapsing = exportSave(2);
    ASSERT_EQ(lapsing["result"].AsString(), "ok");
    SystemClock::Advance(8 * 86400);
    const Json told = ask("dmstate", lapsing, "bob", bob);
    EXPECT_EQ(told["result"].AsString(), "empty");
    EXPECT_EQ(told["ulv"].AsInt(), 0) << "nothing of the save behind a lapsed code";
    EXPECT_EQ(ask("dmimport", lapsing, "bob", bob)["result"].AsString(), "empty");
    // The old installation stays locked until its player cancels, which a lapsed code still allows.
    EXPECT_EQ(ask("dmstate", lapsing, "ann", ann)["result"].AsString(), "wait");
    EXPECT_EQ(ask("dmcancel", lapsing, "ann", ann)["result"].AsString(), "ok");
    EXPECT_EQ(ask("dmimport", lapsing, "bob", bob)["result"].AsString(), "cancel");
}

TEST_P(Access, ASupportRestoreNeedsAPlayerIsUsedUpAndLapses) {
    const std::string ann = Claim("ann"), bob = Claim("bob");
    Fields upload{{"gid", "quayside"}, {"uid", "ann"}, {"code", "Data"}, {"ulv", "3"}, {"data", "ann's save"}};
    ServerPass::Sign(upload, ann);
    ASSERT_TRUE(Send(HttpRequest::PostForm("rivetkit/datalog.php", Wire::ToForm(upload))).Ok());

    // Support knows the player by the tag of the options screen.
    EXPECT_EQ(backend::PlayerOfTag(db, Strings::ToLower(Wire::SupportTag(ann))), "ann");
    EXPECT_EQ(backend::PlayerOfTag(db, "0123ABCD"), "");
    // Two players whose keys give one tag: support is told to use the id rather than handed either save.
    db.Run("INSERT INTO players VALUES ('eve', 'x', ?, 'x', 0)", {Wire::SupportTag(bob)});
    EXPECT_THROW(backend::PlayerOfTag(db, Wire::SupportTag(bob)), std::invalid_argument);
    const std::string index = backend::PrepareRestore(db, "ann").substr(1);
    const auto read = [&](const Sign& sign) {
        Fields fields{{"action", "csdata"}, {"gid", "quayside"}, {"idx", index}, {"uid", "bob"}};
        sign(fields);
        return Send(HttpRequest::Get("rivetkit/datalog.php?" + Wire::Join(Wire::Escaped(fields))));
    };
    EXPECT_EQ(read([](Fields&) {}).Status, 403);
    EXPECT_EQ(read(With(bob)).Body, "result=OK&data=ann's save");
    EXPECT_EQ(read(With(bob)).Body, "result=EMPTY");

    const std::string lapsing = backend::PrepareRestore(db, "ann").substr(1);
    SystemClock::Advance(8 * 86400);
    EXPECT_EQ(Result(Send(Signed("csload", {{"idx", lapsing}, {"uid", "bob"}}, With(bob)))), "empty");
}

/// A raw connection from an address of the loopback network, which has sent the head of a request but not its end.
class SlowClient {
public:
    SlowClient(int port, const char* from) : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET};
        inet_pton(AF_INET, from, &address.sin_addr);
        bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        address.sin_port = htons(port);
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        EXPECT_EQ(connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        Send("GET /utctime/ HTTP/1.1\r\nHost: x\r\n");
    }
    ~SlowClient() { close(m_socket); }

    void Send(std::string_view text) const { send(m_socket, text.data(), text.size(), MSG_NOSIGNAL); }
    /// Whether the server has ended the connection, waiting half a second for it.
    bool IsCut() const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (std::chrono::steady_clock::now() < until) {
            pollfd polled{m_socket, POLLIN, 0};
            if (poll(&polled, 1, 50) <= 0) continue;
            char bytes[256];
            const ssize_t count = recv(m_socket, bytes, sizeof(bytes), MSG_DONTWAIT);
            if (count == 0 || (count < 0 && errno == ECONNRESET)) return true;
        }
        return false;
    }

private:
    int m_socket;
};

TEST_P(Access, SlowClientsHoldNoThreadAndAreCut) {
    const int port = std::stoi(server->Url().substr(server->Url().rfind(':') + 1));
    std::vector<std::unique_ptr<SlowClient>> slow;
    for (int client = 0; client < 4; ++client) slow.push_back(std::make_unique<SlowClient>(port, "127.0.0.2"));
    for (int client = 0; client < 8; ++client) slow.push_back(std::make_unique<SlowClient>(port, "127.0.0.3"));

    const auto started = std::chrono::steady_clock::now();
    for (int request = 0; request < 20; ++request) ASSERT_TRUE(Send(HttpRequest::Get("utctime/")).Ok());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    if (!GetParam()) return;

    // The address with four already has its share.
    EXPECT_TRUE(SlowClient(port, "127.0.0.2").IsCut());
    EXPECT_FALSE(slow[0]->IsCut());
    // A header line every half second keeps a connection busy, but not past its time.
    for (int line = 0; line < 8; ++line) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        for (const auto& client : slow) client->Send("X-Slow: 1\r\n");
    }
    for (const auto& client : slow) EXPECT_TRUE(client->IsCut());
}

}  // namespace
