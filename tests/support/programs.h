// The programs' mains, for ProjectTest::run.
#pragma once

#include <string>
#include <vector>

#include "services/exits.h"

// clang-format off
namespace kro::malvo { void main(Args args); }
namespace kro::pirun { void main(Args args); }
namespace kro::morvane { void main(Args args); }
namespace kro::kastrel { void main(Args args); }
namespace kro::qorby { void main(Args args); }
namespace kro::fenrow { void main(Args args); }
namespace kro::vendrick { void main(Args args); }
namespace kro::drumwell { void main(Args args); }
namespace kro::zibble { void main(Args args); }
// clang-format on

namespace kro::test {

// The usual arguments of a two-surface program, and any more.
inline std::vector<std::string> pair_args(std::vector<std::string> more = {}) {
    more.insert(more.begin(), {"SITE", "EXIST", "DESIGN", "PAD"});
    return more;
}

}  // namespace kro::test
