/*
 * Photographs the gallery's panels into PNG files and prints what is wrong with each; the exit
 * code is 0 when no panel has a finding. run lists the samples, keeps those asked for and hands
 * them one by one to photograph. A sample with a shared arrival goes through SharedArrivals, the
 * others get a FreshClient of their own, and both ways end in takePictures. A client must exist,
 * be given the options and then boot, in this order, before a tour is made.
 */
#include <CLI/CLI.hpp>

#include <map>

#include "app/Client.h"
#include "base/Failure.h"
#include "base/Log.h"
#include "base/Text.h"
#include "engine/Stage.h"
#include "gallery/Forks.h"
#include "gallery/FreshClient.h"
#include "gallery/Tour.h"
#include "platform/LaunchOptions.h"

namespace {

namespace fs = std::filesystem;

/// How long one panel's pictures may take before it counts as hung.
constexpr double TOUR_SECONDS = 600;

struct Options {
    fs::path folder;
    std::vector<std::string> names;
    std::vector<int> size{1280, 720};
    std::optional<int> level;
    bool verbose = false;
};

/// A fresh client, not yet booted, for the options.
void prepareClient(const Options& options) {
    if (options.verbose) {
        Log::redirect(nullptr);
        Log::open();
    }
    Stage::getInstance().setPixelSize(options.size[0], options.size[1]);
}

/// Writes the pictures of the tour that `makeTour` gives, and answers what is wrong with its sample.
template <class MakeTour>
std::vector<std::string> takePictures(const gallery::Sample& sample, const Options& options, MakeTour makeTour) {
    std::vector<std::string> findings;
    // Declared after findings and so destroyed before it: the handler connected under this owner
    // writes to that vector by reference.
    Owner listener;
    Failures::getInstance().reported.connect(
        listener, [&](const Failure& failure) { findings.push_back(sample.name + ": " + failure.text); });
    guarded("the tour", [&] {
        gallery::Tour tour = makeTour();
        tour.onPage = [&](const std::string& page, const Image& shot) {
            const fs::path file = options.folder / (page + ".png");
            shot.savePng(file);
            fmt::print("{}\n", file.native());
        };
        // What was reported while the tour ran is already in the list; what the tour returns goes
        // behind it.
        std::ranges::move(tour.run(), std::back_inserter(findings));
    });
    return findings;
}

/// The samples that share an arrival are photographed each in a child of a process that arrived once
/// (`gallery::Forks`), from the very state in which an arrival of its own would have left it.
class SharedArrivals {
public:
    explicit SharedArrivals(const Options& options) : options_(options) {}

    std::vector<std::string> photograph(const gallery::Sample& sample) {
        // The report is one text with a finding on each line, as the second callback of forksFor
        // joined it. An empty line is dropped, for it would count against the sample.
        const gallery::Forks::Told told = forksFor(gallery::Tour::sharedArrival(sample)).run(sample.name, TOUR_SECONDS);
        std::vector<std::string> findings = text::split(told.report, "\n");
        std::erase(findings, "");
        if (!told.fault.empty()) findings.push_back(sample.name + ": " + told.fault);
        return findings;
    }

private:
    gallery::Forks& forksFor(gallery::Tour::Shared point) {
        // A point asked for the first time gets an empty slot in the map, filled below; later
        // samples of that point reuse its forks.
        std::unique_ptr<gallery::Forks>& forks = forks_[point];
        if (forks) return *forks;
        forks = std::make_unique<gallery::Forks>(
            [this, point] {
                // Kept until the process ends; the folder is the one that the forks made for it.
                static std::optional<gallery::FreshClient> client;
                client.emplace(LaunchOptions::getInstance().dataFolder);
                prepareClient(options_);
                guarded("the arrival", [&] {
                    Client::getInstance().boot();
                    // Static, since arrived_ points to it after this callback has returned, and
                    // built after the boot.
                    static gallery::LocalWorld world;
                    arrived_ = &world;
                    gallery::Tour::arriveAt(world, point);
                });
                return arrived_ ? std::string() : "the arrival that the panels share failed";
            },
            [this](const std::string& name) {
                const gallery::Sample sample = gallery::samplesNamed({name}).front();
                return text::join(takePictures(sample, options_, [&] { return gallery::Tour(sample, *arrived_); }),
                                  "\n");
            });
        return *forks;
    }

