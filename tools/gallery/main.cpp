#include <CLI/CLI.hpp>

#include "app/Client.h"
#include "base/Failure.h"
#include "base/Log.h"
#include "engine/Stage.h"
#include "gallery/FreshClient.h"
#include "gallery/Tour.h"

namespace {

namespace fs = std::filesystem;

struct Options {
    fs::path folder;
    std::vector<std::string> names;
    std::vector<int> size{1280, 720};
    std::optional<int> level;
    bool verbose = false;
};

/// Writes the sample's pictures and prints what is wrong with it. True when nothing is.
bool photograph(gallery::Sample sample, const Options& options) {
    const gallery::FreshClient client;
    if (options.verbose) {
        Log::redirect(nullptr);
        Log::open();
    }
    Stage::getInstance().setPixelSize(options.size[0], options.size[1]);
    if (options.level) sample.role.level = options.level;

    std::vector<std::string> findings;
    Owner listener;
    Failures::getInstance().reported.connect(
        listener, [&](const Failure& failure) { findings.push_back(sample.name + ": " + failure.text); });
    guarded("the tour", [&] {
        Client::getInstance().boot();
        gallery::Tour tour(sample);
        tour.onPage = [&](const std::string& page) {
            const fs::path file = options.folder / (page + ".png");
            Stage::getInstance().saveScreenshot(file);
            fmt::print("{}\n", file.native());
        };
        std::ranges::move(tour.run(), std::back_inserter(findings));
    });
    for (const std::string& finding : std::set(findings.begin(), findings.end())) fmt::print("  ! {}\n", finding);
    return findings.empty();
}

int run(const Options& options) {
    const gallery::FreshClient client;
    std::vector<gallery::Sample> samples = gallery::listSamples();
    std::erase_if(samples, [&](const gallery::Sample& sample) {
        const auto asksForIt = [&](const std::string& name) { return sample.name.starts_with(name); };
        return !options.names.empty() && std::ranges::none_of(options.names, asksForIt);
    });
    if (samples.empty()) throw std::runtime_error("no panel has such a name");

    fs::create_directories(options.folder);
    bool sound = true;
    for (const gallery::Sample& sample : samples) sound &= photograph(sample, options);
    return sound ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app("Writes a picture of each panel and each of its tabs, filled by the local server.");
    app.add_option("DIR", options.folder, "Where the pictures go")->required();
    app.add_option("NAME", options.names, "Only the panels whose names begin so");
    app.add_option("--size", options.size, "Of the window, such as 960x720")
        ->delimiter('x')
        ->expected(2)
        ->allow_extra_args(false)
        ->check(CLI::Range(100, 8000));
    app.add_option("--level", options.level, "The role's level")->check(CLI::PositiveNumber);
    app.add_flag("--verbose", options.verbose, "Shows the log");
    CLI11_PARSE(app, argc, argv);

    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("TZ", "CST-8", 1);
    ::tzset();

    int exitCode = 1;
    try {
        exitCode = run(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "gallery: {}\n", error.what());
    }
    return exitCode;
}
