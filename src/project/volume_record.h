// A volume program's result, and its storing in the subsite file.
#pragma once

#include <string>

#include "project/command_line.h"
#include "project/grid.h"
#include "project/subsites.h"

namespace kro {

// In drawing units cubed. Cut and fill are magnitudes, and net is cut less fill.
struct Earthwork {
    double cut = 0.0;
    double fill = 0.0;
    double net = 0.0;

    // One sign decision: a volume where surface #1 lies above surface #2 is positive, and cut.
    void add(double volume) {
        (volume < 0.0 ? fill : cut) += std::abs(volume);
        net += volume;
    }
};

template <class Codec>
constexpr void fields(Codec& io, Earthwork& e) {
    io(e.cut, e.fill, e.net);
}

// The points, with the difference as their z, where the surfaces differ least and most.
struct Extremes {
    TIN_POINT smallest{.z = null_elevation};
    TIN_POINT largest{.z = -null_elevation};

    // A tie keeps the point met first.
    void take(TIN_POINT point, double difference) {
        point.z = difference;
        if (difference < smallest.z) smallest = point;
        if (difference > largest.z) largest = point;
    }
};

template <class Codec>
constexpr void fields(Codec& io, Extremes& e) {
    io(e.smallest, e.largest);
}

struct VOL_RESULT {
    TIN_POINT label;
    Text<32> subsite;
    Earthwork totals;
    Extremes extremes;
    Text<32> surface1;
    Text<32> surface2;
    std::uint8_t method = 0;
};

template <class Codec>
constexpr void fields(Codec& io, VOL_RESULT& r) {
    io(r.label, r.subsite, r.totals, r.extremes, r.surface1, r.surface2, r.method);
}
static_assert(encoded_size<VOL_RESULT> == 205);

// With nothing counted yet.
VOL_RESULT new_result(std::string_view subsite, const Comparison& comparison, Method method);

// By the first letter of the fifth argument: y for yards, m for metres, and anything else for feet.
enum class Letters { lower_case, either_case };
Units units_arg(Args args, Letters letters = Letters::lower_case);
const char* unit_text(Units units);
double in_units(double volume, Units units);

// As the grid programs show a running total: "(cu.yds.):12.5".
std::string volume_text(double volume, Units units);

// As pirun and fenrow show their results: "12.500000 cu.yds.", and the net marked as cut or fill.
std::string result_text(double volume, Units units);
std::string net_text(const Earthwork& totals, Units units);

// Replaces the subsite's record of the same method and surfaces, or adds one to its chain. The
// caller closes the database.
void write_volume_rec(Database& db, const VOL_RESULT& result, Units units);

// The same for a subsite already at hand, whose name another may share.
void write_volume_rec(Database& db, SUBSITE_HDR subsite, const VOL_RESULT& result, Units units);

// Opens the subsite file, writes the record and closes it; a caller that holds the file open
// already passes it, and it stays open.
void save_volume(const VOL_RESULT& result, Units units, Database* held = nullptr);

// The same for a result over the whole grid, labelled at the grid's centre.
void save_aea_vol(const GRID_HDR& grid, VOL_RESULT result, Units units, Database* held = nullptr);

// When the settings ask for it.
void pause_after_volumes(const GeneralSettings& settings);

}  // namespace kro
