// Where keys come from and where the screen and plain lines go: the process's standard streams,
// unless a test has put a console of its own in their place.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace kro {

struct TerminalSize {
    int rows = 0;
    int columns = 0;
};

class Console {
public:
    static constexpr int nothing_yet = -1;
    static constexpr int end_of_input = -2;

    virtual ~Console() = default;

    // The next byte of input, or one of the two values above.
    virtual int read_byte(std::chrono::milliseconds patience) = 0;
    virtual void write(std::string_view bytes) = 0;
    virtual void write_error(std::string_view bytes) = 0;

    virtual bool input_is_terminal() = 0;
    virtual bool output_is_terminal() = 0;
    virtual TerminalSize terminal_size() = 0;

    // Switches to the alternate screen, with keys unbuffered and unechoed.
    virtual void take_terminal() = 0;
    // Leaves the terminal as we found it.
    virtual void give_terminal_back() = 0;
    // True once after a resize or a suspension, when the terminal no longer shows what we sent.
    virtual bool lost_contents() = 0;

    // From now on the interrupt signal is only noted, for was_interrupted() to report once.
    virtual void catch_interrupts() = 0;
    virtual bool was_interrupted() = 0;
};

Console& console();

// Whether the keys come from something other than a terminal.
inline bool unattended() {
    return !console().input_is_terminal();
}

// With no replacement, the standard streams serve again.
void use_console(Console* replacement);

// Thrown for Ctrl-C by the screen or keyboard operation that notices it, and nowhere else: code
// that draws nothing and reads no key between two writes cannot be parted from the second.
struct Interrupted {};

void enable_break();
bool break_enabled();
void notice_break();

}  // namespace kro
