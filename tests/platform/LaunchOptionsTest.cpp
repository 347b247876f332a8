/*
 * Feeds argument lists to the launch options' parser and checks both its result and the fields it
 * fills. An empty result means that the arguments were accepted; a value is an exit code, 0 after
 * --help and another number after a refused argument. Output is captured around the parses that
 * may print, so that usage and error texts stay out of the tests' own output.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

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
        // Besides http or https, the path must hold more than its first slash: "/a" passes without
        // a closing slash, "/" does not.
        EXPECT_EQ(!exitCode.has_value(), accepted) << address;
        if (accepted) EXPECT_EQ(options.serviceUrl, address);
    }
}

TEST(LaunchOptions, AnEditionIsChosenOnTheCommandLineAndHelpListsTheFlags) {
    LaunchOptions options;
    const char* edition[] = {"embersong",  "--platform", "android", "--channel",
                             "qudaoceshi", "--debug",    "--data",  "/d"};
    // Eight arguments: the program's name, three flags with a value each, and --debug, which takes
    // none.
    EXPECT_FALSE(options.parse(8, edition));
    EXPECT_TRUE(options.isAndroid() && options.debug);
    EXPECT_EQ(options.channel, "qudaoceshi");
    EXPECT_EQ(options.dataFolder, "/d");

    const char* help[] = {"embersong", "--help"};
    testing::internal::CaptureStdout();
    // An empty result is not equal to 0, so this fails too if help let the game start.
    EXPECT_EQ(options.parse(2, help), 0);
    const std::string usage = testing::internal::GetCapturedStdout();
    for (const char* flag : {"--platform", "--channel", "--debug", "--service", "--data"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }

    const char* wrong[] = {"embersong", "--platform", "symbian"};
    testing::internal::CaptureStderr();
    // An accepted platform would give an empty result, which value_or turns into the 0 that fails
    // here.
    EXPECT_NE(options.parse(3, wrong).value_or(0), 0);
    testing::internal::GetCapturedStderr();
}

TEST(LaunchOptions, TheWindowAskedForIsNoSmallerThanTheWindowThatOpens) {
    // The window keeps to 640 x 360 whatever it is asked for, so a smaller size is refused where it is given.
    for (const auto& [width, height, accepted] : {std::tuple{"640", "360", true},
                                                  {"16384", "16384", true},
                                                  {"320", "360", false},
                                                  {"640", "180", false},
                                                  {"639", "360", false}}) {
        // Each side is held to its own minimum: 639 x 360 fails by one pixel of width, 640 x 180
        // by its height alone.
        LaunchOptions options;
        const char* argv[] = {"embersong", "--width", width, "--height", height};
        testing::internal::CaptureStderr();
        const auto exitCode = options.parse(5, argv);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(!exitCode.has_value(), accepted) << width << " x " << height;
        if (accepted) EXPECT_EQ(std::to_string(options.windowWidth), width);
    }
}
