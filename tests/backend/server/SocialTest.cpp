#include <gmock/gmock.h>

#include <set>

#include "backend/Database.h"
#include "backend/LocalServer.h"
#include "backend/Services.h"
#include "engine/core/Strings.h"
#include "engine/io/Http.h"
#include "engine/io/Paths.h"
#include "engine/io/SystemClock.h"
#include "engine/io/Wire.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/online/server/ServerPass.h"
#include "support/StageTest.h"

namespace {

using Fields = Wire::Fields;

/// Players who meet at the server: invitations and the ranking.
class Social : public StageTest {
protected:
    Social() {
        Http::SetDeterministic(true);
        SystemClock::UseManual(DateTime(2027, 1, 4, 10));
    }

    std::string Send(const std::string& path, const std::string& user, Fields fields) {
        std::string& key = keys[user];
        if (key.empty()) {
            const std::string reply =
                Get("rivetkit/account.php?q=" + nvBase64::EncodeCrypt("action=issue&gid=quayside&uid=" + user +
                                                                      "&claim=claim-of-" + user + "-0123456789"));
            key = Json::Parse(nvBase64::DecodeCrypt(reply))["key"].AsString();
        }
        ServerPass::Sign(fields, key);
        return Get(path + "?q=" + nvBase64::Encrypt(Wire::Escaped(fields), "&"));
    }
    std::string Get(const std::string& path) {
        const HttpCall call = Http::Send(HttpRequest::Get(server->Url() + path));
        RunFrames(2);
        EXPECT_EQ(call.Response().Status, 200) << path;
        return call.Response().Body;
    }
    std::string Member(const std::string& user, const char* act, Fields fields = {}) {
        fields.Set("appid", "quayside");
        fields.Set("uid", user);
        fields.Set("act", act);
        return Send("member/", user, fields);
    }
    Json Ranking(const std::string& user, const char* act, Fields fields, const char* country = "kr") {
        fields.Set("act", act);
        fields.Set("appid", "quayside");
        fields.Set("uid", user);
        fields.Set("cc", country);
        return Json::Parse(nvBase64::DecodeCrypt(Send("ranking/", user, fields)));
    }
    std::string Finish(const std::string& user, int level, int inviter, int test = 0) {
        Fields fields{{"action", "invite_finish"},
                      {"lv", std::to_string(level)},
                      {"invite", std::to_string(inviter)},
                      {"test", std::to_string(test)}};
        fields.Set("pkey", Wire::Sign("inviteFinish", {{"uid", user},
                                                       {"lv", fields.Get("lv")},
                                                       {"invite", fields.Get("invite")},
                                                       {"test", fields.Get("test")}}));
        return Member(user, "inviteFinish", fields);
    }
    Json Reward(const std::string& user, int idx) {
        const Fields sign{{"uid", user}, {"idx", std::to_string(idx)}, {"rewarded", ""}};
        const std::string reply =
            Member(user, "inviteReward",
                   {{"idx", sign.Get("idx")}, {"rewarded", ""}, {"pkey", Wire::Sign("inviteReward", sign)}});
        const Json answer = Json::Parse(nvBase64::DecodeCrypt(reply));
        return answer.IsObject() ? answer : Json(reply);
    }

