/*
 * Checks that roundedInt16 and roundedInt32 round halves to the even neighbour and raise an
 * overflow for a value that rounds outside their range or is no number.
 */
#include "platform/core/Limits.h"

#include "platform/testing/ErrorOf.h"

#include <gtest/gtest.h>

#include <limits>

using platform::testing::errorOf;

TEST(RoundedInt, HalvesGoToTheEvenNeighbour)
{
    const struct {
        double value;
        std::int16_t rounded;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.49, 0}, {32767.4, 32767}, {-32768.5, -32768}};
    for (const auto& c : cases) {
        EXPECT_EQ(platform::roundedInt16(c.value), c.rounded) << c.value;
        EXPECT_EQ(platform::roundedInt32(c.value), c.rounded) << c.value;
    }
}

TEST(RoundedInt, OutsideTheRangeOrNoNumberIsAnOverflow)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 32767.5 rounds to the even 32768, one past the 16-bit range, so it overflows even though it
    // starts below the upper bound.
    for (const double value : {32767.5, -32769.0, nan})
        EXPECT_EQ(errorOf([&] { platform::roundedInt16(value); }), platform::kErrOverflow) << value;
    for (const double value : {2147483647.5, -2147483649.0, nan})
        EXPECT_EQ(errorOf([&] { platform::roundedInt32(value); }), platform::kErrOverflow) << value;
}
