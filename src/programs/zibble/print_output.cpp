/*
 * Sends each line of a report to a file and the printer as the settings ask, and pages the file on
 * the screen when the job ends. A caller runs start_job, then prt_line for each line, then
 * prt_end_job and, for a closing form feed, prt_close_page. The first line opens the outputs and
 * prints the first page header. Until the outputs are open job_starts_ stays set, and the two
 * closing calls read it to tell whether the job wrote anything.
 */
#include "programs/zibble/print_output.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/host.h"
#include "platform/path.h"
#include "platform/text.h"
#include "programs/zibble/page_layout.h"
#include "programs/zibble/screens.h"
#include "services/messages.h"

namespace kro::zibble {
namespace {

constexpr const char* spool_name = "scr_dsp.tmp";

bool pause_display(int row) {
    const bool go_on = prompt_to_go_on(row, 5, "Press any key to continue...");
    clear_rect(list_area);
    return go_on;
}

// Twelve rows at a time; a line too long for one row goes on in the next.
void page_through(File& file) {
    constexpr std::size_t row_length = 77;
    constexpr int prompt_row = 18;
    clear_rect(list_area);
    int row = list_area.top;
    for (std::string line; !file.at_end();) {
        if (!file.read_line(line)) err_code(ErrorCode::reading);
        std::string_view rest = line;
        // The test comes last so that an empty line still takes a row. A line of 200 characters
        // takes three, of 77, 77 and 46.
        do {
            put_plain(row++, 1, rest.substr(0, row_length));
            rest.remove_prefix(std::min(row_length, rest.size()));
            // Text fills rows 6 to 17. At 18 the prompt goes up, and the next text starts at 6
            // again.
            if (row < prompt_row) continue;
            if (!pause_display(row)) return;
            row = list_area.top;
        } while (!rest.empty());
    }
    pause_display(row);
}

bool wants_to_retry(const std::string& trouble) {
    const std::string question = "  Press any key to try again or press [x] to skip printer.";
    const Key key = as_answer(msg_window(trouble + question, Wait::without_prompt));
    return key != key_of('x') && key != key_of('X');
}

}  // namespace

// Asks for the status again after each retry and every 10 milliseconds while the printer is busy.
// Whatever else it returns, only ready means that the printer can be used.
PrinterStatus check_printer() {
    for (;;) {
        switch (const PrinterStatus status = printer_status()) {
            case PrinterStatus::ready: return status;
            case PrinterStatus::busy: idle(std::chrono::milliseconds(10)); break;
            case PrinterStatus::off_line:
                if (!wants_to_retry("Printer is OFF-LINE.")) return status;
                break;
            case PrinterStatus::out_of_paper:
                if (!wants_to_retry("Printer is out of paper.")) return status;
                break;
            default:
                msg_window("Printer NOT FOUND.  Proceeding without Printer option.");
                return status;
        }
    }
}

void fail_if_unattended(const std::string& reason) {
    if (unattended()) err_exit(reason);
}

PrintOutput::~PrintOutput() {
    if (holds_spool_) remove_file(spool_name);
}

bool PrintOutput::spooling() const {
    return settings_.has(Setting::print_to_screen) && !settings_.has(Setting::print_to_file);
}

bool PrintOutput::uses_file() const {
    return settings_.has(Setting::print_to_screen) || settings_.has(Setting::print_to_file);
}

std::string PrintOutput::file_name() const {
    return spooling() ? spool_name : settings_.page.file_name.str();
}

// Composes the message once per job, as start_job clears it. Later lines of the same job try the
// open again and, if that fails, just put the same text back on the screen.
PrintResult PrintOutput::complain() {
    if (complaint_.empty()) {
        complaint_ = "Could not open file " + file_name();
        fail_if_unattended(complaint_);
        repeat_if_unread(complaint_);
    }
    put_marked(6, 1, complaint_);
    return PrintResult::cannot_open;
}

void PrintOutput::close_file() {
    if (file_ && !file_.close()) err_code(ErrorCode::writing);
}

// Must precede the job's first prt_line: while job_starts_ is false, no output is opened and no
// first header is printed.
void PrintOutput::start_job() {
    job_starts_ = true;
    complaint_.clear();
}

PrintResult PrintOutput::open_outputs() {
    const bool to_printer = settings_.has(Setting::print_to_printer);
    if (!uses_file() && !to_printer) return PrintResult::all_outputs_off;
    if (uses_file()) {
        // A spool file starts empty for each job, but a named file keeps its earlier reports
        // unless the settings say to overwrite.
        const bool afresh = spooling() || settings_.has(Setting::print_overwrites);
        file_ = File(file_name(), afresh ? OpenMode::create : OpenMode::append);
        if (!file_) return complain();
        holds_spool_ = spooling();
    }
    if (to_printer && check_printer() != PrinterStatus::ready) drop_printer();
    return PrintResult::done;
}

// Switches the printer off for this job and, through the defaults, for later ones. An unattended
// run goes on only when the report also goes to a named file.
void PrintOutput::drop_printer() {
    if (!settings_.has(Setting::print_to_file))
        fail_if_unattended("Unable to write to the printer.");
    settings_.general.set(Setting::print_to_printer, false);
    save_print_settings(settings_);
    if (!uses_file()) msg_window(" All printer options are OFF. ");
}

// The flush brings a failed write to light at this line and not at the end of the job.
void PrintOutput::send(std::string_view text) {
    if (file_ && !(file_.write_text(text) && file_.flush())) err_code(ErrorCode::writing);
    if (settings_.has(Setting::print_to_printer) && !printer_write(text)) {
        err_code(ErrorCode::writing, "Unable to write to the printer.");
    }
}

void PrintOutput::start_page(int page) {
    const PageText header = prt_header(settings_, page, site_description_);
    send(header.text);
    page_ = page;
    line_ = 1 + header.lines;
}

void PrintOutput::prt_page_break() {
    const PageLayout layout = within_limits(settings_.page.layout);
    // Here line_ is the line that comes next. With a length of 66 and a bottom margin of 6 the
    // page goes on up to a line_ of 58, and at 59 the form feed and the next header go out.
    if (line_ + 1 < layout.length - layout.bottom) return;
    send("\f");
    start_page(page_ + 1);
}

PrintResult PrintOutput::prt_line(std::string_view text) {
    if (job_starts_) {
        // On failure job_starts_ stays true, so the next line tries to open the outputs again.
        if (const PrintResult result = open_outputs(); result != PrintResult::done) return result;
        job_starts_ = false;
        start_page(1);
    }
    const PageText wrapped = prt_wrap(text, within_limits(settings_.page.layout));
    send(wrapped.text);
    // The outputs share the line counter, and each of them counts the lines that wrapping adds.
    const int outputs = int{uses_file()} + int{settings_.has(Setting::print_to_printer)};
    // With wrapped.lines at 2 the counter moves by 3 for one output and by 5 for file and printer
    // together. Screen and file count as one, since they share a file.
    line_ += 1 + outputs * wrapped.lines;
    if (settings_.has(Setting::print_page_breaks)) prt_page_break();
    refresh_display();
    return PrintResult::done;
}

// A file that does not open also gives true, because prt_line has put up its own message by then.
bool PrintOutput::print_or_tell(std::string_view text) {
    if (prt_line(text) != PrintResult::all_outputs_off) return true;
    const std::string reason = "All printer devices are off.";
    fail_if_unattended(reason);
    repeat_if_unread(reason);
    put_marked(10, 10, reason);
    prompt_to_go_on(18, 3, any_key_text);
    return false;
}

void PrintOutput::prt_lines(std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) prt_line(line);
}

PrintResult PrintOutput::prt_end_job() {
    close_file();
    if (!settings_.has(Setting::print_to_screen)) return PrintResult::done;
    // What a file holds that this job could not write to is some earlier report.
    File shown(file_name(), OpenMode::read);
    if (!shown || job_starts_) return complain();
    page_through(shown);
    // The flag is cleared first so that the destructor does not remove the file a second time.
    if (std::exchange(holds_spool_, false) && !remove_file(spool_name)) {
        err_code(ErrorCode::file_operation, "Can not remove text file");
    }
    return PrintResult::done;
}

// Comes after prt_end_job, which has closed the file. A named file is opened again to append the
// form feed; otherwise send reaches just the printer.
PrintResult PrintOutput::prt_close_page() {
    if (job_starts_ || !settings_.has(Setting::print_page_breaks)) return PrintResult::done;
    // The spool file has been shown and removed by now, and must not come back for a form feed.
    if (settings_.has(Setting::print_to_file)) {
        file_ = File(file_name(), OpenMode::append);
        if (!file_) return PrintResult::cannot_open;
    }
    send("\f");
    close_file();
    return PrintResult::done;
}

}  // namespace kro::zibble
