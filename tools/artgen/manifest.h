#pragma once
// pictures.json: every generated picture with its size and 9-slice border, and the board mapping.

#include <string>

#include "picture.h"

namespace ts::artgen {

/// Writes the manifest; returns false if the file cannot be written.
bool writeManifest(const PictureList& pictures, const std::string& path);

}  // namespace ts::artgen
