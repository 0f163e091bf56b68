#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "framework/services/text/nvInteger.h"
#include "game/events/cardalbum/screens/CardAlbumScreenMath.h"
#include "game/events/common/info/uie_ItemInfo.h"
#include "game/passes/ui_CheckIn30_Event.h"
#include "game/tables/events/PassTables.h"

namespace {

TEST(NumberForms, SharesAreWrittenAsThePlayersLanguageWritesThem) {
    struct Case {
        const char* language;
        const char* odds;   // a card's chance in the album's odds
        const char* rate;   // one reward of three in a box's contents
        const char* whole;  // a share with no fraction
    };
    for (const Case& want :
         {Case{"English", "6.25%", "33.33%", "50%"}, Case{"French", "6,25\u00a0%", "33,33\u00a0%", "50\u00a0%"},
          Case{"Turkish", "%6,25", "%33,33", "%50"}, Case{"Italian", "6,25%", "33,33%", "50%"}}) {
        const Driver driver({.launch = {.language = want.language, .firstScene = ""}});
        EXPECT_EQ(CardAlbumScreenMath::Percent(6.25), want.odds) << want.language;
        EXPECT_EQ(uie_ItemInfo::RateText(1, 3), want.rate) << want.language;
        EXPECT_EQ(nvInteger::ToPercent("50"), want.whole) << want.language;
    }
}

TEST(NumberForms, TheSharesOfShopBadgesKeepTheirSignInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* bonus;  // a bonus on a pack of diamonds, "+7%" in the table
        const char* sale;   // a sale, "-50%"
        const char* plain;  // "30%"
    };
    for (const Case& want : {Case{"English", "+7%", "-50%", "30%"}, Case{"Turkish", "+%7", "-%50", "%30"},
                             Case{"French", "+7\u00a0%", "-50\u00a0%", "30\u00a0%"}}) {
        const Driver driver({.launch = {.language = want.language, .firstScene = ""}});
        EXPECT_EQ(nvInteger::ToShare("+7%"), want.bonus) << want.language;
        EXPECT_EQ(nvInteger::ToShare("-50%"), want.sale) << want.language;
        EXPECT_EQ(nvInteger::ToShare("30%"), want.plain) << want.language;
        // What is not a share is left as it is.
        for (const char* other : {"x2", "", "%", "Best value"}) EXPECT_EQ(nvInteger::ToShare(other), other);
    }
}

TEST(NumberForms, ACheckInsDatesPutTheDayWhereThePlayersLanguagePutsIt) {
    CPass pass;
    pass.xEventDate = nvEncrypt(std::string("2026-12-31 ~ 2027-01-03"));
    for (const auto& [language, want] : std::vector<std::pair<std::string, std::string>>{
             {"English", "12/31~1/3"}, {"French", "31/12–3/1"}, {"Turkish", "31.12–3.1"}, {"Japanese", "12/31~1/3"}}) {
        const Driver driver({.launch = {.language = language, .firstScene = ""}});
        EXPECT_EQ(ui_CheckIn30_Event::DateText(pass), want) << language;
    }
}

}  // namespace
