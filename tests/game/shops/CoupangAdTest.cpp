#include <gtest/gtest.h>

#include "game/shops/energy/CoupangAd.h"

TEST(CoupangAd, TheDaysCountRestartsWithANewDateOrCode) {
    struct Case {
        const char* saved;
        int used;
    };
    for (const auto [saved, used] : {Case{"", 0},
                                     {"code", 0},
                                     {"code|2026-12-29", 1},
                                     {"code|2026-12-29|2", 2},
                                     {"code|2026-12-29|x", 1},
                                     {"code|2026-12-29|-3", 0},
                                     {"code|2026-12-28|2", 0},
                                     {"other|2026-12-29|2", 0}}) {
        EXPECT_EQ(CoupangAd::GetUsedCount(saved, "code", "2026-12-29"), used) << saved;
    }
    EXPECT_EQ(CoupangAd::MakeSavedValue("code", "2026-12-29", 3), "code|2026-12-29|3");
}

TEST(CoupangAd, OfferedOnlyInKoreaInKoreanWhileVisitsAreLeft) {
    const auto available = [](int use, const char* country, const char* language, const char* saved, int limit) {
        return CoupangAd::IsAvailable(use, "code", "<html/>", country, language, saved, "2026-12-29", limit);
    };
    EXPECT_TRUE(available(1, "KR", "Korean", "", 1));
    EXPECT_FALSE(available(0, "KR", "Korean", "", 1));
    EXPECT_FALSE(available(1, "kr", "Korean", "", 1));
    EXPECT_FALSE(available(1, "KR", "English", "", 1));
    // A limit of 0 allows one visit, as 1 does.
    EXPECT_FALSE(available(1, "KR", "Korean", "code|2026-12-29|1", 0));
    EXPECT_FALSE(available(1, "KR", "Korean", "code|2026-12-29", 1));
    EXPECT_TRUE(available(1, "KR", "Korean", "code|2026-12-29|1", 2));
    EXPECT_TRUE(available(1, "KR", "Korean", "code|2026-12-28|5", 1));
    EXPECT_FALSE(CoupangAd::IsAvailable(1, "", "<html/>", "KR", "Korean", "", "2026-12-29", 1));
    EXPECT_FALSE(CoupangAd::IsAvailable(1, "code", "", "KR", "Korean", "", "2026-12-29", 1));
}
