/*
 * Each job gets a key, a hash of the generator, its name and its inputs, which names its folder in
 * the cache and its entry in the manifest. Under a lock on the output folder, runJobs drops the
 * manifest's stale entries, then threads draw what the cache lacks and link the results into the
 * output. The manifest is written after the threads have ended, so the next run knows which files
 * belong to which job.
 */
#include "artgen/Jobs.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "artgen/canvas/Dice.h"

namespace artgen {
namespace {

constexpr auto CACHE_LIFETIME = std::chrono::days(14);
constexpr unsigned MAX_THREADS = 4;
constexpr const char* MANIFEST = ".manifest";

/// The files in the output folder, by the key of the job that made them.
using Manifest = std::map<std::string, std::vector<std::string>>;

/// Two presets of one checkout share the output folder and may be built at once.
class FolderLock {
public:
    // Waits until any other holder lets go; closing the descriptor releases the lock. The folder
    // must exist by now, as open does not make it.
    explicit FolderLock(const fs::path& folder) : descriptor_(open(folder.c_str(), O_RDONLY)) {
        flock(descriptor_, LOCK_EX);
    }
    FolderLock(const FolderLock&) = delete;
    ~FolderLock() { close(descriptor_); }

private:
    int descriptor_;
};

Manifest readManifest(const fs::path& output) {
    Manifest manifest;
    if (!fs::exists(output / MANIFEST)) return manifest;
    for (const auto& line : split(readFile(output / MANIFEST), "\n")) {
        // Skips the empty piece after the last newline.
        if (const auto fields = split(line, "\t"); fields.size() == 2) manifest[fields[0]].push_back(fields[1]);
    }
    return manifest;
}

void writeManifest(const fs::path& output, const Manifest& manifest) {
    std::string text;
    for (const auto& [key, files] : manifest) {
        for (const auto& file : files) text += key + '\t' + file + '\n';
    }
    writeFile(output / MANIFEST, text);
}

/// Forgets the jobs that are no longer wanted or have lost a file, and deletes what is left of them.
void dropStale(Manifest& manifest, const fs::path& output, const std::map<std::string, const Job*>& wanted) {
    // Must run before anything is installed: a changed job has a new key but often the same file
    // names, so deleting its old files later would take the new ones. A job that lost one file
    // loses its entry, and so is due again.
    std::erase_if(manifest, [&](const auto& entry) {
        const auto& [key, files] = entry;
        const auto present = [&](const std::string& file) { return fs::exists(output / file); };
        if (wanted.contains(key) && std::ranges::all_of(files, present)) return false;
        for (const auto& file : files) fs::remove(output / file);
        return true;
    });
}

/// An entry appears whole or not at all, so other checkouts can share the cache without a lock.
void drawIntoCache(const Job& job, const fs::path& entry) {
    // The process id keeps two processes that draw the same key out of each other's draft.
    const fs::path draft = fmt::format("{}.{}", entry.string(), getpid());
    fs::create_directories(draft);
    job.run(draft);
    std::error_code lostTheRace;
    fs::rename(draft, entry, lostTheRace);
    if (lostTheRace) fs::remove_all(draft);
}

std::vector<std::string> install(const fs::path& entry, const fs::path& output) {
    std::vector<std::string> names;
    // pruneCache goes by this time, so an entry's 14 days count from its last installation.
    fs::last_write_time(entry, fs::file_time_type::clock::now());
    for (const auto& file : filesIn(entry)) {
        const fs::path target = output / names.emplace_back(file.lexically_relative(entry));
        fs::create_directories(target.parent_path());
        // Neither the link nor the copy replaces a file that exists.
        fs::remove(target);
        std::error_code otherDevice;
        fs::create_hard_link(file, target, otherDevice);
        if (otherDevice) fs::copy_file(file, target);
    }
    return names;
}

void pruneCache(const fs::path& cache) {
    const auto limit = fs::file_time_type::clock::now() - CACHE_LIFETIME;
    for (const auto& entry : fs::directory_iterator(cache)) {
        std::error_code gone;
        // Another process may have removed the entry; the time read is then the earliest there is,
        // hence the test of the error.
        if (entry.last_write_time(gone) < limit && !gone) fs::remove_all(entry, gone);
    }
}

void inParallel(size_t count, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next = 0;
    // The number of cores is 0 when it is unknown. The threads join as the vector is destroyed, so
    // the function returns after the work is done.
    std::vector<std::jthread> threads(std::clamp(std::thread::hardware_concurrency(), 1U, MAX_THREADS));
    for (auto& thread : threads) {
        thread = std::jthread([&] {
            for (size_t index; (index = next++) < count;) work(index);
        });
    }
}

}  // namespace

int runJobs(const std::vector<Job>& jobs, const JobFolders& folders, uint64_t generatorHash) {
    fs::create_directories(folders.output);
    fs::create_directories(folders.cache);
    const FolderLock lock(folders.output);

    std::map<std::string, const Job*> wanted;
    for (const Job& job : jobs) {
        wanted[fmt::format("{:016x}", hashOf(job.inputs, hashOf(job.name, generatorHash)))] = &job;
    }
    Manifest manifest = readManifest(folders.output);
    dropStale(manifest, folders.output, wanted);
    std::vector<std::string> due;
    for (const auto& [key, job] : wanted) {
        if (!manifest.contains(key)) due.push_back(key);
    }

    std::atomic<int> drawn = 0;
    std::string failures;
    std::mutex mutex;
    inParallel(due.size(), [&](size_t index) {
        const Job& job = *wanted.at(due[index]);
        const fs::path entry = folders.cache / due[index];
        try {
            if (!fs::exists(entry)) {
                drawIntoCache(job, entry);
                ++drawn;
            }
            const std::lock_guard guard(mutex);
            // The right side runs first, so an install that throws leaves no entry and the job is
            // due again next time.
            manifest[due[index]] = install(entry, folders.output);
        } catch (const std::exception& error) {
            const std::lock_guard guard(mutex);
            failures += fmt::format("{}{}: {}", failures.empty() ? "" : "\n", job.name, error.what());
        }
    });
    // Written even after failures, so that the files of the jobs that succeeded are on record.
    writeManifest(folders.output, manifest);
    if (drawn > 0) pruneCache(folders.cache);
    if (!failures.empty()) throw std::runtime_error(failures);
    return drawn;
}

}  // namespace artgen
