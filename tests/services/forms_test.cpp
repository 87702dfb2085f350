/*
 * Drives forms with typed keys and checks what is left in the variables behind the fields, which
 * key ended the form, how often it beeped and what the screen showed. The tests go through edit(),
 * which builds a form, queues the keys and runs it to its end. Tables of cases give the value
 * before, the keys and the value after.
 */
#include "services/forms.h"

#include "services/angles.h"
#include "services/extras.h"
#include "support/fixture.h"

namespace kro::test {
namespace {

class Forms : public ProjectTest {
protected:
    Forms() {
        console.terminal = TerminalSize{25, 80};
        scr_init();
    }

    // Puts the fields on rows 1, 2 and so on. The output is cleared just before the keys are
    // queued, so beeps() counts what the editing caused and not the drawing of labels.
    Key edit(std::initializer_list<FIELD> fields, const std::string& keys) {
        Form form = new_form();
        int row = 0;
        for (const FIELD& field : fields) label_field(form, ++row, 5, "Is: ", field);
        console.output.clear();
        type(keys);
        return edit_form(form);
    }

    long beeps() { return std::ranges::count(console.output, '\a'); }
};

template <class T>
struct Typing {
    T before;
    // The sign matters: a negative width lets a number take a minus sign, and sets a text to the
    // left instead of the right.
    int width;
    std::string keys;
    T after;
    int beeps = 0;
};

TEST_F(Forms, IntegersFillFromTheRight) {
    // A first digit replaces the old value, but a first backspace keeps it for editing: 75 becomes
    // 7 and then 71. A minus sign counts only in front, so 1-2 gives 12, and 99999 is held at the
    // 16-bit maximum.
    const Typing<std::int16_t> cases[] = {
        {7, 3, "4", 4},       {7, 3, "4\b5", 5}, {75, 3, "\b1", 71},
        {0, -3, "-5", -5},    {0, 3, "-5", 5},   {7, -3, "1-2", 12},
        {0, 2, "123", 12, 1}, {7, 3, "x.", 7},   {0, 5, "99999", 32767}};
    // The case is copied, not referred to, because the field writes into value while the table is
    // const.
    for (auto [value, width, keys, after, expected_beeps] : cases) {
        edit({int_field(value, width)}, keys + "\r");
        EXPECT_EQ(value, after) << keys;
        EXPECT_EQ(beeps(), expected_beeps) << keys;
    }
}

TEST_F(Forms, AStrayKeyNeitherMovesNorWipesNorCommitsButEndsAPause) {
    // In code page 437 Ç is 128 and û is 150, the same codes that get_key returns for Up and
    // Alt-Y. Such letters must still not act as those keys.
    for (const std::string stray : {"ü", "Ç", "û", "ł", "\x1b\x7f", "\x1b[23~", "\x1b[1;5A"}) {
        std::string first = "old", second = "kept";
        edit({text_field(first, -9), text_field(second, -9)}, "Z" + stray + "rich" + keys::commit);
        EXPECT_EQ(first + " " + second, "Zrich kept") << stray;
        type(stray);
        EXPECT_NE(wait_key(), Key::none) << stray;
    }
}

TEST_F(Forms, RealsAreTypedInTwoParts) {
    // A dot switches between the whole part and the decimals: 1.2.3 puts 1, then .2, then 3 behind
    // the 1, which gives 13.2. The old value goes at the first digit and not at the dot, so a dot
    // and a backspace still edit 12.34 into 12.39. Width 5 with two decimals leaves room for two
    // whole digits.
    const Typing<double> cases[] = {
        {12.5, 8, "3", 3.0},      {12.5, 8, "3.7", 3.7},  {12.5, 8, ".257", 0.25, 1},
        {12.5, 8, "1.2.3", 13.2}, {12.5, 8, "\b7", 17.5}, {12.34, 8, ".\b9", 12.39},
        {12.5, -8, "-.5", -0.5},  {12.5, 8, "-4", 4.0},   {1.0, 5, "123", 12.0, 1},
        {500.25, 5, "", 500.25},  {1000.0, 5, "", 0.0},   {std::nan(""), 5, "", 0.0}};
    for (auto [value, width, keys, after, expected_beeps] : cases) {
        edit({real_field(value, width, 2)}, keys + "\r");
        EXPECT_EQ(value, after) << keys;
        EXPECT_EQ(beeps(), expected_beeps) << keys;
    }
}

TEST_F(Forms, TextsAreReplacedOrEditedAndLongOnesSurviveAVisit) {
    // A text that is too long is cut only once it is edited: "much too long" becomes "much " in
    // five places, the backspace takes the blank, and "!" follows.
    const Typing<std::string> cases[] = {{"old", -5, "new", "new"},
                                         {"old", -5, "\bx", "olx"},
                                         {"", -5, "abcdef", "abcde", 1},
                                         {"old", 5, "ab", "   ab"},
                                         {"old", 5, "\bx", "  olx"},
                                         {"much too long", -5, "", "much too long"},
                                         {"much too long", -5, "\b!", "much!"}};
    for (auto [value, width, keys, after, expected_beeps] : cases) {
        edit({text_field(value, width)}, keys + "\r");
        EXPECT_EQ(value, after) << keys;
        EXPECT_EQ(beeps(), expected_beeps) << keys;
    }
}

TEST_F(Forms, KeysMoveBetweenFieldsAndAllButEscCommit) {
    // Moves wrap around: Up from the first field reaches the third, and Down from there the first.
    // Esc also drops what was typed in fields already left. After F1 a digit starts the value
    // anew, so the last case stores 2 and not 12.
    const std::tuple<std::string, Key, std::array<std::int16_t, 3>> cases[] = {
        {"1\r2\r3\r", Key::enter, {1, 2, 3}},
        {"1\t2" + keys::esc, Key::escape, {0, 0, 0}},
        {keys::up + "3" + keys::down + "1" + keys::commit, Key::control_d, {1, 0, 3}},
        {"1" + keys::f1 + "2" + keys::right + keys::shift_tab + keys::left + "4\x1by",
         Key::alt_y,
         {2, 0, 4}}};
    for (const auto& [keys, ending, after] : cases) {
        std::array<std::int16_t, 3> v{};
        EXPECT_EQ(
            edit({int_field(v[0], 3), int_field(v[1], 3), int_field(v[2], 1, FieldType::digit)},
                 keys),
            ending);
        EXPECT_EQ(v, after);
    }
}

TEST_F(Forms, ChoicesCycleOrPopUp) {
    GeneralSettings settings;
    ChoiceList sides = choice_list({{"Left ", "L"}, {"Top  ", "T"}, {"Right", "R"}});
    sides.popup = {{10, 20}, "Side", main_box_attrs(), 0x07};
    std::string cycled = "T", popped = "L";
    // One blank switches skirts on. Two blanks take T over R around to L, with the x ignored, and
    // the minus steps back from L around to R in the popup. Its border is on row 10, so the third
    // choice is on row 13.
    edit({on_off_field(settings, Setting::skirts), choice_field(cycled, 5, sides),
          choice_field(popped, 5, sides, FieldType::popup)},
         " \r x \r-\r");

    EXPECT_THAT(console.screens.front(), Shows(1, 5, "Is: < OFF >"));
    EXPECT_THAT(console.screens.back(), Shows(13, 20, "\xb3Right \xb3"));
    EXPECT_FALSE(Screen::now().shows("Side"));
    EXPECT_TRUE(settings.has(Setting::skirts));
    EXPECT_EQ(cycled + popped, "LR");
}

TEST_F(Forms, HelpIsShownInRowsOfItsArea) {
    Text<32> layer;
    Form form = new_form();
    form.help = {{21, 5, 22, 10}, 0x70};
    // The area is six columns wide, of which five carry text, and two rows high. The help is cut
    // into "first" and "secon", and the rest is not shown.
    add_field(form, 1, 1, with_help(layer_field(layer), "firstsecondthird"));
    type("cut-1\r");
    edit_form(form);
    EXPECT_THAT(Screen::now(),
                AllOf(Shows(21, 5, "first "), Shows(22, 5, "secon "), Shows(23, 5, " ")));
    EXPECT_EQ(layer.str(), "CUT-1");
}

TEST_F(Forms, APromptStartsEmptyAndIgnoresEsc) {
    std::string text = "old";
    type("a" + keys::esc + keys::commit + "b\r");
    EXPECT_EQ(label_str({1, 1}, "Name: ", 0x30, text, 5, 0x70), Key::enter);
    EXPECT_EQ(text, "ab");
    EXPECT_THAT(Screen::now(), Shows(1, 1, "Name: ab"));
}

TEST_F(Forms, AnglesAreCheckedByTheAngleMode) {
    using enum AngleMode;
    // The digits after the dot are minutes and then seconds, so 10.1060 has 60 seconds and fails.
    // check_angle999 accepts -999 beyond the usual range, but not 998.
    const std::tuple<AngleMode, bool (*)(std::string_view), const char*, const char*> cases[] = {
        {unchecked, check_angle, "720.99", ""},       {degrees, check_angle, "-359.5959", ""},
        {degrees, check_angle, "360", "Degrees"},     {degrees, check_angle, "10.60", "Minutes"},
        {degrees, check_angle, "10.1060", "Seconds"}, {degrees, check_bearing, "91", "Degrees"},
        {grads, check_bearing, "100.01", "Grads"},    {grads, check_angle, "-400", ""},
        {degrees, check_angle999, "-999", ""},        {grads, check_angle999, "998", "Grads"}};
    for (const auto& [mode, check, text, part] : cases) {
        set_angle_mode(mode);
        EXPECT_EQ(check(text), *part == '\0') << text;
        if (*part == '\0') continue;
        EXPECT_THAT(console.screens.back(), Shows(12, 1, part + std::string(" out of range.")));
    }

    double bearing = 0;
    set_angle_mode(degrees);
    // 95 is refused with a message, which the blank dismisses. The backspace then edits the
    // refused text into 9, which passes.
    edit({real_field(bearing, 8, 4, FieldType::bearing)}, "95\r \b\r");
    EXPECT_EQ(bearing, 9);
}

TEST(LayerNames, AreLettersDigitsAndThreeMarks) {
    for (const char* name : {"Cut_2-$", "\x84"}) EXPECT_TRUE(check_layer_name(name));
    for (const char* name : {"", "A B", "A.B"}) EXPECT_FALSE(check_layer_name(name));
}

}  // namespace
}  // namespace kro::test
