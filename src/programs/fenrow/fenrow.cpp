// fenrow: the volume between two surfaces over the total site, by average end areas.
#include "platform/path.h"
#include "platform/text.h"
#include "programs/fenrow/cutting.h"
#include "programs/fenrow/drawing.h"
#include "programs/fenrow/end_areas.h"
#include "programs/fenrow/merging.h"
#include "programs/fenrow/section_files.h"
#include "programs/fenrow/section_settings.h"
#include "project/surfaces.h"
#include "project/total_site.h"
#include "services/defaults.h"
#include "services/forms.h"
#include "services/memory.h"
#include "services/messages.h"
#include "services/program_screen.h"
#include "tin/surface_files.h"

namespace kro::fenrow {
namespace {

// Asks again, with a new form, for as long as the layer name draws a complaint. The settings are
// stored only after that, so a refused name does not reach the defaults.
void aea_defaults(GeneralSettings& general, SectionSettings& sections) {
    put_label(17, 28, "Average End Area Defaults");
    do {
        Form form = new_form();
        label_field(form, 19, 5, " AEA section direction: ",
                    setting_field(general, Setting::sections_along_m, 2,
                                  choice_list({{"M", "M"}, {"N", "N"}})));
        label_field(form, 20, 5,
                    "      AEA section view: ", on_off_field(general, Setting::draw_sections));
        label_field(form, 21, 5, "     AEA section layer: ", layer_field(sections.layer));
        edit_form(form);
    } while (complained(layer_complaint(sections.layer.str(), "AEA sections")));
    set_defaults(sections);
    set_defaults(general);
    clear_rect({17, 1, 21, 78});
}

// A surface's acf.bin, which goes when the merge is done, or the run ends before that.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& surface) : name_(acf_file_name(surface)) {}
    // A copy would remove the file at its own end, while the original still needs it.
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { remove_file(name_); }

private:
    std::string name_;
};

// Runs with a surface or a tag in common use the same section files. They take turns at the subsite
// file, which unlike those stays in place, and is one lock for any pair of surfaces.
Database wait_for_turn() {
    return {subsite_file_name(), OpenMode::update};
}

void show_cutting(const std::string& surface, int section_count) {
    clear_rect({17, 25, 19, 75});
    put_label(17, 20, "Producing grid sections for surface: ");
    put_value(17, 57, surface);
    put_label(18, 25, "          Complete: ");
    put_label(19, 25, "Number of sections: ");
    put_value(19, 45, format("%d", section_count));
}

File create_acf_file(const std::string& surface, SECT_FILE_HDR header) {
    // What an earlier run may have left goes first. The header is written here, before any
    // section, because sections are added from the file's position onwards.
    remove_file(acf_file_name(surface));
    File file(acf_file_name(surface), OpenMode::create);
    if (!file) err_code(ErrorCode::not_found, "Unable to open temporary section file");
    if (hdr16_write(header, file) != DbStatus::ok || !file.flush()) {
        err_code(ErrorCode::writing, "Writing to binary section file.");
    }
    return file;
}

void cut_surface(const std::string& surface, const SECT_FILE_HDR& header, const SectionLines& lines,
                 bool quiet) {
    if (!quiet) show_cutting(surface, lines.count());
    require_open(surface, Reopen::if_different);
    File file = create_acf_file(surface, header);
    // Both surfaces get the same lines in the same order. The merge relies on it: it pairs the
    // k-th section of one file with the k-th of the other and does not compare their indexes.
    for (int k = 0; k < lines.count(); ++k) {
        cut_section(lines.line(k), k, file, lines.reach(k));
        if (quiet) {
            refresh_display();
        } else if (frame_due()) {
            put_value(18, 45, format("%4.0f%%", 100.0 * (k + 1) / lines.count()));
        }
    }
    if (!quiet) put_value(18, 45, " 100%");
    close_surface();
    if (!file.close()) err_code(ErrorCode::writing);
}

void make_sections(const Comparison& comparison, const SECT_FILE_HDR& header,
                   const SectionLines& lines, bool quiet) {
    // These remove both acf.bin files on leaving, when merge_sections has returned and its own
    // File objects are gone.
    const TemporaryFile first(comparison.surface1), second(comparison.surface2);
    cut_surface(comparison.surface1, header, lines, quiet);
    cut_surface(comparison.surface2, header, lines, quiet);
    merge_sections(comparison, lines.count());
}

void show_results(const Earthwork& totals, Units units) {
    put_label(20, 40, "Cut: ");
    put_value(20, 45, result_text(totals.cut, units));
    put_label(21, 39, "Fill: ");
    put_value(21, 45, result_text(totals.fill, units));
    put_label(22, 40, "Net: ");
    put_value(22, 45, net_text(totals, units));
}

}  // namespace