    std::map<std::string, std::string> keys;
    std::unique_ptr<LocalServer> server = LocalServer::StartForGame();
};

TEST_F(Social, AFriendCountsOnceForItsInviterAndOnlyAtTheFinishLevel) {
    const int idx = Json::Parse(nvBase64::DecodeCrypt(Member("ann", "invite")))["invite"].AsInt();
    ASSERT_GT(idx, 0);
    EXPECT_EQ(Json::Parse(nvBase64::DecodeCrypt(Member("ann", "invite")))["invite"].AsInt(), idx) << "asked again";

    EXPECT_EQ(Finish("bob", 9, idx), "nomem") << "bob never reported";
    Member("bob", "update", {{"fields", nvBase64::Encode("iv=" + std::to_string(idx))}});
    Member("ann", "update", {{"fields", nvBase64::Encode("iv=" + std::to_string(idx))}});
    const std::pair<std::string, std::string> reports[] = {
        {Finish("bob", 3, idx), "low"}, {Finish("bob", 9, idx + 1), "nomem_iv"}, {Finish("bob", 9, idx, 500), "test"},
        {Finish("ann", 9, idx), "my"},  {Finish("bob", 9, idx), "finish"},       {Finish("bob", 10, idx), "already"},
    };
    for (const auto& [answer, expected] : reports) EXPECT_EQ(answer, expected);

    const Json reward = Reward("ann", idx);
    EXPECT_EQ(reward["reward"].AsInt(), 1);
    EXPECT_EQ(reward["pkey"].AsString(),
              Wire::Sign("inviteRewardReply", {{"uid", "ann"}, {"idx", std::to_string(idx)}, {"reward", "1"}}));
    EXPECT_EQ(Reward("bob", idx).AsString(), "nomem") << "another player's index tells nothing";
}

TEST_F(Social, AnEmptyServerShowsALivingRankingThatMovesWithTime) {
    EXPECT_EQ(Ranking("ann", "uProfile", {{"cg", "gold"}, {"nickname", "Ann & Co"}})["nickname"].AsString(),
              "Ann &amp; Co");
    const Json rank = Ranking("ann", "uRank", {{"cg", "gold"}, {"ulv", "7"}, {"rank_val", "1e8"}});
    EXPECT_EQ(rank["wrank"].AsInt(), 1);
    EXPECT_EQ(rank["lrank"].AsInt(), 1);

    const auto page = [&](const char* country, int64_t version = 0) {
        return Ranking("ann", "uList",
                       {{"cc_", country}, {"cg", "gold"}, {"grp", "0"}, {"utime", std::to_string(version)}});
    };
    const Json world = page("w_");
    EXPECT_EQ(world["result"].AsString(), "ok");
    EXPECT_EQ(world["num"].AsInt(), 40) << "the player and 39 rivals";
    EXPECT_EQ(world["list"][0][2].AsString(), "Ann &amp; Co");
    const int64_t rival = world["list"][1][4].AsLong();
    EXPECT_EQ(page("w_", world["utime"].AsLong())["result"].AsString(), "noupt");

    SystemClock::Advance(6 * 3600);
    EXPECT_GT(page("kr")["list"][1][4].AsLong(), rival);
    EXPECT_EQ(page("jp")["num"].AsInt(), 0) << "no player there";
}

TEST_F(Social, APageReadOnFromWhereTheOneBeforeItEndedHoldsTheRowsThatCountingFromTheTopGives) {
    {
        backend::Database db(Paths::Data() / "server");
        for (int player = 0; player < 250; ++player) {
            const std::string user = "p" + std::to_string(1000 + player);
            db.Run("INSERT INTO profiles VALUES (?, ?, '')", {user, user});
            // Many players share a score, so that the order within a score counts too.
            db.Run("INSERT INTO ranks VALUES ('gold', ?, 'us', 9, ?, '', 1)", {user, int64_t{player % 40}});
        }
    }
    const auto page = [&](int grp) {
        const Json reply =
            Ranking("ann", "uList", {{"cc_", "w_"}, {"cg", "gold"}, {"grp", std::to_string(grp)}, {"utime", "0"}});
        std::vector<std::string> rows;
        for (int i = 0; i < reply["list"].Count(); ++i) {
            rows.push_back(reply["list"][i][0].AsString() + " " + reply["list"][i][2].AsString() + " " +
                           reply["list"][i][4].AsString());
        }
        return rows;
    };
    const std::vector<std::string> counted = page(2);
    ASSERT_FALSE(counted.empty());
    std::vector<std::string> all;
    for (int grp = 0; grp < 3; ++grp) {
        const std::vector<std::string> rows = page(grp);
        all.insert(all.end(), rows.begin(), rows.end());
    }
    EXPECT_EQ(std::vector(all.begin() + 200, all.end()), counted);
    // Each player once, in the order of the scores, ranked one after the other.
    std::set<std::string> names;
    for (size_t i = 0; i < all.size(); ++i) {
        const auto parts = Strings::Split(all[i], ' ');
        EXPECT_EQ(parts[0], std::to_string(i + 1));
        EXPECT_TRUE(names.insert(parts[1]).second) << parts[1] << " twice";
        if (i > 0) EXPECT_GE(std::stoll(Strings::Split(all[i - 1], ' ')[2]), std::stoll(parts[2]));
    }
    EXPECT_GE(names.size(), 250u);
}

TEST_F(Social, AListLongerThanTheGameTakesIsShownAsItsTop) {
    {
        backend::Database db(Paths::Data() / "server");
        db.Run(
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 100050) "
            "INSERT INTO ranks SELECT 'gold', 'p' || n, 'us', 9, n, '', 1 FROM c");
    }
    const auto page = [&](const std::string& grp) {
        return Ranking("ann", "uList", {{"cc_", "w_"}, {"cg", "gold"}, {"grp", grp}, {"utime", "0"}});
    };
    const Json last = page("999"), beyond = page("1000");
    EXPECT_EQ(last["num"].AsLong(), 100'000);
    ASSERT_EQ(last["list"].Count(), 100);
    EXPECT_EQ(last["list"][99][0].AsLong(), 100'000);
    EXPECT_EQ(beyond["result"].AsString(), "ok");
    EXPECT_EQ(beyond["list"].Count(), 0);
    EXPECT_EQ(page("92233720368547758")["list"].Count(), 0) << "a page whose first row no number holds";
}

TEST_F(Social, ANicknameIsCheckedHereTooAndTakenOnlyOnce) {
    const std::pair<const char*, int> names[] = {
        {"abc", -3}, {"<b>bold</b>", -3}, {"tab\there", -3}, {"seventeen letters", -3},
        {"Ann", -3}, {"Anna", 1},         {"한글두자", 1},
    };
    for (const auto& [name, code] : names) {
        EXPECT_EQ(Ranking("ann", "uProfile", {{"cg", "gold"}, {"nickname", name}})["rcode"].AsInt(), code) << name;
    }
    EXPECT_EQ(Ranking("bob", "uProfile", {{"cg", "gold"}, {"nickname", "한글두자"}})["rcode"].AsInt(), -1);
    EXPECT_FALSE(Ranking("ann", "uProfile", {{"cg", "gold"}, {"avata", "a|b|<c>|d"}}).Has("avata"));
    EXPECT_EQ(Ranking("ann", "uProfile", {{"cg", "gold"}, {"avata", "blue|002|pink| "}})["avata"].AsString(),
              "blue|002|pink| ");
}

TEST_F(Social, ARestoreOrAnImportIsAnsweredAgainOnlyToTheSameTakingAndOnlyForAWhile) {
    backend::Database db(Paths::Data() / "server");
    const auto signedAction = [&](const char* action, const std::string& user, Wire::Fields fields) {
        fields.Set("action", action);
        fields.Set("gid", "quayside");
        fields.Set("uid", user);
        fields.Set("time", "1");
        fields.Set("pkey", Wire::Sign(action, fields));
        return Json::Parse(nvBase64::DecodeCrypt(Send("rivetkit/datalog.php", user, fields)))["result"].AsString();
    };
    db.Run("INSERT INTO records VALUES ('ann', 'Data', 1, 3, '', '', 'ann''s save')");
    const std::string restore = backend::PrepareRestore(db, "ann").substr(1);
    const std::string transfer =
        db.Row(
              "INSERT INTO transfers (rnd, uid, seq, os, level, title, data, state) "
              "VALUES ('1234', 'ann', 1, 'A', 3, '', 'ann''s save', 'wait') RETURNING idx")["idx"]
            .AsString();
    const auto take = [&](const std::string& user, const char* mark) {
        return std::pair(signedAction("csload", user, {{"idx", restore}, {"take", mark}}),
                         signedAction("dmimport", user, {{"idx", transfer}, {"rnd", "1234"}, {"take", mark}}));
    };
    using Both = std::pair<std::string, std::string>;
    EXPECT_EQ(take("bob", "first"), Both("ok", "ok"));
    EXPECT_EQ(take("bob", "first"), Both("ok", "ok")) << "the same taking, after its answer was lost";
    EXPECT_EQ(take("bob", "second"), Both("over", "used"));
    EXPECT_EQ(take("eve", "first"), Both("over", "used"));
    SystemClock::Advance(11 * 60);
    EXPECT_EQ(take("bob", "first"), Both("over", "used")) << "long after";
}

}  // namespace
