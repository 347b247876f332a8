/*
 * Turns each CSV table under the data folder into a C++ header in one flat folder, then deletes
 * headers whose table is gone. A faulty table is reported and skipped, so one run shows the errors
 * of them all, and the exit code becomes 1.
 */
#include <fmt/format.h>

#include <filesystem>
#include <set>

#include "GeneratedFiles.h"
#include "config/TableError.h"
#include "tablegen/RowView.h"

namespace {

namespace fs = std::filesystem;

/// Returns false when a table was at fault.
bool generateAll(const fs::path& dataFolder, const fs::path& headerFolder) {
    fs::create_directories(headerFolder);
    std::set<fs::path> headers;
    bool sound = true;
    for (const fs::path& file : fs::recursive_directory_iterator(dataFolder / "tables")) {
        if (file.extension() != ".csv") continue;
        try {
            const std::string name = file.stem().string();
            const fs::path header = headerFolder / (name + ".h");
            // Subfolders are flattened, so a/unit.csv and b/unit.csv would both write unit.h. The
            // name is recorded before generation, so a table that fails below keeps its earlier
            // header through the cleanup.
            if (!headers.insert(header).second) throw config::TableError("another area has a table of this name");
            // Keeps the leading folder and uses forward slashes on every platform, as in
            // tables/a/unit.csv.
            const auto path = file.lexically_relative(dataFolder).generic_string();
            generated::writeIfChanged<config::TableError>(
                header, tablegen::generateHeader(name, path, generated::contentOf(file)));
        } catch (const config::TableError& error) {
            fmt::print(stderr, "{}: error: {}\n", file.string(), error.what());
            sound = false;
        }
    }
    for (const fs::path& header : fs::directory_iterator(headerFolder)) {
        if (header.extension() == ".h" && !headers.contains(header)) fs::remove(header);
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fmt::print(stderr, "usage: tablegen DATA_FOLDER HEADER_FOLDER\n");
        return 2;
    }
    return generateAll(argv[1], argv[2]) ? 0 : 1;
}
