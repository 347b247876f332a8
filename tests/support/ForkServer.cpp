#include "support/ForkServer.h"

#include <fmt/format.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdio>
#include <vector>

#include "base/Kept.h"
#include "base/Singleton.h"
#include "platform/window/Bands.h"
#include "support/ChildAllocations.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define EMBERSONG_LEAK_CHECK 1
#endif
#endif

namespace {

/// A failure as it crosses a pipe.
struct Finding {
    int type = testing::TestPartResult::kNonFatalFailure;
    int line = -1;
    std::string file;
    std::string message;
};

std::string encode(const std::vector<Finding>& findings) {
    std::string bytes;
    for (const Finding& each : findings) {
        bytes += fmt::format("{} {} {} {}\n", each.type, each.line, each.file.size(), each.message.size());
        bytes += each.file + each.message;
    }
    return bytes;
}

std::vector<Finding> decode(std::string_view bytes) {
    std::vector<Finding> findings;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        if (end == bytes.npos) break;
        Finding each;
        size_t fileSize = 0;
        size_t messageSize = 0;
        if (std::sscanf(std::string(bytes.substr(0, end)).c_str(), "%d %d %zu %zu", &each.type, &each.line, &fileSize,
                        &messageSize) != 4 ||
            bytes.size() - end - 1 < fileSize + messageSize) {
            findings.push_back({.message = "a garbled report came back: " + std::string(bytes)});
            break;
        }
        bytes.remove_prefix(end + 1);
        each.file = bytes.substr(0, fileSize);
        each.message = bytes.substr(fileSize, messageSize);
        bytes.remove_prefix(fileSize + messageSize);
        findings.push_back(std::move(each));
    }
    return findings;
}

std::vector<Finding> findingsOf(const testing::TestPartResultArray& results) {
    std::vector<Finding> findings;
    for (int i = 0; i < results.size(); ++i) {
        const testing::TestPartResult& result = results.GetTestPartResult(i);
        if (!result.failed()) continue;
        findings.push_back({.type = result.type(),
                            .line = result.line_number(),
                            .file = result.file_name() ? result.file_name() : "",
                            .message = result.message()});
    }
    return findings;
}

/// Where the server and its children collect their failures: every failure from the start on, the children's too.
testing::TestPartResultArray& collected() {
    static testing::TestPartResultArray failures;
    static const testing::ScopedFakeTestPartResultReporter collecting(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
    return failures;
}

/// How many of their parent's blocks the server's children free as they tour and are torn down, as the first child
/// that left none of its own blocks and no leak showed: in memory that the server shares with its children, made in
/// the server. 0 until then.
size_t* parentsBlocksFreed = nullptr;

void shareParentsBlocksFreed() {
    void* shared = ::mmap(nullptr, sizeof(size_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared != MAP_FAILED) parentsBlocksFreed = static_cast<size_t*>(shared);
}

/// A child's leak is a block that it made and did not free, or one of its parent's that it neither freed nor left
/// where its parent kept it. With nothing of the first kind, and as many of the second freed as by a child that
/// leaked nothing, there is none, and the check (a scan of the whole program's data, about a quarter of a second
/// whatever the child did) is left out.
void checkForLeaks([[maybe_unused]] const std::string& name) {
    const childAllocations::Count count = childAllocations::count();
    const bool countable = !count.overflowed && count.blocks == 0 && parentsBlocksFreed;
    if (countable && *parentsBlocksFreed == count.parentsFreed) return;
#ifdef EMBERSONG_LEAK_CHECK
    if (__lsan_do_recoverable_leak_check() != 0) {
        ADD_FAILURE() << "LeakSanitizer found memory leaked while " << name << " ran: its report is above";
        return;
    }
#endif
    if (countable && *parentsBlocksFreed == 0) *parentsBlocksFreed = count.parentsFreed;
}

}  // namespace

ForkServer::ForkServer(std::function<void()> start, std::function<void(const std::string& name)> work,
                       std::function<void()> end)
    : forks_(
          [start = std::move(start)] {
              testing::TestPartResultArray& failures = collected();
              try {
                  start();
              } catch (const std::exception& error) {
                  ADD_FAILURE() << "the start that the tours share failed: " << error.what();
              }
              shareParentsBlocksFreed();
              return encode(findingsOf(failures));
          },
          [work = std::move(work), end = std::move(end)](const std::string& name) {
              childAllocations::start();
              // What the client keeps for the next run stays as the server had it; what the child adds goes with it.
              kept::mark();
              try {
                  work(name);
              } catch (const std::exception& error) {
                  ADD_FAILURE() << "C++ exception with description \"" << error.what() << "\" thrown in the test body.";
              }
              // As at the end of every test: the client torn down, with what it keeps for the next run and what the
              // start made, then what is no longer reachable is a leak. The kept values that the server made are
              // left to the child's exit, which frees them anyway.
              if (end) end();
              Singletons::destroyAll();
              kept::forgetSinceMark();
              // What the drawing threads keep for themselves is theirs, not a leak: ended, they free it, so that the
              // check need not find it through each thread's own memory, where under load it did not always.
              bands::stopThreads();
              checkForLeaks(name);
              return encode(findingsOf(collected()));
          }) {}

void ForkServer::run(const std::string& name, double seconds) {
    const gallery::Forks::Told told = forks_.run(name, seconds);
    std::vector<Finding> findings = decode(told.report);
    if (!told.fault.empty()) findings.push_back({.message = told.fault + ": its report, if any, is above"});
    // As the child reported them, with no word added.
    for (const Finding& each : findings) {
        testing::internal::AssertHelper(static_cast<testing::TestPartResult::Type>(each.type),
                                        each.file.empty() ? nullptr : each.file.c_str(), each.line,
                                        each.message.c_str()) = testing::Message();
    }
}
