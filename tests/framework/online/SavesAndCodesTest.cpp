#include "engine/core/Format.h"
#include "framework/online/OnlineTest.h"
#include "support/ScriptedServer.h"

namespace {

class ServerSaves : public OnlineTest {
protected:
    /// Makes a request and gives the arguments of its answer, joined.
    std::string Ask(const auto& request) {
        std::string answer = "no answer";
        request([&](const auto&... parts) { answer = Strings::Join(" ", Lines{ToText(parts)...}); });
        Run();
        return Strings::Trim(answer);
    }
    std::string Export(int sequence) {
        const std::string answer =
            Ask([&](auto done) { rivet->DataMove_Export("ann", 12, sequence, "A & B", save, done); });
        if (const Lines parts = Strings::Split(answer, ' '); parts.size() == 3) index = parts[1], secret = parts[2];
        return answer.substr(0, answer.find(' '));
    }
    std::string State(bool checkPlatform) {
        return Ask([&](auto done) { rivet->DataMove_State(index, secret, "bob", checkPlatform, done); });
    }
    std::string Import() {
        return Ask([&](auto done) { rivet->DataMove_Import(index, secret, "bob", done); });
    }
    std::string Cancel(Text user) {
        return Ask([&](auto done) { rivet->DataMove_Cancel(index, secret, user, done); });
    }

