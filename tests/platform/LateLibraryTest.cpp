/*
 * Binds the same two libcurl functions by three table types and library names, for a full binding,
 * a library without them and an absent one.
 */
#include "platform/LateLibrary.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

namespace {

#define WEB_FUNCTIONS(X) X(curl_version) X(curl_easy_init)
// A type per name keeps the failed lookups apart from Curl's binding.
LATE_FUNCTIONS(Curl, WEB_FUNCTIONS)
LATE_FUNCTIONS(CurlFromElsewhere, WEB_FUNCTIONS)
LATE_FUNCTIONS(CurlNowhere, WEB_FUNCTIONS)

TEST(LateLibrary, BindsOnFirstUseOrGivesNothingWhenTheLibraryOrAFunctionIsMissing) {
    const Curl* web = lateLibrary<Curl>("libcurl.so.4");
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(lateLibrary<Curl>("libcurl.so.4"), web) << "bound once";
    EXPECT_STRNE(web->curl_version(), "");
    EXPECT_EQ(lateLibrary<CurlFromElsewhere>("libz.so.1"), nullptr) << "a library without the functions";
    EXPECT_EQ(lateLibrary<CurlNowhere>("libnothing-here.so.7"), nullptr);
}

}  // namespace
