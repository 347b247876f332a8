/*
 * Checks that the dispatcher answers the game's queries from the launch options, and that requests
 * to open something or to exit come out as signals or as a dialog. Options and dispatcher are
 * instances shared by the whole process, so the values set here remain after the test.
 */
#include <gtest/gtest.h>

#include "platform/LaunchOptions.h"
#include "platform/MessageDispatcher.h"
#include "support/Sandbox.h"

namespace {

TEST(NativeLayer, AnswersForTheEditionOfTheStart) {
    LaunchOptions& options = LaunchOptions::getInstance();
    options.channel = "qudaoceshi";
    options.libraryVersion = "2008";
    options.builtinPackages = 40;
    options.onWifi = false;
    const MessageDispatcher& native = MessageDispatcher::getInstance();
    EXPECT_EQ(native.callBackForSkrip(NATIVE_QUERY_DOMAIN_URL), options.serviceUrl);
    EXPECT_EQ(native.callBackForSkrip(NATIVE_QUERY_PLATFORM), "qudaoceshi");
    EXPECT_EQ(native.callBackForSkrip(NATIVE_QUERY_LIB_VERSION), "2008");
    EXPECT_EQ(native.callBackForSkrip(NATIVE_QUERY_BUILTIN_PACKAGES), "40");
    EXPECT_EQ(native.callBackForSkrip(NATIVE_QUERY_UPDATE_SCREEN), "");
    EXPECT_FALSE(native.isNetConnected());
    EXPECT_EQ(native.isDebug(), options.debug);
    // The address is part of the key, so what is kept under one name for two addresses does not
    // collide.
    EXPECT_NE(native.keyOfSomeThing("current-version-code", "http://a/"),
              native.keyOfSomeThing("current-version-code", "http://b/"));
}

TEST(NativeLayer, HandsOnlyWebPagesAndTheInstallerToTheSystemAndExitsThroughItsDialog) {
    MessageDispatcher& native = MessageDispatcher::getInstance();
    Owner owner;
    std::vector<std::string> opened;
    int exits = 0;
    native.openRequested.connect(owner, [&](const std::string& target) { opened.push_back(target); });
    native.exitRequested.connect(owner, [&] { ++exits; });
    for (const char* url : {"https://example.com/pay", "file:///etc/passwd", "javascript:alert(1)"})
        native.openUrl(url);
    native.openApkFile("/cache/w9zevi.apk");
    // openUrl drops the file and script addresses, yet the installer's package arrives as a file
    // address through the same signal: the filter belongs to openUrl, not to the signal.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/pay", "file:///cache/w9zevi.apk"}));

    native.arpgexit({.title = "退出"});
    // With no dialog handler the exit is requested at once; with one, below, the dialog is handed
    // over and the count stays at 1.
    EXPECT_EQ(exits, 1);
    ExitDialog shown;
    native.handlers.exitDialog = [&](const ExitDialog& dialog) { shown = dialog; };
    native.arpgexit({.title = "退出", .confirmText = "确定"});
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(shown.confirmText, "确定");
}

}  // namespace
