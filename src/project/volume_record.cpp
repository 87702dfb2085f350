/*
 * Turns a volume calculation's totals and extremes into a record in a subsite's chain, and formats
 * volumes for display. save_volume settles which database to use, subsite_named finds the header,
 * and write_volume_rec walks the chain to replace a matching record or append a new one. Totals
 * stay in drawing units cubed until fill_in or a text function passes them through in_units.
 */
#include "project/volume_record.h"

#include "platform/text.h"
#include "services/program_screen.h"

namespace kro {
namespace {

constexpr const char* read_failure = "Unable to read file";
constexpr const char* write_failure = "Unable to write file";

// A difference that is still at its starting value was never seen.
Extreme stored_extreme(const TIN_POINT& point) {
    // The two extremes start at plus and minus the null elevation, so the absolute value lets one
    // test catch both.
    return {point.x, point.y, is_null(std::abs(point.z)) ? 0.0 : point.z};
}

// The record's other fields stay as they are.
void fill_in(VOLUME_REC& record, const VOL_RESULT& result, Units units) {
    stamp_init(record.stamp);
    record.description.assign(" ");
    record.method = Method{result.method};
    record.units = units;
    record.surface1.assign_unterminated(result.surface1.str());
    record.surface2.assign_unterminated(result.surface2.str());
    record.cut = std::abs(in_units(result.totals.cut, units));
    record.fill = std::abs(in_units(result.totals.fill, units));
    // The record holds only the size of the net; its sign is dropped here, and which way it went
    // shows in the stored cut and fill.
    record.net = std::abs(in_units(result.totals.net, units));
    record.smallest = stored_extreme(result.extremes.smallest);
    record.largest = stored_extreme(result.extremes.largest);
}

bool same_calculation(const VOLUME_REC& a, const VOLUME_REC& b) {
    // Units are not compared, so a repeat in other units replaces the earlier record. The order of
    // the surfaces counts: the same pair swapped is another calculation.
    return a.method == b.method && a.surface1.str() == b.surface1.str() &&
           a.surface2.str() == b.surface2.str();
}

SUBSITE_HDR subsite_named(Database& db, const std::string& name) {
    if (!db_open(db)) err_code(ErrorCode::writing, "Unable to initialize entity file");
    const auto position = find_subsite(db, read_general_header(db, read_failure), to_upper(name));
    if (!position) err_code(ErrorCode::reading, "Subsite index not found");
    return read_at<SUBSITE_HDR>(db, *position, read_failure);
}

}  // namespace

VOL_RESULT new_result(std::string_view subsite, const Comparison& comparison, Method method) {
    VOL_RESULT result;
    result.subsite.assign_unterminated(subsite);
    result.surface1.assign(comparison.surface1);
    result.surface2.assign(comparison.surface2);
    result.method = static_cast<std::uint8_t>(method);
    return result;
}

Units units_arg(Args args, Letters letters) {
    const std::string_view word = args.size() > 5 ? std::string_view(args[5]) : "";
    const auto begins_with = [&](char letter) {
        return letters == Letters::either_case ? begins_with_letter(word, letter)
                                               : word.starts_with(letter);
    };
    // A missing argument leaves the word empty and gives cubic feet. "Yards" means yards only with
    // Letters::either_case; with lower_case it falls through to feet.
    if (begins_with('y')) return Units::cubic_yards;
    return begins_with('m') ? Units::cubic_metres : Units::cubic_feet;
}

const char* unit_text(Units units) {
    if (units == Units::cubic_yards) return "cu.yds.";
    return units == Units::cubic_metres ? "c.m." : "cu.ft.";
}

double in_units(double volume, Units units) {
    // 27 cubic feet make a cubic yard, so 270 becomes 10. Feet and metres pass through unchanged,
    // the drawing unit being taken as the one or the other.
    return units == Units::cubic_yards ? volume / 27.0 : volume;
}

std::string volume_text(double volume, Units units) {
    return format("(%s):%-15.1f", unit_text(units), in_units(volume, units));
}

std::string result_text(double volume, Units units) {
    return format("%f %s", in_units(volume, units), unit_text(units));
}

std::string net_text(const Earthwork& totals, Units units) {
    // A net of exactly zero is marked as fill. A net of -54 in yards gives "2.000000 cu.yds.
    // (FILL)".
    return result_text(std::abs(totals.net), units) + (totals.net > 0.0 ? " (CUT)" : " (FILL)");
}

void write_volume_rec(Database& db, const VOL_RESULT& result, Units units) {
    write_volume_rec(db, subsite_named(db, result.subsite.str()), result, units);
}

void write_volume_rec(Database& db, SUBSITE_HDR subsite, const VOL_RESULT& result, Units units) {
    VOLUME_REC record = init_volume_rec();
    std::optional<VOLUME_REC> last;
    for (Chain<VOLUME_REC> chain(db, subsite.first_volume, read_failure);
         auto stored = chain.next();) {
        record = *stored;
        // Filling in a copy before comparing puts the new names through the same fixed-width
        // fields as the stored ones. The copy keeps the stored record's position and link, so a
        // match can be written straight over it.
        fill_in(record, result, units);
        if (same_calculation(record, *stored)) return write_in_place(db, record, write_failure);
        last = stored;
    }

    // The record first and the link to it second, so that the chain is whole at every moment.
    fill_in(record, result, units);
    record.own_position = db_end_pos(db);
    write_in_place(db, record, write_failure);
    if (last) {
        last->next = record.own_position;
        write_in_place(db, *last, write_failure);
    } else {
        // The header is this function's own copy. A caller that keeps using its header must read
        // it again, or a second call would find the chain empty and replace this link.
        subsite.first_volume = record.own_position;
        write_in_place(db, subsite, write_failure);
    }
    db_seek_end(db);  // the file's header tells where the new record ends, not the link
}

void save_volume(const VOL_RESULT& result, Units units, Database* held) {
    const std::string name = subsite_file_name();
    std::optional<Database> opened;
    // Both branches are lvalues, so db refers to the caller's database or to the one in `opened`,
    // never to a copy.
    Database& db = held != nullptr ? *held : opened.emplace(name, OpenMode::update);
    if (!db.file) {
        err_code(ErrorCode::not_found, "Unable to open volume output file <" + name + ">.");
    }
    write_volume_rec(db, result, units);
    // A held database is only flushed, because its owner goes on using it.
    held != nullptr ? db_flush(db) : db_close(db);
}

void save_aea_vol(const GRID_HDR& grid, VOL_RESULT result, Units units, Database* held) {
    result.label = {(grid.base.x + grid.corner.x) / 2.0, (grid.base.y + grid.corner.y) / 2.0};
    save_volume(result, units, held);
}

void pause_after_volumes(const GeneralSettings& settings) {
    if (settings.has(Setting::pause_after_volumes)) {
        pause_on_status("Volume calculations done. Press any key to continue...");
    }
}

}  // namespace kro
