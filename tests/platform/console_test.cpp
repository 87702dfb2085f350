/*
 * Feeds raw terminal bytes to the keyboard reader and compares the decoded keystrokes, then puts
 * cells on the screen and compares the escape sequences that reach the console. The fixture's
 * console object is both ends of that path: type() supplies its input, its fields set what the
 * code under test finds there, and its output field collects what was sent. The display tests
 * depend on the order of their calls, since what is sent depends on what was shown before.
 */
#include "platform/keyboard.h"
#include "support/fixture.h"

namespace kro::test {
namespace {

using Keyboard = ProjectTest;

std::vector<Keystroke> all_keystrokes() {
    std::vector<Keystroke> strokes;
    while (const auto stroke = read_keystroke()) strokes.push_back(*stroke);
    return strokes;
}

TEST_F(Keyboard, BytesBecomeKeys) {
    // A pair beginning with 0 is an extended key, so ESC [ A is {0, 72}. An unknown sequence is
    // swallowed whole: ESC [1;5A gives one unknown_key and the z behind it still arrives.
    const std::pair<std::string, std::vector<Keystroke>> cases[] = {
        {"a\x04\t", {{'a'}, {4}, {9}}},
        {"\r\n\n\r\r", {{13}, {13}, {13}, {13}}},
        {"\x7f\b", {{8}, {8}}},
        {"\x1b[A\x1bOB\x1b[1~\x1b[F\x1b[6~\x1b[Z",
         {{0, 72}, {0, 80}, {0, 71}, {0, 79}, {0, 81}, {0, 15}}},
        {"\x1bOP\x1b[[B\x1b[15~\x1b[21~", {{0, 59}, {0, 60}, {0, 63}, {0, 68}}},
        {"\x1b", {{27}}},
        {"\x1b\x1b[C\x1bx\x1b"
         "1",
         {{27}, {0, 77}, {27}, {'x'}, {27}, {'1'}}},
        {"\x1by", {{0, 21}}},
        {"\x1b[1;5Az", {unknown_key, {'z'}}},
        {"ß€\xc3z", {{225}, unknown_key, unknown_key, {'z'}}}};
    for (const auto& [bytes, strokes] : cases) {
        type(bytes);
        EXPECT_EQ(all_keystrokes(), strokes) << testing::PrintToString(bytes);
    }
}

TEST_F(Keyboard, AltAndAKeyOnATerminalIsNotEsc) {
    console.terminal = TerminalSize{25, 80};
    // Split before the 1, because \x1b1 would be read as a single hex escape.
    type(
        "\x1bx\x1b\x7f\x1b"
        "1\x1büz");
    EXPECT_EQ(all_keystrokes(),
              (std::vector<Keystroke>{{0, 45}, unknown_key, unknown_key, unknown_key, {'z'}}));
}

TEST_F(Keyboard, SaysOnceThatItWaitsBehindRedirectedOutput) {
    console.keys_typed = true;
    type("ab");
    all_keystrokes();
    // The pattern must match all of the errors and allows one newline, so a second message would
    // fail it.
    EXPECT_THAT(console.errors, testing::MatchesRegex("Waiting for keys[^\n]*\n"));
}

class Display : public ProjectTest {
protected:
    std::string sent_for(Position at, std::initializer_list<Cell> cells) {
        to_video(at, cells);
        show_display();
        // Empties the output, so that the next call returns only what was sent after this one.
        return std::exchange(console.output, "");
    }
};

TEST_F(Display, SendsNothingWithoutATerminalOrAPicture) {
    console.terminal = TerminalSize{25, 80};
    EXPECT_EQ(sent_for({0, 0}, {}), "");
    EXPECT_FALSE(console.holds_terminal);

    console.terminal.reset();
    ring_bell();
    EXPECT_EQ(sent_for({0, 0}, {{'x', 0x30}}), "");
}

TEST_F(Display, SendsOnlyChangedCellsInTheirColours) {
    console.terminal = TerminalSize{25, 80};
    // Positions count from 0, so this one lies just off the 25 by 80 screen and no cursor
    // sequences are due.
    set_cursor(25, 80);
    // Attribute 0x4E is yellow (E) on red (4), hence 93 and 41.
    EXPECT_THAT(sent_for({1, 2}, {{213, 0x4E}, {27, 0x4E}}), HasSubstr("\x1b[0;93;41m╒←"));
    EXPECT_TRUE(console.holds_terminal);
    EXPECT_EQ(sent_for({1, 2}, {{213, 0x4E}}), "");

    set_cursor(3, 4);
    EXPECT_EQ(sent_for({1, 2}, {{213, 0x4E}, {'b', 0x30}}),
              "\x1b[?25l\x1b[2;4H\x1b[0;30;46mb\x1b[4;5H\x1b[?25h");
}

TEST_F(Display, ClipsToASmallTerminalAndRedrawsWhenItGrows) {
    console.terminal = TerminalSize{24, 80};
    // N marks cells outside the picture, which must not reappear; Z in row 24 is only hidden until
    // the terminal has more than 24 rows.
    sent_for({-1, 0}, {{'N'}});
    sent_for({0, 79}, {{'A'}, {'N'}});
    EXPECT_THAT(sent_for({24, 0}, {{'Z'}}), Not(HasSubstr("Z")));

    console.terminal = TerminalSize{30, 100};
    console.contents_lost = true;
    EXPECT_THAT(sent_for({0, 0}, {}), AllOf(HasSubstr("A"), HasSubstr("Z"), Not(HasSubstr("N"))));

    console_print("plain");
    EXPECT_FALSE(console.holds_terminal);
}

}  // namespace
}  // namespace kro::test
