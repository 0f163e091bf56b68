#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "backend/Database.h"
#include "backend/Services.h"
#include "driver/Driver.h"
#include "engine/core/Json.h"
#include "engine/io/Clipboard.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/render/Graphic.h"
#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/ui/lists/nvRecycleScrollView.h"
#include "game/account/nvMemberMng.h"
#include "game/account/nvRankingMng.h"
#include "game/account/uiRanking.h"
#include "game/account/uiShare4.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "support/ExpectedErrors.h"

namespace {

/// Counts the times that its node became active again.
class Enablings : public Component {
public:
    int count = 0;

private:
    void OnEnable() override { ++count; }
};
REGISTER_COMPONENT(Enablings, Component);

class Account : public testing::Test {
protected:
    Account() { driver.Run("skip-intro\nlevel 12\nwait 1"); }

    static nvRankClass& Category() { return *Player::inst()->GetRankClass(); }
    static Json Page(int64_t rows, int64_t pageRows, int64_t version, Json list, const char* country = "w_") {
        return Json::Object({{"result", "ok"},
                             {"cc", country},
                             {"num", rows},
                             {"grp", 0},
                             {"gnum", pageRows},
                             {"utime", version},
                             {"list", std::move(list)}});
    }

    Driver driver;
};

TEST_F(Account, ARankedListPagesAheadAndRefusesRepliesThatWouldBreakIt) {
    nvRankClass& category = Category();
    const std::pair<const char*, Json> refused[] = {
        {"a page of no rows", Page(290, 0, 5, Json::Array())},
        {"a list longer than any server keeps", Page(int64_t{1} << 40, 100, 5, Json::Array())},
        {"a list of another country", Page(50, 10, 5, Json::Array(), "zz")},
    };
    for (const auto& [why, reply] : refused) {
        category.OnRecvList(reply, nullptr);
        EXPECT_TRUE(category.GetRankList(true).RankList.empty()) << why;
        EXPECT_EQ(category.GroupMax, -1) << why;
    }

    category.OnRecvList(Page(290, 100, 5,
                             Json::Array({Json::Array({1, 9, "Tom &amp; Jerry", "kr", 900, "blue|002|pink| "}),
                                          Json::Array({2, 8, "", "kr", 800}), Json::Array({999, 1, "nowhere"})})),
                        nullptr);
    const std::vector<nvRankUser>& rows = category.GetRankList(true).RankList;
    ASSERT_EQ(rows.size(), 290u);
    EXPECT_EQ(category.GroupMax, 3);
    EXPECT_EQ(rows[0].Nickname, "Tom & Jerry");
    EXPECT_EQ(rows[1].Nickname, "???");
    // The last fifth of a page asks for the next one; the rows past the last page ask for nothing.
    for (const auto& [row, page] : std::vector<std::pair<int, int>>{{79, 0}, {80, 1}, {179, 1}, {180, 2}, {289, 3}}) {
        EXPECT_EQ(rows[row].Group, page) << row;
    }
    // A page just received is not asked for again as its rows come into sight, however old its version.
    const int64_t asked = category.RankCache["w__0"].NextUpdateTime;
    EXPECT_GT(asked, nvDateTime::GetUnixTimestampUtc());
    category.GetRankList(true).RankList[0].Refresh();
    EXPECT_EQ(category.RankCache["w__0"].NextUpdateTime, asked);

    // A newer version blanks the rows that its page does not bring again, and a shorter list keeps its length.
    category.OnRecvList(Page(100, 100, 6, Json::Array({Json::Array({2, 8, "Ann", "kr", 800})})), nullptr);
    EXPECT_EQ(rows.size(), 290u);
    EXPECT_EQ(rows[0].LastUpdateTime, 0);
    EXPECT_EQ(rows[1].LastUpdateTime, 6);
}

TEST_F(Account, APageThatArrivesWhileTheListShowsFillsTheRowsInSightWhereTheyStand) {
    Player::inst()->UpdateNickName("Watcher", nullptr);
    driver.Run("wait 1\nopen Ranking\nwait-for Ranking 3\ntap Ranking/world\nwait 2");
    const std::vector<Ref<Node>> found = driver.FindAll("Ranking/WorldList");
    ASSERT_FALSE(found.empty());
    nvRecycleScrollView& view = *found.front()->GetComponent<nvRecycleScrollView>();
    const size_t rows = Category().GetRankList(true).RankList.size();
    ASSERT_GE(rows, 20u);
    view.SetAnchoredPosition({0, 400});
    driver.Run("wait 0.1");
    const auto shown = [&] {
        std::vector<std::pair<Node*, std::string>> cells;
        for (const Ref<Prefab_Rank>& cell : view.GetNode()->GetComponentsInChildren<Prefab_Rank>()) {
            if (!cell->ActiveInHierarchy() || !cell->CellData()) continue;
            std::string texts;
            for (const Ref<Label>& label : cell->GetNode()->GetComponentsInChildren<Label>())
                texts += label->Text() + " ";
            cells.emplace_back(cell->GetNode(), texts);
        }
        return cells;
    };
    const auto before = shown();
    ASSERT_FALSE(before.empty());
    std::vector<Ref<Enablings>> enablings;
    for (const auto& [cell, texts] : before) enablings.push_back(cell->AddComponent<Enablings>());
    for (const Ref<Enablings>& each : enablings) each->count = 0;

    // A newer page of a list of the same length: the rows in sight show its names, in the same cells, unmoved.
    Json list = Json::Array();
    for (size_t rank = 1; rank <= rows; ++rank) {
        list.Add(Json::Array({static_cast<int64_t>(rank), 5, fmt::format("New{}", rank), "kr", 10'000 - rank, ""}));
    }
    Category().OnRecvList(Page(static_cast<int64_t>(rows), 100, int64_t{1} << 40, std::move(list)), nullptr);
    driver.Run("wait 0.1");
    const auto after = shown();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].first, before[i].first);
        EXPECT_NE(after[i].second.find(" New"), std::string::npos) << after[i].second;
        EXPECT_NE(after[i].second, before[i].second);
    }
    EXPECT_EQ(view.GetNode()->Find("content")->AnchoredPosition().y, 400);
    // Nor were they made again: each page would otherwise cost the whole view's rows.
    for (const Ref<Enablings>& each : enablings) EXPECT_EQ(each->count, 0);
}

TEST_F(Account, TheMovingListDrawsLittleUnderItsRows) {
    Player::inst()->UpdateNickName("Scroller", nullptr);
    driver.Run("wait 1\nopen Ranking\nwait-for Ranking 3\ntap Ranking/world\nwait 2");
    const std::vector<Ref<Node>> found = driver.FindAll("Ranking/WorldList");
    ASSERT_FALSE(found.empty());
    found.front()->GetComponent<nvRecycleScrollView>()->SetAnchoredPosition({0, 1'000});
    driver.Run("wait 0.1");
    // The background is one opaque graphic, and the well's, the rim's flat band, the top card's and each row card's
    // solid faces hide what lies under them, each pixel once, so that of the cards and the well only their edges
    // blend: some 1.65 screens filled and 0.6 blended, where faces of two bands across each other and the well's rim
    // drawn whole made 1.93 and 0.73, row cards drawn whole 2.1 and 1.1, and a hazed background and the well drawn
    // whole 3.7 and 2.7.
    const Renderer::Stats stats = Renderer::Prepare();
    EXPECT_LT(stats.filled, 1.8f);
    EXPECT_LT(stats.blended, 0.68f);
}

/// The pixels of two pictures of one size that differ by more than `by` in a channel.
int Differing(const Picture& a, const Picture& b, int by) {
    int count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const Color32 p = a.pixels[i], q = b.pixels[i];
        const auto far = [by](int x, int y) { return std::abs(x - y) > by; };
        if (far(p.r, q.r) || far(p.g, q.g) || far(p.b, q.b)) ++count;
    }
    return count;
}

// The plain faces of the ranking's cards and the plain band of its well's rim look as the cards and the well drawn
// whole, with the list moved so that a row lies under the player's own row.
TEST_F(Account, TheRankingsPlainFacesLookAsItsCardsDrawnWhole) {
    Player::inst()->UpdateNickName("Scroller", nullptr);
    driver.Run("wait 1\nopen Ranking\nwait-for Ranking 3\ntap Ranking/world\nwait 2");
    const std::vector<Ref<Node>> found = driver.FindAll("Ranking/WorldList");
    ASSERT_FALSE(found.empty());
    found.front()->GetComponent<nvRecycleScrollView>()->SetAnchoredPosition({0, 1'000});
    driver.Run("wait 0.1");
    const std::optional<Picture> faced = Renderer::Screenshot();
    if (!faced) GTEST_SKIP() << "no graphics device";
    // Each plain part lies in a node of its own (no graphic of its own) inside the frame that it stands in for.
    int parts = 0;
    for (const Ref<Node>& screen : driver.FindAll("Ranking")) {
        for (const Ref<Image>& frame : screen->GetComponentsInChildren<Image>()) {
            for (const char* name : {"face", "panelRim"}) {
                const Ref<Node> part = frame->GetNode()->Find(name);
                if (!part || part->GetComponent<Graphic>() || !part->ActiveSelf()) continue;
                part->SetActive(false);
                frame->SetFillCenter(true);
                ++parts;
            }
        }
    }
    // The top card, the well's rim, and the cards of the rows in sight and of the player's own row.
    EXPECT_GE(parts, 8);
    const Picture whole = Renderer::Screenshot().value();
    ASSERT_EQ(whole.pixels.size(), faced->pixels.size());
    // Off by two at most, where a gradient drawn in other pieces rounds otherwise: the colour of each corner that a
    // cut makes is rounded, and a corner cut again is rounded twice.
    EXPECT_EQ(Differing(*faced, whole, 2), 0);
}

TEST_F(Account, ANicknameTravelsWholeAndOtherNamesAreShownAsTheyAre) {
    int code = 0;
    std::string answered;
    // "&" and "=" would add fields to the request if they were not escaped.
    Player::inst()->UpdateNickName("Ann&act=x", [&](int result, const std::string& nickname) {
        code = result;
        answered = nickname;
    });
    driver.Run("wait 1");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(answered, "Ann&act=x");
    EXPECT_EQ(Player::inst()->GetNickName(), "Ann&act=x");

    // The server checks a nickname too: markup is refused, whatever the client let through.
    Player::inst()->UpdateNickName("<b>bold</b>", [&](int result, const std::string&) { code = result; });
    driver.Run("wait 1");
    EXPECT_EQ(code, -3);
    EXPECT_EQ(Player::inst()->GetNickName(), "Ann&act=x");
}

TEST_F(Account, ANicknameChangeCostsWhatItsLabelSays) {
    // Unset, the label and the charge fall back to defaults of their own; both must be the one price.
    nvRivetMng::inst()->Override("uconfig.rank_nickchg_diamond", Json());
    driver.Run("give diamond 500");
    Player::inst()->UpdateNickName("First", nullptr);
    driver.Run("wait 1");
    for (const auto& [setting, price] : {std::pair<std::string, int>{"", 100}, {"40", 40}}) {
        SCOPED_TRACE(setting);
        if (!setting.empty()) driver.Run("config uconfig.rank_nickchg_diamond " + setting);
        driver.Run("open RankingProfile\nwait 1\nexpect-text RankingProfile/priceRow " + std::to_string(price));
        const int before = Player::inst()->Diamond();
        const std::string name = Player::inst()->GetNickName() + "X";
        driver.Run(
            "tap RankingProfile/nickname\ntype X\ntap RankingProfile/change\nwait-for BuyConfirm 2\ntap "
            "BuyConfirm/Use\nwait-for Alert 3\ntap Alert/ok\nback\nwait-gone RankingProfile 2");
        EXPECT_EQ(Player::inst()->GetNickName(), name);
        EXPECT_EQ(before - Player::inst()->Diamond(), price);
    }
}

TEST_F(Account, AClaimPaysTheInvitedPlayersGiftFirstAndNeverMoreThanOwed) {
    nvEncryptDictionary& invites = *Player::inst()->xInvite;
    invites.Update("invite_reciever_reward", 1);
    invites.Update("reward", 2);
    invites.Update("rewarded", 1);
    const nvMemberMng& members = *nvMemberMng::inst();
    EXPECT_EQ(members.Invite_GetRewardableNum() + members.Invite_Recv_GetRewardableNum(), 2);

    const int before = Player::inst()->Diamond();
    driver.Run("open Share4\nwait 1\ntap Share4/claim\nwait 3");
    EXPECT_EQ(invites.GetInt("invite_reciever_rewarded"), 1);
    EXPECT_EQ(invites.GetInt("rewarded"), 1);
    driver.Run("tap Share4/claim\nwait 3");
    EXPECT_EQ(invites.GetInt("rewarded"), 2);
    driver.Run("tap Share4/claim\nwait-for Share4/help 1");
    EXPECT_EQ(Player::inst()->Diamond() - before, 60);

    // A count from the server below what was claimed owes nothing, never a negative number.
    invites.Update("reward", 1);
    EXPECT_EQ(members.Invite_GetRewardableNum(), 0);
}

TEST_F(Account, SharingCopiesTheLinkWithThePlayersOwnCode) {
    driver.Run("open Share4\nwait 1\ntap Share4/share\nwait-for Alert 3");
    const int idx = Player::inst()->xInvite->GetInt("idx");
    ASSERT_GT(idx, 0);
    EXPECT_NE(Clipboard::Text().find(uiShare4::InviteLink(idx)), std::string::npos);
}

TEST_F(Account, AReceivedTextThatIsNoSaveLeavesTheSaveAndSaysSo) {
    // A restore of an upload that is not a save, and a transfer of one.
    Player& player = *Player::inst();
    player.SendData("CSData", player.GetID(), "", "t", "not a save", nullptr);
    driver.Run("wait 1");
    std::string code;
    {
        backend::Database db(Paths::Data() / "server");
        code = backend::PrepareRestore(db, player.GetID());
    }
    const int level = player.GetLevel();
    driver.Run("open CS\nwait 1\ntap CS/code\ntype " + code +
               "\ntap CS/send\nwait-for Alert 3\nexpect-text Alert wrong\ntap Alert/ok");
    EXPECT_EQ(Player::inst()->GetLevel(), level);
    EXPECT_TRUE(nvEncryptDB::IsWhole(Preferences::GetString(nvEncryptDB::PreferenceKey("Main"))));

    std::string index;
    {
        backend::Database db(Paths::Data() / "server");
        index = db.Row(
                      "INSERT INTO transfers (rnd, uid, seq, os, level, title, data, state) "
                      "VALUES ('1234', 'other', 1, 'Z', 30, 't', 'not a save', 'wait') RETURNING idx")["idx"]
                    .AsString();
    }
    driver.Run("wait-gone Alert 2\nopen DataMove\nwait 1\ntap DataMove/code\ntype " + index +
               "1234\ntap DataMove/import\nwait-for Alert 3\ntap Alert/ok\nwait-for Alert 3\nexpect-text Alert "
               "\"didn't work\"");
    EXPECT_EQ(Player::inst()->GetLevel(), level);
    EXPECT_TRUE(nvEncryptDB::IsWhole(Preferences::GetString(nvEncryptDB::PreferenceKey("Main"))));
}

TEST_F(Account, AnImportedSaveIsTakenOnceAndItsCodeThenSaysUsed) {
    const std::string save = Preferences::GetString(nvEncryptDB::PreferenceKey("Main"));
    std::string index;
    {
        backend::Database db(Paths::Data() / "server");
        index = db.Row(
                      "INSERT INTO transfers (rnd, uid, seq, os, level, title, data, state) "
                      "VALUES ('1234', 'other', 1, 'Z', 30, 't', ?, 'wait') RETURNING idx",
                      {save})["idx"]
                    .AsString();
    }
    driver.Run(
        "open DataMove\nwait 1\ntap DataMove/code\ntype " + index +
        "1234\ntap DataMove/import\nwait-for Alert 3\nexpect-text Alert \"level 30\"\ntap Alert/ok\nwait-for Alert "
        "3\nexpect-text Alert restart");
    EXPECT_FALSE(Json::Parse(Preferences::GetString("ServerTakes")).Has("transfer:" + index));

    // The same code entered again: the save has been taken, and does not come back over the one played since.
    std::string again;
    nvRivetMng::inst()->DataMove_Import(index, "1234", Player::inst()->GetID(),
                                        [&](const std::string& result, int, const std::string&) { again = result; });
    driver.Run("wait 1");
    EXPECT_EQ(again, "used");
}

}  // namespace
