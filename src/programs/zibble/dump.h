// The subsites as plain text, for the CAD host to draw.
#pragma once

namespace kro::zibble {

// Writes subsite.tmp, as far as the first subsite that has no vertices.
void dump_subsites();

}  // namespace kro::zibble
