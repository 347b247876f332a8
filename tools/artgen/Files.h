#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file);
void writeFile(const fs::path& file, std::string_view content);
/// The files in and below a folder, sorted; only those with the extension, when one is given.
std::vector<fs::path> filesIn(const fs::path& folder, std::string_view extension = {});
std::vector<std::string> split(std::string_view text, std::string_view separator);

}  // namespace artgen
