/*
 * Checks the scheme that webOrigin puts before a host, with any port kept.
 */
#include <gtest/gtest.h>

#include "base/WebAddress.h"

TEST(WebAddress, OnlyTheLoopbackIsAskedInTheClear) {
    // The names beginning with "127." or "localhost." only resemble the loopback, so a test of the
    // prefix alone would wrongly give them http.
    for (const auto& [host, origin] : {std::pair{"127.0.0.1:18080", "http://127.0.0.1:18080"},
                                       {"localhost", "http://localhost"},
                                       {"[::1]:80", "http://[::1]:80"},
                                       {"10.0.0.1", "https://10.0.0.1"},
                                       {"127.example.com", "https://127.example.com"},
                                       {"localhost.example.com:8080", "https://localhost.example.com:8080"}}) {
        EXPECT_EQ(webOrigin(host), origin) << host;
    }
}
