/*
 * Checks what the screen services draw, save and put back, and how they read keys. The tests look
 * at the present screen through Screen::now() and at earlier ones through console.screens, because
 * a window is gone again by the time its call returns. Most tests start with scr_init, which
 * settles the colours that the later calls draw with.
 */
#include "platform/run_state.h"
#include "platform/text.h"
#include "services/messages.h"
#include "services/program_screen.h"
#include "support/fixture.h"

namespace kro::test {
namespace {

using Screens = ProjectTest;

// Takes the first 32 encoded bytes of the configuration as 16 words, so that a whole set of
// colours can be compared at once.
std::vector<Attr> first_words() {
    const auto bytes = encode(scr_cfg());
    const auto words = decode<std::array<Attr, 16>>(std::span(bytes).first<32>());
    return {words.begin(), words.end()};
}

TEST_F(Screens, TheAdapterDecidesSegmentAndColours) {
    const std::vector<Attr> colour{0x30, 0x3F, 0x30, 0x70, 0x3F, 0x4E, 0x4F, 0x4E,
                                   0x70, 0x4F, 0,    0x17, 0x1F, 0x1F, 0x70, 0x1F};
    const std::vector<Attr> mono{0x70, 0x7F, 0x70, 0x70, 0x7F, 0x7F, 0x7F, 0x7F,
                                 0x70, 0x7F, 0,    0x77, 0x7F, 0x7F, 0x70, 0x7F};
    // The first number settles the segment: 0x10 gives 0xB800, the others 0xB000. Where it is
    // 0x00, the second number chooses between colour and mono; with 0x30 the result is mono
    // although the second number is 1.
    const std::tuple<VideoHardware, int, std::vector<Attr>> cases[] = {{{0x10, 0}, 0xB800, colour},
                                                                       {{0x30, 1}, 0xB000, mono},
                                                                       {{0x00, 0}, 0xB000, mono},
                                                                       {{0x00, 1}, 0xB000, colour}};
    for (const auto& [hardware, segment, words] : cases) {
        reset_run_state();
        video_hardware() = hardware;
        scr_init();
        EXPECT_EQ(static_cast<int>(video_segment()), segment);
        EXPECT_EQ(first_words(), words);
    }
}

TEST_F(Screens, AShortReadOnlyConfigurationKeepsTheBuiltInRest) {
    // Two bytes fill just the first word, so title must keep its built-in value. The length is
    // given because the text contains a zero byte.
    write_file("KROSYS.CFG", std::string("\x17\0", 2));
    fs::permissions("KROSYS.CFG", fs::perms::owner_read);
    scr_init();
    EXPECT_EQ(scr_cfg().text, 0x17);
    EXPECT_EQ(scr_cfg().title, 0x3F);

    fs::remove("KROSYS.CFG");
    ASSERT_TRUE(write_scr_cfg());
    // Byte 20 is the word at index 10, which is 0 in both built-in sets. With 1 there, the message
    // window rings the bell once.
    patch_file<std::uint16_t>("krosys.cfg", 20, 1);
    load_scr_cfg();
    console.terminal = TerminalSize{25, 80};
    msg_window("Ding");
    EXPECT_EQ(std::ranges::count(console.output, '\a'), 1);
}

TEST_F(Screens, WindowsComeOffInTurnAndTheExitRestoresEverything) {
    put_text(24, 70, "before us, and too long", 0x07);
    set_cursor(3, 4);
    const Screen found = Screen::now();
    scr_init();
    draw_title_frame("Test");
    const Screen framed = Screen::now();
    {
        // This window reaches past the screen on three sides and must be clipped. At the end of
        // the block inner goes first and uncovers the box, then outer uncovers the frame; the
        // other order would leave parts of the box.
        const SavedWindow outer({-2, 5, 30, 90});
        draw_box({2, 5, 6, 14}, "Box", main_box_attrs());
        const SavedWindow inner({3, 6, 4, 9});
        fill_rect({3, 6, 4, 9}, 0x70, '#');
        // The literal is split before Box because B is a hex digit and would join the escape in
        // front of it.
        EXPECT_THAT(Screen::now(), AllOf(Shows(2, 5,
                                               "\xda\xc4\xc4"
                                               "Box\xc4\xc4\xc4\xbf"),
                                         Shows(4, 5, "\xb3####    \xb3")));
    }
    EXPECT_EQ(Screen::now().cells, framed.cells);

    // This window is left open on purpose: scr_restore must bring back the first screen and cursor
    // regardless.
    save_window({1, 1, 2, 2});
    scr_restore();
    EXPECT_EQ(Screen::now().cells, found.cells);
    EXPECT_EQ(get_cursor(), found.cursor);
}

TEST_F(Screens, TheMessageWindowGrowsWithItsText) {
    scr_init();
    struct Case {
        std::size_t length;
        int top, prompt, bottom;
    };
    // A row holds 78 characters. 100 take two rows, 11 and 12, with the prompt on 13. 9000 would
    // need 116 rows, so the window fills the screen and shows the 22 that fit.
    for (const auto [size, top, prompt, bottom] :
         {Case{10, 11, 13, 14}, {78, 10, 12, 14}, {100, 10, 13, 14}, {9000, 0, 23, 24}}) {
        type("k");
        EXPECT_EQ(msg_window(std::string(size, 'x')), key_of('k'));
        EXPECT_THAT(console.screens.back(),
                    AllOf(Shows(top, 0, "\xd5\xcd"), Shows(top, 29, "Error Message Window"),
                          Shows(top + 1, 0, "\xb3xxxxxxxxxx"), Shows(bottom, 78, "\xcd\xbe"),
                          Shows(prompt, 1, "Press any key to continue ...")));
    }
    EXPECT_EQ(msg_window("quiet", Wait::without_prompt), Key::none);
    EXPECT_FALSE(console.screens.back().shows("Press any key"));
    EXPECT_FALSE(Screen::now().shows("quiet"));
}

TEST_F(Screens, TheStatusLineIsOverwrittenNotCleared) {
    scr_init();
    show_status("a longer text");
    show_status("short");
    EXPECT_THAT(Screen::now(), Shows(23, 2, "shortger text"));
    clear_status();
    show_status("short");
    EXPECT_THAT(Screen::now(), Shows(23, 2, "short    "));
}

TEST_F(Screens, OnlyAnAnswerBeginningWithYContinues) {
    scr_init();
    // The field starts with No. A first backspace edits that, so "\by" gives Ny, which does not
    // begin with y. Esc after a typed y still leaves the y as the answer.
    const std::pair<std::string, bool> cases[] = {
        {"\r", false}, {"Yes\r", true}, {"\x1b", false}, {"y\x1b", true}, {"\by\r", false}};
    for (const auto& [keys, goes_on] : cases) {
        type(keys);
        EXPECT_EQ(ask_continue("Sure?"), goes_on) << keys;
    }
    EXPECT_THAT(console.screens.front(), AllOf(Shows(13, 34, " WARNING! "), Shows(15, 5, "Sure?"),
                                               Shows(17, 5, "Do you want to continue: No")));
    EXPECT_EQ(failure_of([] { ask_continue("Nobody there"); }), "User abort");
}

TEST_F(Screens, ExtendedKeysFoldIntoOneCodeUnlessTheyHaveAHandler) {
    type(keys::tab + keys::shift_tab + keys::f1 + keys::f6 + keys::up + keys::right +
         "\x1b[3~\x1by");
    for (const int code : {151, 152, 136, 141, 128, 135, 212, 150}) EXPECT_EQ(get_key(), Key{code});

    // 21 stands for Alt-Y here. The second handler is refused and the first stays, and its 0x141
    // comes back cut to the low byte, 0x41, which is A.
    EXPECT_TRUE(add_hotkey(21, [] { return Key{0x141}; }));
    EXPECT_FALSE(add_hotkey(21, [] { return Key::enter; }));
    type("\x1by");
    EXPECT_EQ(get_key(), key_of('A'));
}

}  // namespace
}  // namespace kro::test
