/*
 * Checks number formatting and scanning against the C library: append_fixed must give the text
 * that printf gives, and scan_real must read that text back to the value strtod finds. The last
 * test covers input on which scan_real and strtod may differ.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <random>

namespace kro {
namespace {

TEST(Text, FastNumbersReadLikePrintf) {
    for (const double value : {0.0, -0.0, 0.125, -0.004, 2.5, 4500000.00000049, 1e20, -1e300}) {
        for (const int decimals : {0, 2, 10}) {
            std::string text;
            append_fixed(text, value, 14, decimals);
            EXPECT_EQ(text, format("%14.*f", decimals, value));
        }
    }
}

// Ties, near-ties and survey coordinates, typed as a user would and computed as a program does.
TEST(Text, NumbersRoundAndReadBackExactlyAsTheLibraryDoes) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> spread(-6, 7);
    for (int i = 0; i < 200000; ++i) {
        const int decimals = static_cast<int>(random() % 9);
        // Gives values from 0 to about 1e7 with at most four decimals, so that adding 0.00005
        // makes a near-tie when four are printed.
        const double typed = std::round(std::pow(10.0, spread(random)) * 1e4) / 1e4;
        const double computed[] = {typed, typed / 3, typed + 0.00005};
        const double value = (i % 2 == 0 ? 1 : -1) * computed[i % 3];
        std::string text;
        append_fixed(text, value, 0, decimals);
        ASSERT_EQ(text, format("%.*f", decimals, value)) << value;
        ASSERT_EQ(scan_real(text), std::strtod(text.c_str(), nullptr)) << text;
    }
}

TEST(Text, OnlyDecimalNumbersAreNumbers) {
    // An empty optional means no number. Scanning stops at the first character that cannot
    // continue a decimal number, so 0x10 reads as 0 where strtod gives 16.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"  +1.5e2,7", 150.0}, {"-.5", -0.5}, {"3.x", 3.0},  {"0x10", 0.0}, {"", {}}, {"-", {}},
        {"nan", {}},           {"-inf", {}},  {"1e999", {}}, {"+-1", {}}};
    for (const auto& [text, value] : cases) EXPECT_EQ(scan_real(text), value) << text;
}

}  // namespace
}  // namespace kro