void main(Args args) {
    const Comparison comparison = comparison_args(args, "fenrow");
    const bool quiet = parse_args(args).quiet;
    probe_free_mem();
    const Units units = units_arg(args);
    require_surfaces(comparison);
    require_open(comparison.surface1);
    scr_start();

    Settings settings = read_shared_settings();
    SectionSettings section_settings;
    get_defaults(section_settings);
    draw_title_frame("Varedar Edo Vido Zarazovoze");
    init_dtm_pair(comparison, settings.general);
    aea_defaults(settings.general, section_settings);

    SECT_FILE_HDR header = init_sect_file_hdr();
    read_total_site(header.grid, settings, LargeGrid::accept);
    const bool along_m = settings.general.has(Setting::sections_along_m);
    // The lines are laid out from the site's own row or column count. Only then does the header
    // take the number of sections in its place, which is smaller where the grid has rows or
    // columns to spare beyond the site.
    const SectionLines lines(header.grid, along_m);
    (along_m ? header.grid.rows : header.grid.columns) = static_cast<std::int16_t>(lines.count());
    // Held from before the first cut until the areas are in aea.bin, so that no other run replaces
    // the section files between those steps.
    Database turn = wait_for_turn();
    make_sections(comparison, header, lines, quiet);

    VOL_RESULT result = new_result(project().name, comparison, Method::average_end_area);
    calc_aea_vol(comparison.tag, lines, result);
    const bool drawing = settings.general.has(Setting::draw_sections);
    // A run that pauses lets the others go by meanwhile, and then draws from sections of its own.
    const bool lets_go = !drawing || settings.general.has(Setting::pause_after_volumes);
    // Taken after calc_aea_vol has changed the file and while the turn is still held, so it
    // identifies this run's finished sections. It is needed only when the turn is given up and
    // drawing follows.
    const std::optional<std::uint64_t> sections =
        drawing && lets_go ? file_digest(aea_file_name(comparison.tag)) : std::nullopt;
    if (lets_go) turn.file.close();
    // One test covers both: an infinity or a NaN in either total makes the sum non-finite. It
    // comes before the totals are shown or saved.
    if (!std::isfinite(result.totals.cut + result.totals.fill)) damaged_surface();
    show_results(result.totals, units);
    pause_after_volumes(settings.general);
    // A run that draws without a pause still has the turn and passes its open Database on.
    // Otherwise that file is closed by now, and null is passed.
    save_aea_vol(header.grid, result, units, lets_go ? nullptr : &turn);

    if (drawing) {
        show_status("Generating composite surface sections...");
        if (lets_go) {
            turn = wait_for_turn();
            // Another run with this tag may have replaced aea.bin during the pause. If the digest
            // still matches, the sections are used as they are; if not, they are cut and merged
            // again. The volumes are not counted again, and the turn is held until the drawing is
            // written.
            if (file_digest(aea_file_name(comparison.tag)) != sections) {
                make_sections(comparison, header, lines, quiet);
            }
        }
        write_sect_dxb(comparison, lines, section_settings.layer.str());
    }
    prog_exit();
}

}  // namespace kro::fenrow
