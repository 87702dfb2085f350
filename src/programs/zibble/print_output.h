// Print jobs: each line goes to a file, the screen and the printer, as far as they are switched on.
// The screen shows the job when it ends, from the output file or else from a spool file.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file.h"
#include "platform/printer.h"
#include "programs/zibble/print_settings.h"

namespace kro::zibble {

enum class PrintResult { all_outputs_off, done, cannot_open };

// An output that opens and then refuses a write ends the run.
class PrintOutput {
public:
    explicit PrintOutput(const PrintSettings& settings) : settings_(settings) {}
    ~PrintOutput();

    PrintSettings& settings() { return settings_; }
    void set_site_description(std::string text) { site_description_ = std::move(text); }

    // Nothing is opened before the job's first line.
    void start_job();
    PrintResult prt_line(std::string_view text);
    bool print_or_tell(std::string_view text);  // false, after a message, when all outputs are off
    void prt_lines(std::initializer_list<std::string_view> lines);
    PrintResult prt_end_job();
    PrintResult prt_close_page();

    // What the last job said about a file that did not open, if anything.
    const std::string& complaint() const { return complaint_; }

private:
    bool spooling() const;
    bool uses_file() const;
    std::string file_name() const;
    PrintResult complain();
    void close_file();

    PrintResult open_outputs();
    void drop_printer();
    void send(std::string_view text);
    void start_page(int page);
    void prt_page_break();

    PrintSettings settings_;
    std::string site_description_;
    std::string complaint_;
    File file_;  // the output file or the spool file: a job never needs both
    bool holds_spool_ = false;
    bool job_starts_ = false;
    int line_ = 1;
    int page_ = 1;
};

// For a report that cannot be made. A script would go on to take an earlier one for it.
void fail_if_unattended(const std::string& reason);

// Waits for a busy printer, and lets the user retry or skip one that is off line or out of paper.
PrinterStatus check_printer();

}  // namespace kro::zibble
