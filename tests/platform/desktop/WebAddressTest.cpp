#include <gtest/gtest.h>

#include "platform/WebView.h"

/// Pages come from outside: only https pages of the named hosts load, and http only on a loopback host.
TEST(WebAddresses, OnlyHttpsOfTheNamedHostsOrHttpOnLoopback) {
    const std::vector<std::string> hosts{"mall.example.kr", "127.0.0.1"};
    struct Case {
        const char* url;
        bool allowed;
    };
    for (const auto [url, allowed] : {
             Case{"https://mall.example.kr/auth?wac=1", true},
             {"HTTPS://Mall.Example.KR/", true},
             {"https://shop.mall.example.kr/x", true},
             {"http://mall.example.kr/auth", false},
             {"https://evilmall.example.kr/", false},
             {"https://mall.example.kr.evil.com/", false},
             {"https://mall.example.kr@evil.com/", false},
             {"https://evil.com\\.mall.example.kr/", false},
             {"https://mall.example.kr\\path", true},
             {"http://127.0.0.1:8470/partners/mall/auth?wac=1", true},
             {"https://127.0.0.1/", true},
             {"http://localhost/", false},
             {"file:///etc/passwd", false},
             {"javascript:alert(1)", false},
             {"https://mall.example.kr/a b", false},
             {"https://mall.example.kr/\n", false},
             {"", false},
         }) {
        EXPECT_EQ(WebAddresses::IsAllowed(url, hosts), allowed) << url;
    }
    EXPECT_FALSE(WebAddresses::IsAllowed("https://mall.example.kr/", {}));
    EXPECT_EQ(WebAddresses::ForLog("https://mall.example.kr/auth?wac=secret#x"), "https://mall.example.kr/auth");
}
