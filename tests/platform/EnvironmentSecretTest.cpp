#include "platform/EnvironmentSecret.h"

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

namespace orvin {
namespace {

// unsetenv only drops the entry: the bytes stay where /proc/PID/environ shows them.
TEST(EnvironmentSecret, IsWipedInPlaceAndRemoved)
{
    ASSERT_EQ(::setenv("ORVIN_TEST_SECRET", "hunter2", 1), 0);
    const char* block = std::getenv("ORVIN_TEST_SECRET");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(platform::takeEnvironmentSecret("ORVIN_TEST_SECRET"), QStringLiteral("hunter2"));
    EXPECT_EQ(std::getenv("ORVIN_TEST_SECRET"), nullptr);
    EXPECT_EQ(std::memcmp(block, "\0\0\0\0\0\0\0", 7), 0);
}

TEST(EnvironmentSecret, AbsentVariableGivesNothing)
{
    ::unsetenv("ORVIN_TEST_ABSENT");
    EXPECT_TRUE(platform::takeEnvironmentSecret("ORVIN_TEST_ABSENT").isEmpty());
}

} // namespace
} // namespace orvin
