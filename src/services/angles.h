// Editors and checks for angles. No program of the suite sets an angle mode or has such a field.
#pragma once

#include <string_view>

#include "services/editors.h"

namespace kro {

enum class AngleMode { unchecked, degrees /* written DDD.MMSS */, grads };
void set_angle_mode(AngleMode mode);

// Whether the value is in range; when it is not, a message window has said why.
bool check_angle(std::string_view text);
bool check_bearing(std::string_view text);
bool check_angle999(std::string_view text);  // 999 stands for no value

// edit_real, repeated until the check passes.
Key edit_angle(Position at, double& value, int width, int decimals, Attr attr, Sign sign);
Key edit_bearing(Position at, double& value, int width, int decimals, Attr attr);
Key edit_angle999(Position at, double& value, int width, int decimals, Attr attr);

}  // namespace kro
