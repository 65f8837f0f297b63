/*
 * Pins down the raw results of a fixed-point type in which raw 256 is 1.0 and whose operations
 * round in different directions. The tests mainly walk tables of inputs and expected values, using
 * R to reach single raw steps. Angles share the format with 256.0 as a full turn, which ties Cos
 * and Sin to the 512-entry cosine table.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>

#include "core/fixed.h"

namespace {

cFixed R(int32_t raw) { return cFixed::FromRaw(raw); }

// Halves go up, also below zero: 384 is 1.5 and gives 2, while -384 is -1.5 and gives -1.
// INT32_MAX must give 8388608, so adding the half may not wrap in 32 bits.
TEST(Fixed, ToIntRoundsHalfUp) {
    const struct {
        int32_t raw;
        int expected;
    } cases[] = {
        {383, 1}, {384, 2}, {-384, -1}, {-385, -2}, {640, 3}, {-640, -2}, {0, 0}, {127, 0}, {128, 1},
        {-128, 0}, {-129, -1}, {256 * 1000, 1000}, {INT32_MAX, 8388608}, {INT32_MIN, -8388608},
    };
    for (const auto& c : cases) EXPECT_EQ(R(c.raw).ToInt(), c.expected) << "raw " << c.raw;
}

TEST(Fixed, WholeNumbersSurviveTheRoundTrip) {
    for (int n : {0, 1, -1, 559, -20000, 20000, 8388607, -8388608}) {
        EXPECT_EQ(cFixed(n).Raw(), n * 256);
        EXPECT_EQ(cFixed(n).ToInt(), n);
    }
}

// Unlike in ToInt, negative halves move away from zero: -1.5 raw steps become -2. The input 0.1 is
// 25.6 steps and becomes 26; NaN gives 0.
TEST(Fixed, FromRealRoundsHalfAwayFromZero) {
    const struct {
        double x;
        int32_t raw;
    } cases[] = {
        {0.5 / 256, 1}, {-0.5 / 256, -1}, {0.49 / 256, 0}, {-0.49 / 256, 0}, {1.5 / 256, 2},
        {-1.5 / 256, -2}, {2.5, 640}, {-2.5, -640}, {0.1, 26}, {-0.1, -26}, {100.0, 25600},
        // Beyond the range the value saturates instead of wrapping.
        {1e12, INT32_MAX}, {-1e12, INT32_MIN}, {NAN, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(cFixed::FromReal(c.x).Raw(), c.raw) << "x " << c.x;
}

// Products and shifts round down, quotients toward zero: R(-1) * R(1) is -1/256 of a raw step and
// gives -1, while R(-7) / 2 gives -3.
TEST(Fixed, Arithmetic) {
    const struct {
        const char* what;
        cFixed result;
        int32_t raw;
    } cases[] = {
        {"1.5 * 1.5", R(384) * R(384), 576},
        {"-1.5 * 1.5 rounds toward minus infinity", R(-384) * R(384), -576},
        {"tiny negative product", R(-1) * R(1), -1},
        {"tiny positive product", R(1) * R(1), 0},
        {"product keeps the low 32 bits", R(INT32_MAX) * R(512), -2},
        {"times an integer", R(384) * 3, 1152},
        {"times an integer wraps", R(INT32_MAX) * 2, -2},
        {"1 / 3", R(256) / R(768), 85},
        {"-1 / 3 truncates toward zero", R(-256) / R(768), -85},
        {"7 / -2", cFixed(7) / cFixed(-2), -896},
        {"divided by an integer", R(-7) / 2, -3},
        {"divided by zero", cFixed(5) / cFixed(0), 0},
        {"shift halves toward minus infinity", R(-3) >> 1, -2},
        {"shift", R(3) >> 1, 1},
        {"sum wraps", R(INT32_MAX) + R(1), INT32_MIN},
        {"difference", R(10) - R(25), -15},
        {"negation", -R(384), -384},
        {"absolute value", Abs(R(-384)), 384},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result.Raw(), c.raw) << c.what;
    cFixed a = cFixed(2);
    a += R(1);
    a -= R(1);
    EXPECT_EQ(a, cFixed(2));
    EXPECT_TRUE(R(-1) < R(0));
    EXPECT_TRUE(R(1) >= R(1));
    EXPECT_TRUE(R(2) != R(1));
}

TEST(Fixed, CosineTable) {
    const auto& table = CosineTable();
    const struct {
        int index;
        int32_t value;
    } entries[] = {{0, 256}, {1, 256}, {64, 181}, {127, 3}, {128, 0}, {129, -3}, {256, -256}, {384, 0}, {448, 181}};
    for (const auto& e : entries) EXPECT_EQ(table[e.index], e.value) << "entry " << e.index;
    for (int i = 0; i < 512; ++i) EXPECT_EQ(table[i], std::lround(256 * std::cos(2 * std::numbers::pi * i / 512))) << i;
}

// One table step is 65536 / 512 = 128 raw units, and the switch comes half a step early: 16320 +
// 64 = 16384 is entry 128, while 16319 is still entry 127. Sine reads a quarter turn back, so sin
// 0 lands on entry 384.
TEST(Fixed, CosAndSinPickTheNearestTableStep) {
    const struct {
        const char* what;
        cFixed result;
        int32_t raw;
    } cases[] = {
        {"cos 16320 is entry 128", Cos(R(16320)), 0},
        {"cos 16319 is entry 127", Cos(R(16319)), 3},
        {"sin 0 is entry 384", Sin(R(0)), 0},
        {"cos 0", Cos(R(0)), 256},
        {"cos 63 rounds down", Cos(R(63)), 256},
        {"cos -64 is entry 0", Cos(R(-64)), 256},
        {"cos -65 is entry 511", Cos(R(-65)), 256},
        {"sin 64.0 (up)", Sin(cFixed(64)), 256},
        {"sin -64.0 (down)", Sin(cFixed(-64)), -256},
        {"cos 128.0", Cos(cFixed(128)), -256},
        {"cos a full turn later", Cos(cFixed(256 + 128)), -256},
        {"sin 32.0", Sin(cFixed(32)), 181},
        {"cos four turns back", Cos(cFixed(-1024)), 256},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result.Raw(), c.raw) << c.what;
}

// Y comes first, as in atan2. The result jumps at the left axis: exactly left is 32768, but one
// raw step below it is -32727.
TEST(Fixed, AngleOfAVector) {
    const struct {
        int32_t y, x;
        int32_t raw;
    } cases[] = {
        {256, 0, 16384},     // straight up: 64.0
        {0, -256, 32768},    // left: 128.0, not normalised to -128
        {0, 256, 0},
        {-256, 0, -16384},
        {256, 256, 8192},
        {-1, -256, -32727},  // just below the left axis: near -128.0
        {100, 173, 5467},    // about 30 degrees: 5466.69 rounded
    };
    for (const auto& c : cases) EXPECT_EQ(Angle(R(c.y), R(c.x)).Raw(), c.raw) << c.y << ", " << c.x;
}

}  // namespace
