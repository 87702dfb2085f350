// The frame from which every surface starts: two rings of points just outside its extents.
#pragma once

namespace kro {

// Fills an empty store with points 0 to 7 and their ten triangles. The header has its extents.
void cr_frame_tin();

}  // namespace kro