    const std::string save = "a+b/c==" + std::string(200'000, 'x');
    std::string index, secret;
};

TEST_F(ServerSaves, ASaveMovesToAnotherInstallationOnce) {
    Launch();
    ASSERT_EQ(Export(1), "ok");
    EXPECT_THAT(index, testing::MatchesRegex("[1-9][0-9]{11}"));
    EXPECT_EQ(secret.size(), 4);
    EXPECT_EQ(State(true), "sameos 12");
    EXPECT_EQ(Import(), "sameos 0");
    EXPECT_EQ(State(false), "wait 12");

    StartServer();
    Settings::Set("device.platform", "ios");
    // The players' keys travel in the save, which the second installation takes over.
    const std::string keys = Preferences::GetString("ServerKeys");
    Install("second");
    Preferences::SetString("ServerKeys", keys);
    Preferences::Save();
    Launch();
    const std::string right = std::exchange(secret, "x");
    EXPECT_EQ(Import(), "empty 0");
    secret = right;
    EXPECT_TRUE(Import() == "ok 12 " + save);
    EXPECT_TRUE(Import() == "ok 12 " + save) << "asked again before the save was written, as after a kill";
    nvRivetMng::ForgetTake("transfer:" + index);
    EXPECT_EQ(Import(), "used 0");
    EXPECT_EQ(Cancel("ann"), "done");
    EXPECT_EQ(Export(1), "moved");

    ASSERT_EQ(Export(2), "ok");
    EXPECT_EQ(Cancel("bob"), "empty");
    EXPECT_EQ(Cancel("ann"), "ok");
    EXPECT_EQ(Import(), "cancel 0");
}

TEST_F(ServerSaves, RecordsAreKeptRestoredOnceAndDeleted) {
    const std::string user = "a+b&uid=c";
    const auto load = [&] {
        return Ask([&](auto done) { rivet->LoadData(user, [done](const HttpReply& reply) { done(*reply); }); });
    };
    Launch();
    rivet->SendData("CSData", user, "", 3, "", "title", "sa+ve");
    EXPECT_THAT(load(), testing::EndsWith("&data=" + nvBase64::Encode("sa+ve")));

    const std::string code = backend::PrepareRestore(db, user);
    ASSERT_THAT(code, testing::MatchesRegex("0[0-9]{6}"));
    const auto restore = [&] { return Ask([&](auto done) { rivet->LoadCSRestoreData(code.substr(1), "new", done); }); };
    EXPECT_EQ(restore(), "ok sa+ve");
    EXPECT_EQ(restore(), "ok sa+ve") << "asked again before the save was written, as after a kill";
    nvRivetMng::ForgetTake("restore:" + code.substr(1));
    EXPECT_EQ(restore(), "over");
    rivet->DeleteData(user);
    EXPECT_EQ(load(), "result=EMPTY");
}

TEST_F(ServerSaves, AnotherInstallationThatKnowsTheIdReachesNothingOfThePlayers) {
    const auto load = [&] {
        return Ask([&](auto done) {
            rivet->LoadData("ann", [done](const HttpReply& reply) { done(reply.value_or("refused")); });
        });
    };
    Launch();
    rivet->SendData("Data", "ann", "", 3, "", "title", "ann's save");
    Run();
    EXPECT_THAT(load(), HasSubstr("result=OK"));

    Install("thief");
    Launch();
    rivet->SendData("Data", "ann", "", 9, "", "title", "forged");
    rivet->DeleteData("ann");
    EXPECT_EQ(load(), "refused");
    EXPECT_EQ(db.Run("SELECT data FROM records").ToString(), R"([{"data":"ann's save"}])");
}

TEST_F(ServerSaves, AForgedReplysDataIsNeverPassedOn) {
    const ScriptedServer forger(
        {ScriptedServer::Reply(200, nvBase64::EncodeCrypt(R"({"result": "ok", "ulv": 9, "data": "x", "pkey": "0"})"))});
    Launch();
    rivet->ServerUrl = forger.Url() + "/";
    EXPECT_EQ(Import(), "pkey 0");
    Http::SetOffline(true);
    EXPECT_EQ(Import(), "0");
}

class Codes : public OnlineTest {
protected:
    nvRivetMng::CodeCallback Hear() {
        return [this](const nvRivetMng::Items& items, CSResult result) {
            constexpr const char* kNames[] = {"None", "Error", "Empty", "Ready", "Response", "Success"};
            std::string line = kNames[static_cast<int>(result)];
            for (const nvItemPtr& item : items) line += Format(" {0}:{1}", item->xID, item->xNum);
            heard.push_back(line);
        };
    }
    std::string Redeem(Text code, Text user = "ann") {
        rivet->CS_Request(code, Hear(), user, 3, "info");
        Run();
        return heard.back();
    }

    Lines heard;
};

TEST_F(Codes, ASupportCodeBacksOffWaitsAndIsGrantedOnce) {
    backend::CreateCode(db, {.Code = "HELP", .Items = "gold:500,diamond:20", .Ready = false});
    Launch();
    EXPECT_EQ(Redeem("HELP"), "None");
    rivet->CS_Set();
    for (const char* wrong : {"nope", "x&code=HELP", "' OR 1=1 --"}) EXPECT_EQ(Redeem(wrong), "Empty");
    EXPECT_NEAR(rivet->CS_DelayTimer(), nvRivetMng::GetUnixTimeStamp(50), 1);
    EXPECT_EQ(Redeem("HELP"), "Ready");
    EXPECT_EQ(rivet->CS_GetCode(), "HELP");

    backend::CreateCode(db, {.Code = "HELP", .Items = "gold:500,diamond:20"});
    EXPECT_EQ(Redeem("HELP"), "Response gold:500 diamond:20");
    EXPECT_LE(rivet->CS_DelayTimer(), nvRivetMng::GetUnixTimeStamp());
    EXPECT_EQ(rivet->CS_GetCode(), "");
    EXPECT_EQ(Redeem("HELP", "bob"), "Success");

    db.Run("UPDATE redemptions SET confirmed = 0");  // As if the confirmation had been lost.
    Launch();
    rivet->CS_Set();
    EXPECT_EQ(Redeem("HELP"), "Success");
    EXPECT_EQ(ServerLogs("supportCode").at(0)["log"].AsString(), "used_code");
}

TEST_F(Codes, AProcessKilledBeforeTheGrantIsSavedIsGrantedTheCodeAgain) {
    backend::CreateCode(db, {.Code = "HELP", .Items = "gold:500"});
    Launch();
    rivet->CS_Set();
    const std::filesystem::path killed = folder.Path() / "killed";
    // The game has the items, and the process ends before it has saved them.
    rivet->CS_Request(
        "HELP", [&](const nvRivetMng::Items&, CSResult) { std::filesystem::copy(Paths::Data(), killed); }, "ann", 3,
        "info");
    Run();
    ASSERT_TRUE(std::filesystem::exists(killed));
    db.Run("UPDATE redemptions SET confirmed = 0");  // Nothing was confirmed before the end.

    Paths::SetData(killed);
    Launch();
    rivet->CS_Set();
    EXPECT_EQ(Redeem("HELP"), "Response gold:500");
    EXPECT_EQ(Redeem("HELP"), "Success");
}

TEST_F(Codes, TwoCouponsUnderWayAreEachCheckedAgainstTheirOwnRequest) {
    backend::CreateCode(db, {"spring", "A&B", "gold:1"});
    backend::CreateCode(db, {"autumn", "TWO", "star:2"});
    Launch();
    rivet->Coupon_Set();
    rivet->Coupon_Request("spring", "A&B", Hear(), "ann", 1, {{"code", "TWO"}});
    rivet->Coupon_Request("autumn", "TWO", Hear(), "ann", 1);
    rivet->Coupon_Request("winter", "TWO", Hear(), "ann", 1);
    Run();
    EXPECT_THAT(heard, ElementsAre("Response gold:1", "Response star:2", "Empty"));
    EXPECT_GT(rivet->Coupon_DelayTimer("winter"), rivet->Coupon_DelayTimer("spring"));
}

/// Two presses that send the same coupon before either answer arrives are granted once: the second reads as used.
TEST_F(Codes, TheSameCouponSentTwiceAtOnceIsGrantedOnce) {
    backend::CreateCode(db, {"spring", "TWICE", "gold:5", 3});
    Launch();
    rivet->Coupon_Set();
    rivet->Coupon_Request("spring", "TWICE", Hear(), "ann", 1);
    rivet->Coupon_Request("spring", "TWICE", Hear(), "ann", 1);
    Run();
    EXPECT_THAT(heard, ElementsAre("Response gold:5", "Success"));
}

TEST_F(Codes, AForgedGrantIsRefusedWithoutABackOff) {
    const ScriptedServer forger({ScriptedServer::Reply(
        200, nvBase64::EncodeCrypt(
                 Json::Object({{"result", "response"}, {"items", nvBase64::Encode(R"([["gold", 9]])")}}).ToString()))});
    Launch();
    rivet->ServerUrl = forger.Url() + "/";
    rivet->CS_Set();
    EXPECT_EQ(Redeem("ANY"), "Empty");
    EXPECT_EQ(rivet->CS_DelayTimer(), 0);
}

}  // namespace
