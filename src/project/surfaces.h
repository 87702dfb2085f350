// Two surfaces and a store that holds one: setting up the pair, and switching between them.
#pragma once

#include <string>

#include "project/command_line.h"
#include "services/settings.h"
#include "tin/triangle.h"

namespace kro {

// Reads the general settings and both surfaces' headers, and shows the two-surface panel.
void init_dtm_pair(const Comparison& comparison, GeneralSettings& settings);

// Makes it the open surface; false when its files do not open. Unless forced, asking for the
// surface that is open already changes nothing.
enum class Reopen { if_different, always };
bool open_surface(const std::string& name, Reopen reopen = Reopen::always);

// Reads the open files' header, sets up the store and returns the first triangle.
TRIANGLE* load_surface();

bool surface_exists(const std::string& name);

// The same as open_surface, but a surface that is missing is fatal.
void require_open(const std::string& name, Reopen reopen = Reopen::always);

// Fatal for the first of the two that does not exist.
void require_surfaces(const Comparison& comparison);

// Releases the store and closes the files.
void close_surface();

}  // namespace kro
