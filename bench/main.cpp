#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "TargetTable.h"
#include "base/Singleton.h"

// Each benchmark runs in a process of its own, which this program starts for it, so that no figure depends on what
// ran before it in the same process (the memory, caches and singletons that an earlier benchmark left). What each
// run holds against its targets comes back in the file that `BENCH_ROWS` names, and this process prints the one
// table of them all. `BENCH_ONE_PROCESS=1` runs them all in this process, one after another, as before.

namespace {

namespace fs = std::filesystem;

constexpr const char* ROWS_VARIABLE = "BENCH_ROWS";
/// Set for every run but the first, whose column headings and description of the machine stand for them all.
constexpr const char* NO_HEADER_VARIABLE = "BENCH_NO_HEADER";
/// The widest name of the benchmarks that the runs show, so that their columns line up.
constexpr const char* WIDTH_VARIABLE = "BENCH_NAME_WIDTH";

/// The exit status of this program run with `arguments`, its output going to `output` if given.
int runItself(const std::vector<std::string>& arguments, const std::vector<std::string>& variables,
              const fs::path& output = {}) {
    std::vector<std::string> words{fs::read_symlink("/proc/self/exe")};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv, envp;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment(variables);
    for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t redirect;
    posix_spawn_file_actions_init(&redirect);
    if (!output.empty())
        posix_spawn_file_actions_addopen(&redirect, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    const int error = ::posix_spawn(&child, argv[0], &redirect, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&redirect);
    if (error != 0) return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// The names of the benchmarks that `filter` takes, in the order they run.
std::vector<std::string> benchmarksNamed(const std::vector<std::string>& arguments, const fs::path& folder) {
    const fs::path listed = folder / "names";
    std::vector<std::string> listing(arguments);
    listing.push_back("--benchmark_list_tests=true");
    if (runItself(listing, {fmt::format("{}=list", ROWS_VARIABLE)}, listed) != 0) return {};
    std::vector<std::string> names;
    std::ifstream in(listed);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.push_back(line);
    return names;
}

/// Every benchmark that the command line names, each run alone, and then their table.
int runEachAlone(std::vector<std::string> arguments) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("embersong-bench-rows-{}", ::getpid());
    fs::create_directories(folder);
    std::erase_if(arguments, [](const std::string& argument) { return argument.starts_with("--benchmark_filter"); });
    const std::string filter = benchmark::GetBenchmarkFilter();
    std::vector<std::string> listing(arguments);
    listing.push_back("--benchmark_filter=" + filter);
    const std::vector<std::string> names = benchmarksNamed(listing, folder);
    size_t width = 0;
    for (const std::string& name : names) width = std::max(width, name.size());

    TargetTable report;
    int failed = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const fs::path rows = folder / "rows";
        fs::remove(rows);
        std::vector<std::string> alone(arguments);
        // Names hold letters, digits, "_", "/" and ":", none of which a filter reads as more than itself.
        alone.push_back(fmt::format("--benchmark_filter=^{}$", names[i]));
        std::vector<std::string> variables{fmt::format("{}={}", ROWS_VARIABLE, rows.native()),
                                           fmt::format("BENCH_BARE={}", (folder / "bare").native()),
                                           fmt::format("{}={}", WIDTH_VARIABLE, width)};
        if (i > 0) variables.push_back(fmt::format("{}=1", NO_HEADER_VARIABLE));
        std::fflush(stdout);
        if (const int status = runItself(alone, variables); status != 0) {
            fmt::print(stderr, "{} ended with status {}\n", names[i], status);
            ++failed;
        }
        std::ifstream in(rows);
        report.read(in);
    }
    fs::remove_all(folder);
    fmt::print("{}", report.table());
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const char* rows = std::getenv(ROWS_VARIABLE);
    const auto given = [&](std::string_view option) {
        return std::ranges::any_of(arguments, [&](const std::string& argument) {
            return argument.starts_with(option) && !argument.ends_with("=false");
        });
    };
    const bool listing = given("--benchmark_list_tests");
    // A file of results (`--benchmark_out`) holds one process's runs: each run alone would write over the one before.
    if (!rows && !listing && !given("--benchmark_out=") && !std::getenv("BENCH_ONE_PROCESS"))
        return runEachAlone(arguments);

    const char* width = std::getenv(WIDTH_VARIABLE);
    const TargetTable report = runBenchmarksHere(width ? std::stoul(width) : 0, !std::getenv(NO_HEADER_VARIABLE));
    if (rows && !listing) {
        std::ofstream out(rows);
        report.write(out);
    } else if (!listing) {
        fmt::print("{}", report.table());
    }
    Singletons::destroyAll();
}
