#pragma once
// Where a text stands in the program's sources, for tests of a recorded source position that must
// not restate the number: the sources are read through Wine's Z: drive. The test program defines
// CORVANE_SOURCE_DIR, the source folder's Unix path.

#include "support/wine_paths.h"

#include <filesystem>
#include <fstream>
#include <string>

// The 1-based number of the first line of `relativePath` (below the source folder, with '/') that
// contains `text`; 0 when none does or the file cannot be read.
inline int LineContaining(const std::string& relativePath, const std::string& text) {
    const std::string unixPath = std::string(CORVANE_SOURCE_DIR) + "/" + relativePath;
    std::ifstream file{std::filesystem::path(OnDriveZ(unixPath.c_str()))};
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.find(text) != std::string::npos) return number;
    }
    return 0;
}
