#include "platform/LateLibrary.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

namespace {

#define WEB_FUNCTIONS(X) X(curl_version) X(curl_easy_init)
LATE_FUNCTIONS(Web, WEB_FUNCTIONS)
LATE_FUNCTIONS(WebFromElsewhere, WEB_FUNCTIONS)
LATE_FUNCTIONS(WebNowhere, WEB_FUNCTIONS)

TEST(LateLibrary, BindsOnFirstUseOrGivesNothingWhenTheLibraryOrAFunctionIsMissing) {
    const Web* web = lateLibrary<Web>("libcurl.so.4");
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(lateLibrary<Web>("libcurl.so.4"), web) << "bound once";
    EXPECT_STRNE(web->curl_version(), "");
    EXPECT_EQ(lateLibrary<WebFromElsewhere>("libz.so.1"), nullptr) << "a library without the functions";
    EXPECT_EQ(lateLibrary<WebNowhere>("libnothing-here.so.7"), nullptr);
}

}  // namespace
