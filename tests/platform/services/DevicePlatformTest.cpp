/*
 * Checks that platform names and values convert both ways, and that other text yields no platform
 * but an error message for the command line.
 */
#include "platform/services/DevicePlatform.h"

#include <gtest/gtest.h>

namespace {

using engine::DevicePlatform;
using engine::Platform;

TEST(DevicePlatformTest, ParsesEachPlatformByItsName) {
    for (Platform platform : {Platform::Android, Platform::Ios, Platform::Desktop}) {
        std::string error;
        EXPECT_EQ(DevicePlatform::parse(DevicePlatform::name(platform), error), platform);
        // A successful parse leaves the error text empty.
        EXPECT_EQ(error, "");
    }
    EXPECT_EQ(DevicePlatform().current(), Platform::Android);
}

TEST(DevicePlatformTest, OtherTextIsAnErrorNamingTheValueAndTheChoices) {
    // The match is exact: a capital letter or a trailing space is enough to be refused.
    for (const char* text : {"", "Android", "windows", "ios ", "web"}) {
        SCOPED_TRACE(testing::PrintToString(text));
        std::string error;
        EXPECT_FALSE(DevicePlatform::parse(text, error));
        EXPECT_NE(error.find("--platform"), std::string::npos) << error;
        const std::string quoted = std::string("\"").append(text).append("\"");
        EXPECT_NE(error.find(quoted), std::string::npos) << error;
        EXPECT_NE(error.find("android, ios or desktop"), std::string::npos) << error;
    }
}

} // namespace
