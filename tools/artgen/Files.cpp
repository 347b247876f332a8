/*
 * Reads and writes whole files as bytes, lists folders and splits text; a read or write that fails
 * throws, so callers have no result to check.
 */
#include "artgen/Files.h"

#include <algorithm>
#include <fstream>

namespace artgen {

std::string readFile(const fs::path& file) {
    std::string content(fs::file_size(file), '\0');
    std::ifstream stream(file, std::ios::binary);
    if (!stream.read(content.data(), std::ssize(content))) throw std::runtime_error("cannot read " + file.string());
    return content;
}

void writeFile(const fs::path& file, std::string_view content) {
    fs::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary);
    // The flush sends the buffered bytes out while a failure can still be seen; the destructor
    // would swallow it.
    if (!(stream << content << std::flush)) throw std::runtime_error("cannot write " + file.string());
}

std::vector<fs::path> filesIn(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension)) {
            files.push_back(entry.path());
        }
    }
    // Directories are walked in no fixed order; sorting gives the same list on each run.
    std::ranges::sort(files);
    return files;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    for (size_t end; (end = text.find(separator)) != std::string_view::npos;
         text.remove_prefix(end + separator.size())) {
        pieces.emplace_back(text.substr(0, end));
    }
    // What follows the last separator is a piece even when empty: "a,,b" gives three pieces, and
    // an empty text gives one.
    pieces.emplace_back(text);
    return pieces;
}

}  // namespace artgen
