#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "framework/services/text/nvInteger.h"
#include "game/events/cardalbum/screens/CardAlbumScreenMath.h"
#include "game/events/common/info/uie_ItemInfo.h"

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

}  // namespace
