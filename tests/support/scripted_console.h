// A console that types given keys and keeps what the program shows and prints.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/display.h"

namespace kro::test {

namespace keys {
inline const std::string enter = "\r", esc = "\x1b", tab = "\t", backspace = "\x7f";
inline const std::string commit = "\x04", control_c = "\x03", yes = "y\r", shift_tab = "\x1b[Z";
inline const std::string up = "\x1b[A", down = "\x1b[B", right = "\x1b[C", left = "\x1b[D";
inline const std::string home = "\x1b[H", end = "\x1b[F";
inline const std::string page_up = "\x1b[5~", page_down = "\x1b[6~";
inline const std::string f1 = "\x1bOP", f2 = "\x1bOQ", f3 = "\x1bOR", f4 = "\x1bOS";
inline const std::string f5 = "\x1b[15~", f6 = "\x1b[17~";
}  // namespace keys

struct Screen {
    std::vector<Cell> cells;
    Position cursor;

    static Screen now();

    // Code page 437, one byte a cell.
    std::string text_at(int row, int column, std::size_t count) const;
    int attribute_at(int row, int column) const;
    bool shows(int row, int column, std::string_view text) const;
    bool shows(std::string_view text) const;
};

// For failure messages.
std::ostream& operator<<(std::ostream& out, const Screen& screen);

class ScriptedConsole : public Console {
public:
    std::string input;
    std::string output;
    std::string errors;
    std::vector<Screen> screens;           // one for each wait for a key
    std::function<void()> on_wait;         // runs at each of them
    std::optional<TerminalSize> terminal;  // none: input and output are redirected
    std::optional<bool> keys_typed;        // when the input differs from the output in that
    bool holds_terminal = false;
    bool contents_lost = false;
    bool interrupted = false;

    int read_byte(std::chrono::milliseconds patience) override;
    void write(std::string_view bytes) override { output += bytes; }
    void write_error(std::string_view bytes) override {
        if (!holds_terminal) errors += bytes;  // or giving the screen back would wipe them
    }
    bool input_is_terminal() override { return keys_typed.value_or(terminal.has_value()); }
    bool output_is_terminal() override { return terminal.has_value(); }
    TerminalSize terminal_size() override { return *terminal; }
    void take_terminal() override { holds_terminal = true; }
    void give_terminal_back() override { holds_terminal = false; }
    bool lost_contents() override;
    void catch_interrupts() override {}
    bool was_interrupted() override;
};

}  // namespace kro::test
