// The suite's real executables, started as a script or a user would start them.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <string>
#include <vector>

#include "platform/descriptor.h"
#include "support/fixture.h"

namespace kro::test {

struct Command {
    std::string program;
    std::vector<std::string> args;
    std::string keys{};
};

// Of one of the nine; a full path stays as it is.
std::string path_of(const std::string& program);

std::ostream& operator<<(std::ostream& out, const Command& command);

// A process that hangs is killed after a minute.
class Process {
public:
    static constexpr rlim_t ample_room = 64 << 20;

    // With its keys on the standard input, and no file growing beyond `room`.
    explicit Process(const Command& command, rlim_t room = ample_room);

    // With all three streams on the terminal of that name.
    Process(const Command& command, const std::string& terminal);

    void signal(int number) const;

    // The exit status, or minus the signal that ended it.
    int wait();

    const std::string& errors() const { return errors_; }

private:
    pid_t id_ = 0;
    Descriptor error_pipe_;
    std::string errors_;
};

// A pseudo-terminal of 80 by 25.
class Terminal {
public:
    Terminal();

    const std::string& name() const { return name_; }
    void type(std::string_view keys) const;
    bool echoes() const;
    void signal_foreground(int number) const;

    // Reads until the program has sent this, and forgets what came up to there.
    [[nodiscard]] bool await(std::string_view text);

private:
    Descriptor master_;
    Descriptor slave_;
    std::string name_;
    std::string unread_;
};

// The programs in the order in which a user runs them on a new project, with the keys they need
// while the optional forms are off.
std::vector<Command> users_order();

class SuiteTest : public ProjectTest {
protected:
    void run_all(const std::vector<Command>& commands);
};

}  // namespace kro::test
