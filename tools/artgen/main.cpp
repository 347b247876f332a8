/*
 * Reads the command line, loads the tables and recipes into one Cookbook, and then either saves a
 * contact sheet or brings the drawn art up to date. In the second case maps, pictures and skins
 * add their jobs to one list, which runJobs works through with a cache folder and a hash of the
 * generator's sources. The data paths are relative, so the working folder matters.
 */
#include <fmt/format.h>

#include <cstdlib>

#include "artgen/ContactSheet.h"
#include "artgen/Pictures.h"
#include "artgen/Skins.h"
#include "artgen/canvas/Dice.h"
#include "artgen/maps/Maps.h"

namespace {

using namespace artgen;

constexpr const char* USAGE = R"(Draws the stand-in art. Run it from the source folder.
  artgen                         bring build/art up to date with data/ and the features' art.json
  artgen --sheet FILE PREFIX     put pictures and skins whose names begin with PREFIX on one sheet
)";

fs::path cacheFolder() {
    // An empty variable counts as unset; it would otherwise give a path relative to the working
    // folder.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache) return fs::path(cache) / "embersong/art";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache/embersong/art";
    return "build/art-cache";
}

/// Of the sources, not of the program, which differs between presets and checkouts that draw the same pictures.
uint64_t generatorHash() {
    uint64_t hash = 0;
    const auto built = fs::last_write_time("/proc/self/exe");
    for (const auto& file : filesIn("tools/artgen")) {
        // The running hash goes into the next call, so the result covers the files together.
        hash = hashOf(readFile(file), hash);
        // A program older than its sources must not fill the shared cache in their name.
        if (fs::last_write_time(file) > built) hash += built.time_since_epoch().count();
    }
    return hash;
}

/// The shared recipes of data/art/, and the art.json of each feature folder.
std::vector<fs::path> recipeFiles() {
    std::vector<fs::path> recipes = filesIn("data/art", ".json");
    for (auto& file : filesIn("src/features", ".json")) {
        if (file.filename() == "art.json") recipes.push_back(std::move(file));
    }
    return recipes;
}

int run(const std::vector<std::string>& arguments) {
    const bool wantsSheet = arguments.size() == 3 && arguments[0] == "--sheet";
    // Testing for data/art here stops a run from the wrong folder before it loads or draws
    // anything.
    if ((!wantsSheet && !arguments.empty()) || !fs::is_directory("data/art")) {
        fmt::print(stderr, USAGE);
        return EXIT_FAILURE;
    }
    Tables tables("data/tables");
    const Cookbook book = Cookbook::read(recipeFiles(), tables);
    if (wantsSheet) {
        contactSheet(book, arguments[2]).save(arguments[1]);
        return EXIT_SUCCESS;
    }
    std::vector<Job> jobs;
    addMapJobs("data/maps", jobs);
    addPictureJobs(book, jobs);
    addSkinJobs(book, jobs);
    const int drawn = runJobs(jobs, {.output = "build/art", .cache = cacheFolder()}, generatorHash());
    if (drawn > 0) fmt::print("artgen: drew {} of {}\n", drawn, jobs.size());
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // Leaves out the program's name. A char** does not convert to a string, so the braces pick
        // the vector's range constructor.
        return run({argv + 1, argv + argc});
    } catch (const std::exception& error) {
        fmt::print(stderr, "artgen: error: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
