/*
 * Checks how program arguments and environment variables become the project's directories, names
 * and switches.
 */
#include "project/command_line.h"

#include "support/fixture.h"

namespace kro::test {
namespace {

using Arguments = ProjectTest;

// Puts a program name in front, as the first argument is not taken for the project.
CommandLine parsed(std::vector<std::string> args) {
    args.insert(args.begin(), "program");
    return parse_args(args);
}

TEST_F(Arguments, DirectoriesComeFromTheEnvironment) {
    ::setenv("KRODTA", "D:\\DATA", 1);
    EXPECT_EQ(parsed({"site1"}).surface, "");
    EXPECT_EQ(project().directory, "D:\\DATA\\p\\site1\\");

    ::unsetenv("KRODTA");
    ::unsetenv("ACAD");
    // With neither variable set, both directories fall back to \kro\.
    EXPECT_EQ(parsed({"site1", "Ground"}).surface, "Ground");
    EXPECT_EQ(project().directory + " " + project().cad_directory, "\\kro\\p\\site1\\ \\kro\\");
}

TEST_F(Arguments, SwitchesStandAnywhereAndTheLastOneCounts) {
    // Each switch follows /X3. Zero or no number gives 1, a negative number is kept, and a dash or
    // a bare slash is no switch, so 3 stays.
    const std::pair<const char*, double> factors[] = {
        {"/x0", 1}, {"/Xabc", 1}, {"/X", 1}, {"\\x2.5", 2.5}, {"/X-1", -1}, {"-X2", 3}, {"/", 3}};
    for (const auto& [arg, factor] : factors) EXPECT_EQ(parsed({"/X3", arg}).factor, factor) << arg;
    EXPECT_TRUE(parsed({"p", "s", "/g"}).quiet);
    EXPECT_FALSE(parsed({"p", "G", "-G", "/Q"}).quiet);
    EXPECT_FALSE(parsed({"/Z1", "/Z0"}).flag_z);
}

TEST_F(Arguments, VPrintsTheVersionAndLeavesNoRecord) {
    const Outcome outcome = run(parse_args, {"SITE", "/v"});
    EXPECT_THAT(outcome, Succeeded(""));
    EXPECT_EQ(outcome.output, "\nModule: program; Version: DOS/OS2 Version 11.07");
}

}  // namespace
}  // namespace kro::test
