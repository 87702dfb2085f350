// The printer: the device or file that KRO_PRN names.
#pragma once

#include <functional>
#include <string_view>

namespace kro {

enum class PrinterStatus {
    absent = 0x00,
    busy = 0x10,
    off_line = 0x18,
    out_of_paper = 0x38,
    ready = 0x90,
};

PrinterStatus printer_status();

// Unbuffered; false when the printer did not take all of it. Notices Ctrl-C while it is stalled.
[[nodiscard]] bool printer_write(std::string_view text);

// Lets a test answer status requests in the device's place.
void supply_printer_status(std::function<PrinterStatus()> source);

}  // namespace kro
