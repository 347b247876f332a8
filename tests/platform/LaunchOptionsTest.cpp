#include <gtest/gtest.h>

#include "platform/LaunchOptions.h"
#include "support/Sandbox.h"

TEST(LaunchOptions, TheServiceIsAWebAddressWithAFolder) {
    for (const auto& [address, accepted] : {std::pair{"http://127.0.0.1:18080/game/", true},
                                            {"https://example.com/a", true},
                                            {"http://127.0.0.1:18080/", false},
                                            {"http://127.0.0.1:18080", false},
                                            {"file:///srv/game/", false},
                                            {"127.0.0.1/game/", false}}) {
        LaunchOptions options;
        const char* argv[] = {"embersong", "--service", address};
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const auto exitCode = options.parse(3, argv);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(!exitCode.has_value(), accepted) << address;
        if (accepted) EXPECT_EQ(options.serviceUrl, address);
    }
}