    // Held by reference, and the callbacks reach it through this: the options and this object must
    // outlive the forks.
    const Options& options_;
    std::map<gallery::Tour::Shared, std::unique_ptr<gallery::Forks>> forks_;
    // Null until the first callback of forksFor has built its world.
    gallery::LocalWorld* arrived_ = nullptr;
};

/// Writes the sample's pictures and prints what is wrong with it. True when nothing is.
bool photograph(gallery::Sample sample, const Options& options, SharedArrivals& shared) {
    if (options.level) sample.role.level = options.level;
    std::vector<std::string> findings;
    if (gallery::Tour::sharedArrival(sample) != gallery::Tour::Shared::None) {
        findings = shared.photograph(sample);
    } else {
        const gallery::FreshClient client;
        prepareClient(options);
        // The boot belongs inside this callback: takePictures calls it once it listens for
        // failures, so one reported during the boot is a finding too.
        findings = takePictures(sample, options, [&] {
            Client::getInstance().boot();
            return gallery::Tour(sample);
        });
    }
    // The set sorts the findings and drops repeats: a failure met on three pages is printed once.
    for (const std::string& finding : std::set(findings.begin(), findings.end())) fmt::print("  ! {}\n", finding);
    return findings.empty();
}

int run(const Options& options) {
    std::vector<gallery::Sample> samples;
    {
        const gallery::FreshClient client;
        samples = gallery::listSamples();
    }
    std::erase_if(samples, [&](const gallery::Sample& sample) {
        // A name is a prefix: DropDownMenu also keeps DropDownMenu.styles.
        const auto asksForIt = [&](const std::string& name) { return sample.name.starts_with(name); };
        return !options.names.empty() && std::ranges::none_of(options.names, asksForIt);
    });
    if (samples.empty()) throw std::runtime_error("no panel has such a name");

    fs::create_directories(options.folder);
    SharedArrivals shared(options);
    bool sound = true;
    // The operator does not short-circuit, so a panel with findings doesn't keep the later ones
    // from being photographed.
    for (const gallery::Sample& sample : samples) sound &= photograph(sample, options, shared);
    return sound ? 0 : 1;
}

}  // namespace
int main(int argc, char** argv) {
    Options options;
    CLI::App app("Writes a picture of each panel and each of its tabs, filled by the local server.");
    app.add_option("DIR", options.folder, "Where the pictures go")->required();
    app.add_option("NAME", options.names, "Only the panels whose names begin so");
    // 960x720 gives 960 and 720, each checked against the range. Extra arguments are off so that a
    // panel's name behind the size isn't taken for another number of it.
    app.add_option("--size", options.size, "Of the window, such as 960x720")
        ->delimiter('x')
        ->expected(2)
        ->allow_extra_args(false)
        ->check(CLI::Range(100, 8000));
    app.add_option("--level", options.level, "The role's level")->check(CLI::PositiveNumber);
    app.add_flag("--verbose", options.verbose, "Shows the log");
    // Leaves main on --help or bad arguments. The environment is set next, before any client
    // exists, because SDL reads its drivers from it: the dummy ones need neither screen nor sound
    // device. In CST-8 the POSIX sign is reversed, so local time is eight hours ahead of UTC on
    // every machine.
    CLI11_PARSE(app, argc, argv);

    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("TZ", "CST-8", 1);
    ::tzset();

    // Stays 1 when run throws, as it does when no panel has the name.
    int exitCode = 1;
    try {
        exitCode = run(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "gallery: {}\n", error.what());
    }
    return exitCode;
}
