#pragma once

#include <functional>

#include "artgen/Files.h"

namespace artgen {

/// Something that is drawn as a whole: an atlas, a loose picture, a skin, a map.
struct Job {
    std::string name;
    /// All that the outcome depends on, besides the generator itself.
    std::string inputs;
    /// Writes the job's files below the given folder. Runs on any thread.
    std::function<void(const fs::path&)> run;
};

struct JobFolders {
    fs::path output;
    fs::path cache;
};

/// Brings the output folder up to date with the jobs, drawing only what the cache lacks and removing the files of
/// jobs that are gone. Returns how many jobs were drawn; throws, after doing the others, when any of them failed.
int runJobs(const std::vector<Job>& jobs, const JobFolders& folders, uint64_t generatorHash);

}  // namespace artgen
