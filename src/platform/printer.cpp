/*
 * Finds the printer's status and writes to it through one descriptor, opened at the first need and
 * kept for the run. Status requests and writes both go through open_printer, and a supplied status
 * source is asked before any device is opened.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>

#include <utility>

#include "platform/descriptor.h"
#include "platform/display.h"
#include "platform/host.h"
#include "platform/run_state.h"

namespace kro {
namespace {

struct PrinterState {
    Descriptor device;
    std::function<PrinterStatus()> supplied_status;
};
RunState<PrinterState> state;

bool open_printer() {
    if (state->device) return true;
    if (const auto name = environment("KRO_PRN")) {
        // A failed open leaves the descriptor empty, so the next call tries again.
        state->device = open_descriptor(*name, O_WRONLY | O_CREAT | O_APPEND);
    }
    return static_cast<bool>(state->device);
}

// The error line is active when low. Not every port reports busy; a write simply waits for it.
PrinterStatus status_of_port(int lines) {
    // Paper is tested first, so its lack is reported even when the port is also deselected or
    // signals an error.
    if ((lines & LP_POUTPA) != 0) return PrinterStatus::out_of_paper;
    if ((lines & LP_PSELECD) == 0 || (lines & LP_PERRORP) == 0) return PrinterStatus::off_line;
    return PrinterStatus::ready;
}

}  // namespace

PrinterStatus printer_status() {
    if (state->supplied_status) return state->supplied_status();
    if (!open_printer()) return PrinterStatus::absent;
    int lines = 0;
    const bool is_port = ::ioctl(state->device.number(), LPGETSTATUS, &lines) == 0;
    // A plain file refuses the port's status request and counts as ready.
    return is_port ? status_of_port(lines) : PrinterStatus::ready;
}

bool printer_write(std::string_view text) {
    return open_printer() && write_all(state->device.number(), text, show_display);
}

void supply_printer_status(std::function<PrinterStatus()> source) {
    state->supplied_status = std::move(source);
}

}  // namespace kro
