/*
 * Checks that cFixed stores 2 as 512, in 256ths.
 */
#include <gtest/gtest.h>
#include "core/fixed.h"
TEST(Smoke, Builds) { EXPECT_EQ(cFixed(2).Raw(), 512); }
