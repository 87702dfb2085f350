#include "platform/text.h"

#include <gtest/gtest.h>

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

TEST(Text, OnlyDecimalNumbersAreNumbers) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"  +1.5e2,7", 150.0}, {"-.5", -0.5}, {"3.x", 3.0},  {"0x10", 0.0}, {"", {}}, {"-", {}},
        {"nan", {}},           {"-inf", {}},  {"1e999", {}}, {"+-1", {}}};
    for (const auto& [text, value] : cases) EXPECT_EQ(scan_real(text), value) << text;
}

}  // namespace
}  // namespace kro
