/*
 * Turns the codes and figures of a volume record into the text that the screen and the reports
 * share. Codes are compared one by one with a last text as the default, so any other method reads
 * as "Grid" and any other unit as cubic feet.
 */
#include "programs/zibble/volume_texts.h"

#include "platform/text.h"

namespace kro::zibble {

const char* method_text(Method method) {
    if (method == Method::average_end_area) return "Average end area";
    return method == Method::tin_subtraction ? "Tin subtraction" : "Grid";
}

const char* units_text(Units units) {
    if (units == Units::cubic_yards) return "(cu yd)";
    return units == Units::cubic_metres ? " (cu m) " : "(cu ft)";
}

std::string mark_text(const VOLUME_REC& record) {
    // The comparison is strict, so equal cut and fill are marked "(F)".
    return format("%s %s", record.cut > record.fill ? "(C)" : "(F)", units_text(record.units));
}

std::string labelled_volumes(const VOLUME_REC& record) {
    return format(" Cut: %.4f  Fill: %.4f  Volume: %.4f", record.cut, record.fill, record.net) +
           mark_text(record);
}

std::string volume_columns(const VOLUME_REC& record) {
    return format("%15.4f %15.4f %15.4f", record.cut, record.fill, record.net) + mark_text(record);
}

std::string pair_text(const std::string& surface1, const std::string& surface2) {
    // Each name is padded on the left or cut to five characters: "EG" and "PROPOSED" give "   EG -
    // PROPO".
    return format("%5.5s - %5.5s", surface1.c_str(), surface2.c_str());
}

}  // namespace kro::zibble
