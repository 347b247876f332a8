// The threads that decode pictures: their cores and priority beside the frame, and the lanes that a shown frame waits
// for before what is asked for ahead.

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <SDL_image.h>

#include "base/BehindTheFrame.h"
#include "base/Clock.h"
#include "base/Containers.h"
#include "base/Inbox.h"
#include "engine/BlurredBackdrop.h"
#include "engine/DecodingAhead.h"
#include "engine/DrawingFixture.h"
#include "engine/HeldFiles.h"
#include "engine/IdleWork.h"
#include "engine/files/BackgroundDecoder.h"

namespace {

/// The process's threads but the calling one, each with its priority from the system's account of it.
std::vector<std::pair<pid_t, int>> theOtherThreads() {
    std::vector<std::pair<pid_t, int>> threads;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == std::to_string(::gettid())) continue;
        std::string line;
        try {
            std::ifstream stat(task.path() / "stat");
            line.assign(std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>());
        } catch (const std::ios_base::failure&) {
            continue;  // the thread ended while its account was read
        }
        if (line.find(')') == std::string::npos) continue;  // ended meanwhile
        // After the name in parentheses: the state, then fifteen fields, then the niceness.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        for (int i = 0; i < 17; ++i) fields >> field;
        if (!field.empty()) threads.emplace_back(std::stoi(task.path().filename().string()), std::stoi(field));
    }
    return threads;
}

std::vector<int> prioritiesOfTheOtherThreads() {
    std::vector<int> priorities;
    for (const auto& [thread, priority] : theOtherThreads()) priorities.push_back(priority);
    return priorities;
}

cpu_set_t coresOf(pid_t thread) {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    ::sched_getaffinity(thread, sizeof cores, &cores);
    return cores;
}

void pin(pid_t thread, int core) {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    CPU_SET(core, &cores);
    ::sched_setaffinity(thread, sizeof cores, &cores);
}

}  // namespace

TEST_F(EngineDrawingTest, TheDecodingThreadsGiveTheirCoresToTheFrameAndTheFrameKeepsItsPriority) {
    const int frameBefore = behindTheFrame::priorityOfThisThread();
    Image picture(4, 4);
    picture.savePng(scratchFolder() / "small.png");
    // Each of the decoding threads takes a picture; the last answer comes once all have started.
    constexpr int PICTURES = 8;
    int decoded = 0;
    for (int i = 0; i < PICTURES; ++i) {
        BackgroundDecoder::getInstance().decode((scratchFolder() / "small.png").string(), {},
                                                [&decoded](DecodedPicture, const std::string&) { ++decoded; });
    }
    for (int wait = 0; decoded < PICTURES && wait < 500; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Inbox::drain();
    }
    ASSERT_EQ(decoded, PICTURES);
    EXPECT_GE(std::ranges::count(prioritiesOfTheOtherThreads(), 19), 1) << "the threads that decoded";
    EXPECT_EQ(behindTheFrame::priorityOfThisThread(), frameBefore) << "only the decoding threads are lowered";

    int lowered = -1;
    std::thread([&lowered] {
        behindTheFrame::lowerThisThread();
        lowered = behindTheFrame::priorityOfThisThread();
    }).join();
    EXPECT_EQ(lowered, 19);
    EXPECT_EQ(behindTheFrame::priorityOfThisThread(), frameBefore);
}

// A thread of the lowest priority that holds a lock when it is put off its core gets it back only after every thread
// of the ordinary priority beside it has had its turn: a frame that took the same lock would wait as long. A frame
// that waits for a lock, a condition or a semaphore leaves its core of its own accord, which the system counts
// (`ru_nvcsw`), and the time that it spends so is neither its processor time nor its wait for a core (the thread's
// `schedstat`); one that spins for it stays and burns its own processor time. None of these grows when the scheduler
// merely puts the frame aside for another process, so they hold on a machine loaded past its cores as on an idle one,
// where the frame's wall time does not. So the test counts frames, not seconds: nothing in it waits for a clock.
TEST_F(EngineDrawingTest, AFrameNeverWaitsForADecodingThreadKeptOffItsCore) {
    const cpu_set_t allowed = coresOf(0);
    std::vector<int> cores;
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        if (CPU_ISSET(core, &allowed)) cores.push_back(core);
    }
    if (cores.size() < 2) GTEST_SKIP() << "needs two cores";
    Image picture(4, 4);
    picture.savePng(scratchFolder() / "small.png");
    const std::string file = (scratchFolder() / "small.png").string();
    BackgroundDecoder::getInstance();

    /// What the calling thread has done so far: its waits of its own accord, and in milliseconds its processor time
    /// and its time ready for a core but kept from it by others (the thread's `schedstat`, where the system keeps one).
    struct Account {
        long waits = 0;
        double processorMs = 0, keptFromACoreMs = 0;
    };
    const auto accountSoFar = [] {
        Account account;
        rusage usage{};
        ::getrusage(RUSAGE_THREAD, &usage);
        account.waits = usage.ru_nvcsw;
        timespec time{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        account.processorMs = static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
        std::ifstream schedule("/proc/thread-self/schedstat");
        long long onACore = 0, kept = 0;
        if (schedule >> onACore >> kept) account.keptFromACoreMs = static_cast<double>(kept) / 1e6;
        return account;
    };
    using Clock = std::chrono::steady_clock;
    // A frame: it asks for a picture, hurries it, and takes what came in.
    const auto frame = [&file] {
        auto& decoder = BackgroundDecoder::getInstance();
        decoder.hurry(decoder.decode(file, {}, [](DecodedPicture, const std::string&) {}));
        Inbox::drain();
    };
    // On one core: a thread of the ordinary priority that never sleeps, the decoding threads, and threads of their
    // priority that post to the inbox all the time. A frame would wait only for one of them put aside in the middle
    // of a post, which happens about as often as they are put aside: as often as the decoding threads, who are three.
    constexpr int POSTERS = 3;
    std::atomic<bool> done{false};
    std::atomic<int> lowered{0};
    std::jthread hog([&done, core = cores[1]] {
        pin(::gettid(), core);
        while (!done) {
        }
    });
    std::vector<std::jthread> posters;
    posters.reserve(POSTERS);
    for (int i = 0; i < POSTERS; ++i) {
        posters.emplace_back([&done, &lowered, core = cores[1], sender = Inbox::sender()] {
            pin(::gettid(), core);
            behindTheFrame::lowerThisThread();
            ++lowered;
            while (!done) sender.post([] {});
        });
    }
    // The threads lower themselves when they first run, which on a busy machine may be long after they start: every
    // lowered one is put on the busy core once they all are, and again before each round.
    const auto lowerOnesOnTheBusyCore = [core = cores[1]] {
        for (const auto& [thread, priority] : theOtherThreads()) {
            if (priority == 19) pin(thread, core);
        }
    };
    // Bounded only so that a decoder that never lowers its threads fails rather than hangs.
    const auto startedBy = Clock::now() + std::chrono::minutes(5);
    const auto allLowered = [&] {
        return lowered == POSTERS && !decodingThreads("decode ahead").empty() &&
               !decodingThreads("decode loads").empty();
    };
    while (!allLowered() && Clock::now() < startedBy) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!allLowered()) {
        done = true;
        FAIL() << "the posters and the decoding threads behind the frame never lowered themselves";
    }
    lowerOnesOnTheBusyCore();

    // The frames, on the other core. The first of a new thread fill its caches of the allocator, whose lock the
    // thread that posts takes too under the sanitizers: they are not judged. Then 1,200 frames, however slowly a busy
    // machine lets them come (enough that the few that the allocator holds up are told from the one in a hundred that
    // a lock of ours would). A frame's own work takes at most some 6 ms of processor time under the sanitizers, at a
    // load of 70 as alone.
    constexpr int FRAMES = 1200;
    constexpr double SLOW_FRAME_MS = 20;
    // The frames' waits of their own accord, in all. Without a fault, only the few that the allocator holds up (see
    // below): 4 frames of 1,200 waited 486 ms in all, the longest 300 ms, beside a full test run on eight jobs. The
    // inbox's mutex put back: 0.5 s alone, in 28 to 42 frames, which their count tells; beside busy loops 64 s, in 7
    // frames, the longest 21 s, which only this sum tells. A bound between the two, far from both.
    constexpr double MOST_WAITED_MS = FRAMES * 2.0;
    int framesThatWaited = 0, slowFrames = 0;
    long waits = 0;
    double longest = 0, waitedMs = 0, longestWaitMs = 0, keptFromACoreMs = 0, wallMs = 0;
    std::thread([&] {
        pin(::gettid(), cores[0]);
        for (int i = 0; i < 20; ++i) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Up to three rounds, the last judged: how many frames meet the allocator's waits, or a core that the
        // machine's host takes away for a while, is a matter of chance; a lock of ours holds up every round.
        const auto judged = [&] {
            return framesThatWaited <= FRAMES / 100 && waitedMs <= MOST_WAITED_MS && slowFrames <= FRAMES / 100;
        };
        for (int round = 0; round < 3 && (round == 0 || !judged()); ++round) {
            framesThatWaited = slowFrames = 0;
            waits = 0;
            longest = waitedMs = longestWaitMs = keptFromACoreMs = wallMs = 0;
            lowerOnesOnTheBusyCore();
            for (int each = 0; each < FRAMES; ++each) {
                const Account before = accountSoFar();
                const auto start = Clock::now();
                frame();
                const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                const Account after = accountSoFar();
                const double took = after.processorMs - before.processorMs;
                const double kept = after.keptFromACoreMs - before.keptFromACoreMs;
                const long waited = after.waits - before.waits;
                waits += waited;
                if (waited != 0) ++framesThatWaited;
                if (took >= SLOW_FRAME_MS) ++slowFrames;
                longest = std::max(longest, took);
                // What is left of its wall time once its time on a core and its wait for one are taken out: the
                // time that it spent waiting of its own accord (the accounts' own reading falls in it too).
                const double ownWait = std::max(wall - took - kept, 0.0);
                waitedMs += ownWait;
                longestWaitMs = std::max(longestWaitMs, ownWait);
                keptFromACoreMs += kept;
                wallMs += wall;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }).join();
    done = true;
    for (const auto& [thread, priority] : theOtherThreads()) {
        if (priority == 19) ::sched_setaffinity(thread, sizeof allowed, &allowed);
    }
    const std::string account = fmt::format(
        "; of the frames' {:.0f} ms, {:.0f} waiting of their own accord (the longest wait {:.0f}) and {:.0f} kept from "
        "a core by others",
        wallMs, waitedMs, longestWaitMs, keptFromACoreMs);
    // Memory that the threads that post take and the frame gives back passes now and then under a lock of the
    // sanitizers' allocator or of the system's, which a lowered thread may hold: one or two frames in 1,300 waited for
    // it at a load of 15, up to 6 in 600 at a load of 30 (waits of 1 to 300 ms, as long as for a lock of ours). The
    // inbox's mutex put back kept 28 to 42 of about 1,300 waiting at a load of 15.
    EXPECT_LE(framesThatWaited, FRAMES / 100) << waits << " waits in " << FRAMES << " frames" << account;
    // Beside busy loops a thread kept off its core holds a lock of ours for seconds at a time, and fewer frames meet
    // it: their waits' time tells it where their count does not.
    EXPECT_LE(waitedMs, MOST_WAITED_MS) << framesThatWaited << " frames waited" << account;
    // A lock of ours that spins holds up every frame that meets a thread put aside in the middle of a post (a spin lock
    // in the inbox's place: 11 frames of 600 at 20 ms or more, the longest 728 ms, at a load of 78); what now and then
    // holds up a frame inside the kernel or the machine's host holds up one.
    EXPECT_LE(slowFrames, FRAMES / 100) << "frames of " << SLOW_FRAME_MS << " ms of processor time or more in "
                                        << FRAMES << ", the longest " << longest << " ms" << account;
}

// On a core that a thread of the ordinary priority never leaves, a thread behind the frame gets about 1.5 % of it: a
// picture that a shown frame waits for must not be decoded there, nor wait behind the pictures asked for ahead. The
// pictures asked for ahead are held on named pipes, so that none of them is answered first however long the scheduler
// lets the threads behind the frame run: only a lane that waited behind them, or a hurried picture left with them,
// would answer fewer than two.
TEST_F(EngineDrawingTest, APictureThatAShownFrameWaitsForIsDecodedBeforeThoseAskedForAheadAndAtTheFramesPriority) {
    // Small enough that the sanitizers' allocator hands out its pixels from a thread's own cache: a large block is
    // taken under one lock of the whole process, which a thread behind the frame, kept off its core, may hold.
    constexpr int SIDE = 160;
    Image noise(SIDE, SIDE);
    uint32_t seed = 12345;
    for (uint8_t& byte : noise.bytes) byte = static_cast<uint8_t>((seed = seed * 1664525 + 1013904223) >> 24);
    const std::string file = (scratchFolder() / "noise.png").string();
    noise.savePng(file);
    std::vector<std::unique_ptr<HeldFile>> held;
    held.reserve(6);
    for (int i = 0; i < 6; ++i)
        held.push_back(std::make_unique<HeldFile>(scratchFolder() / fmt::format("held{}.png", i)));
    auto& decoder = BackgroundDecoder::getInstance();
    std::vector<pid_t> now, ahead;
    // Threads just started name and lower themselves one by one as they begin: those not yet named would decode
    // unpinned.
    for (int wait = 0;
         (now.size() < decoder.getThreadsNow() || ahead.size() < decoder.getThreadsAhead()) && wait < 2500; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        now = decodingThreads("decode now"), ahead = decodingThreads("decode ahead");
    }
    ASSERT_FALSE(now.empty());
    ASSERT_FALSE(ahead.empty());
    for (const auto& [thread, priority] : theOtherThreads()) {
        if (contains(now, thread)) EXPECT_EQ(priority, behindTheFrame::priorityOfThisThread());
        if (contains(ahead, thread)) EXPECT_EQ(priority, 19);
    }

    const cpu_set_t allowed = coresOf(0);
    int core = 0;
    while (!CPU_ISSET(core, &allowed)) ++core;
    std::atomic<bool> stop{false};
    std::jthread hog([&stop, core] {
        pin(::gettid(), core);
        while (!stop) {
        }
    });
    for (const pid_t thread : now) pin(thread, core);
    for (const pid_t thread : ahead) pin(thread, core);

    // Pictures asked for ahead, the first of them begun behind the frame and then hurried; then one asked for now.
    std::vector<std::string> answers;
    std::vector<BackgroundDecoder::JobPtr> jobs;
    const auto ask = [&](const std::string& picture, const std::string& name, bool urgent) {
        jobs.push_back(
            decoder.decode(picture, {.urgent = urgent}, [&answers, name](DecodedPicture decoded, const std::string&) {
                answers.push_back(decoded.pixels.width == SIDE ? name : name + " (not decoded)");
            }));
        return jobs.back();
    };
    HeldFile& begunFile = *held.front();
    const auto begun = ask(begunFile.path().string(), "begun ahead, hurried", false);
    for (size_t i = 1; i < held.size(); ++i) ask(held[i]->path().string(), "ahead", false);
    for (int wait = 0; !begunFile.opened() && wait < 5000; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(begun->taken, DecodingJob::BEHIND);
    // The thread behind the frame reads the pipe; the frame's lane finds the picture in its place.
    std::filesystem::copy_file(file, scratchFolder() / "begun.png");
    std::filesystem::rename(scratchFolder() / "begun.png", begunFile.path());
    decoder.hurry(begun);
    ask(file, "now", true);
    const auto start = std::chrono::steady_clock::now();
    while (answers.size() < 2 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Inbox::drain();
    }
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    stop = true;
    for (const pid_t thread : now) ::sched_setaffinity(thread, sizeof allowed, &allowed);
    for (const pid_t thread : ahead) ::sched_setaffinity(thread, sizeof allowed, &allowed);
    for (const auto& job : jobs) BackgroundDecoder::cancel(job);
    // A thread that took a job before it was cancelled may open its pipe only now.
    for (int wait = 0; !decoder.idle() && wait < 5000; ++wait) {
        for (const auto& pipe : held) pipe->letGo();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(decoder.idle());
    std::ranges::sort(answers);
    EXPECT_EQ(answers, (std::vector<std::string>{"begun ahead, hurried", "now"})) << "the first two answers";
    EXPECT_LT(waited, 3.0) << "seconds";
}

// A figure's sheet loaded in the background waits behind what the loads' thread reads first, a large picture that
// takes it far longer than the sheet takes at the frame's priority; hurried, the sheet is decoded there, and the loads'
// thread, when it comes to it, passes it over. The sheet's file is a pipe by then, which a second decoding would open.
TEST_F(EngineDrawingTest, ASheetLoadedInTheBackgroundAndHurriedIsDecodedOnce) {
    stage.openWindow("test");
    auto& decoder = BackgroundDecoder::getInstance();
    const size_t decodingsBefore = decoder.getDecodings();
    constexpr int SIDE = 2048;
    Image noise(SIDE, SIDE);
    uint32_t seed = 12345;
    for (uint8_t& byte : noise.bytes) byte = static_cast<uint8_t>((seed = seed * 1664525 + 1013904223) >> 24);
    noise.savePng(scratchFolder() / "first.png");
    std::filesystem::copy_file(scratchFolder() / "quarters.png", scratchFolder() / "sheet.png");
    TexturePtr first, sheet;
    textures.addImageAsync("first.png", root, [&](TexturePtr texture) { first = std::move(texture); });
    textures.addImageAsync("sheet.png", root, [&](TexturePtr texture) { sheet = std::move(texture); });
    ASSERT_TRUE(textures.hurry("sheet.png"));
    for (int waited = 0; !sheet && waited < 5000; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stage.tick(0);
    }
    ASSERT_TRUE(sheet) << "the hurried sheet waited behind the first load";
    ASSERT_FALSE(first) << "the first load took longer than the hurried sheet";
    std::filesystem::remove(scratchFolder() / "sheet.png");
    HeldFile again(scratchFolder() / "sheet.png");
    for (int waited = 0; textures.isDecoding() && !again.opened() && waited < 10000; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(again.opened()) << "the loads' thread decoded the hurried sheet again";
    again.letGo();
    const ExpectedFailures failures;  // the sheet read empty, where it was decoded again
    for (int waited = 0; (textures.isDecoding() || !first) && waited < 10000; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stage.tick(0);
    }
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getSize().width, SIDE);
    EXPECT_EQ(decoder.getDecodings() - decodingsBefore, 2u) << "the first load and the sheet, once each";
    place(Sprite::create(SpriteFrame::whole(sheet)));
    stage.tick(0);
    EXPECT_EQ(lookAtQuarters(), "RGBW");
}

// A sheet that the loads' thread has begun when a frame hurries it is left by that thread between two reads, and a
// thread of the frame's lane goes on with it from there: the sheet is read from its file once. The sheet comes through
// a pipe, in parts: the loads' thread has read its first part when it is hurried, while every thread of the frame's
// lane is held by a picture of its own; once the sheet is left, its file is a second pipe, which a second decoding
// would open.
TEST_F(EngineDrawingTest, ASheetThatTheLoadsThreadHasBegunIsLeftToTheFramesLaneAndDecodedOnce) {
    auto& decoder = BackgroundDecoder::getInstance();
    const size_t decodingsBefore = decoder.getDecodings();
    Image noise(128, 256);
    uint32_t seed = 54321;
    for (uint8_t& byte : noise.bytes) byte = static_cast<uint8_t>((seed = seed * 1664525 + 1013904223) >> 24);
    noise.savePng(scratchFolder() / "noise.png");
    const std::string bytes = files::read(scratchFolder() / "noise.png").value_or("");
    ASSERT_GT(bytes.size(), size_t{100'000}) << "the noise is not compressed";
    const std::filesystem::path sheetPath = scratchFolder() / "sheet.png";
    auto sheetPipe = std::make_unique<HeldFile>(sheetPath);  // closed once the sheet is decoded

    std::vector<std::string> answers;
    Image sheet;
    const auto sheetJob = decoder.decode(sheetPath.string(), {.load = true}, [&](DecodedPicture decoded, auto& error) {
        answers.push_back(error.empty() ? "sheet" : "sheet failed: " + error);
        sheet = std::move(decoded.pixels);
    });
    const size_t threadsNow = decoder.getThreadsNow();
    std::vector<std::unique_ptr<HeldFile>> heldNow;
    for (size_t i = 0; i < threadsNow; ++i) {
        heldNow.push_back(std::make_unique<HeldFile>(scratchFolder() / fmt::format("now{}.png", i)));
        decoder.decode(heldNow.back()->path().string(), {.urgent = true},
                       [&](DecodedPicture, const std::string&) { answers.push_back("held now"); });
    }
    for (int wait = 0; !sheetPipe->opened() && wait < 5000; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(sheetPipe->opened() && openedByThreads(heldNow)) << "each lane's threads took their pictures";
    EXPECT_EQ(sheetJob->taken, DecodingJob::BEHIND);
    ASSERT_TRUE(sheetPipe->feed(std::string_view(bytes).substr(0, 40'000)));
    decoder.hurry(sheetJob);
    // More than the rows that it is reading as it is hurried, but for the pipe's room.
    ASSERT_TRUE(sheetPipe->feed(std::string_view(bytes).substr(40'000, 20'000)));
    for (int wait = 0; !sheetJob->left && wait < 10000; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(sheetJob->left) << "the loads' thread left the hurried sheet";

    // The sheet's file now stands for a second decoding; the frame's lane, let go, goes on with the first once the
    // pictures that held it are answered.
    std::filesystem::rename(sheetPath, scratchFolder() / "sheet being read");
    HeldFile again(sheetPath);
    for (const auto& held : heldNow) held->letGo();
    const auto start = std::chrono::steady_clock::now();
    const auto waitFor = [&](size_t count) {
        while (answers.size() < count && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Inbox::drain();
        }
    };
    waitFor(threadsNow);
    EXPECT_TRUE(sheetPipe->feed(std::string_view(bytes).substr(60'000)));
    waitFor(threadsNow + 1);
    EXPECT_FALSE(again.opened()) << "the sheet was decoded again";
    again.letGo();
    sheetPipe.reset();
    for (int wait = 0; !decoder.idle() && wait < 5000; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::vector<std::string> expected(threadsNow, "held now");
    expected.push_back("sheet");
    EXPECT_EQ(answers, expected);
    EXPECT_EQ(decoder.getDecodings() - decodingsBefore, threadsNow + 1) << "the held pictures and the sheet, once each";
    EXPECT_EQ(sheet.width, noise.width);
    EXPECT_TRUE(sheet.bytes == noise.bytes) << "the sheet as its file";
}

// A large JPEG that a shown frame waits for, handed over converted for a canvas in software, has its later rows offered
// to the other threads of the frame's lane, which read them into its words while its thread reads the rows before:
// handed over whole, the same words as the picture converted, and counted as one decoding. One cancelled as it is read
// has its later rows stopped or taken back before its words go (the sanitizers would see them written after).
TEST_F(EngineDrawingTest, ALargeJpegThatAShownFrameWaitsForIsReadInTwoPartsAndHandedOverWhole) {
    auto& decoder = BackgroundDecoder::getInstance();
    decoder.setConvertingForSoftware(true);
    Image pattern(1024, 640);
    for (int y = 0; y < pattern.height; ++y) {
        for (int x = 0; x < pattern.width; ++x) {
            uint8_t* pixel = pattern.at(x, y);
            pixel[0] = static_cast<uint8_t>(x * 3 + y);
            pixel[1] = static_cast<uint8_t>(y * 5);
            pixel[2] = static_cast<uint8_t>((x ^ y) * 7);
            pixel[3] = 255;
        }
    }
    const std::string file = (scratchFolder() / "backdrop.jpg").string();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pattern.bytes.data(), pattern.width, pattern.height, 32,
                                                              pattern.width * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    ASSERT_EQ(IMG_SaveJPG(surface, file.c_str(), 90), 0);
    SDL_FreeSurface(surface);
    const SoftwarePicture whole(Image::load(file));

    const size_t decodingsBefore = decoder.getDecodings();
    SoftwarePicture converted;
    int answers = 0;
    decoder.decode(file, {.urgent = true, .mayConvert = true}, [&](DecodedPicture decoded, const std::string& error) {
        EXPECT_EQ(error, "");
        converted = std::move(decoded.converted);
        ++answers;
    });
    for (int wait = 0; answers == 0 && wait < 5000; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Inbox::drain();
    }
    ASSERT_EQ(answers, 1);
    EXPECT_EQ(decoder.getDecodings() - decodingsBefore, 1u);
    ASSERT_EQ(converted.getWidth(), whole.getWidth());
    ASSERT_EQ(converted.getHeight(), whole.getHeight());
    int rowsAlike = 0;
    for (int y = 0; y < whole.getHeight(); ++y) {
        rowsAlike += std::equal(whole.row(y), whole.row(y) + whole.getWidth(), converted.row(y)) &&
                     std::equal(whole.coverage().row(y), whole.coverage().row(y) + whole.coverage().stride,
                                converted.coverage().row(y));
    }
    EXPECT_EQ(rowsAlike, whole.getHeight());

    for (const int readFor : {0, 1, 2}) {
        const auto job = decoder.decode(file, {.urgent = true, .mayConvert = true},
                                        [](DecodedPicture, const std::string&) { ADD_FAILURE() << "answered"; });
        std::this_thread::sleep_for(std::chrono::microseconds(300 * readFor));
        BackgroundDecoder::cancel(job);
    }
    for (int wait = 0; !decoder.idle() && wait < 5000; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Inbox::drain();
    EXPECT_TRUE(decoder.idle());
    decoder.setConvertingForSoftware(false);
}

TEST_F(EngineDrawingTest, APictureDecodedAheadAndPutFirstIsTakenBeforeThoseQueuedBeforeIt) {
    auto& decoder = BackgroundDecoder::getInstance();
    const std::vector<pid_t> ahead = threadsBehindTheFrame();
    ASSERT_FALSE(ahead.empty());
    // Every thread behind the frame held on a file of its own; then two pictures queued, and a third put first.
    std::vector<std::unique_ptr<HeldFile>> held;
    std::vector<std::string> answers;
    std::vector<BackgroundDecoder::JobPtr> jobs;
    const auto ask = [&](const std::filesystem::path& picture, const std::string& name) {
        jobs.push_back(decoder.decode(
            picture.string(), {}, [&answers, name](DecodedPicture, const std::string&) { answers.push_back(name); }));
        return jobs.back();
    };
    for (size_t i = 0; i < ahead.size(); ++i) {
        held.push_back(std::make_unique<HeldFile>(scratchFolder() / fmt::format("held{}.png", i)));
        ask(held.back()->path(), "held");
    }
    ASSERT_TRUE(openedByThreads(held)) << "each thread took one";
    const std::filesystem::path picture = scratchFolder() / "quarters.png";
    ask(picture, "queued first");
    ask(picture, "queued second");
    BackgroundDecoder::putFirst(ask(picture, "put first"));

    // One thread let go takes the three in turn.
    held.front()->letGo();
    const auto start = std::chrono::steady_clock::now();
    while (answers.size() < 4 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Inbox::drain();
    }
    for (const auto& each : held) each->letGo();
    for (int wait = 0; !decoder.idle() && wait < 5000; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Inbox::drain();
    }
    std::erase(answers, "held");
    EXPECT_EQ(answers, (std::vector<std::string>{"put first", "queued first", "queued second"}));
}

// On a machine busy at the ordinary priority the threads behind the frame decoded little, and the login's pages,
// offered by its screen, waited 250 frames at their tap for pictures asked for ahead half a second before. Every such
// thread is held here on a file of its own, as one kept off its core is: the frames' spare time decodes the picture
// itself.
TEST_F(EngineDrawingTest, APictureAskedForAheadIsDecodedInTheFramesSpareTimeWhileTheThreadsBehindTheFrameAreHeld) {
    prepareLargePicture(stage);
    auto& decoder = BackgroundDecoder::getInstance();
    const std::vector<std::unique_ptr<HeldFile>> held = holdTheThreadsBehindTheFrame();
    ASSERT_FALSE(held.empty()) << "each thread took one";
    const size_t before = decoder.getDecodedInSpareTime();

    ASSERT_TRUE(textures.want("large.png"));
    for (int frame = 0; frame < 100 && !textures.isReadyAhead("large.png"); ++frame) {
        stage.tick(0);
        IdleWork::getInstance().useSpareTime(IdleWork::Clock::now() + std::chrono::milliseconds(8));
    }
    EXPECT_TRUE(textures.isReadyAhead("large.png")) << "decoded and uploaded in the frames' spare time";
    EXPECT_EQ(decoder.getDecodedInSpareTime(), before + 1);
    for (const auto& each : held) each->letGo();
    for (int wait = 0; !decoder.idle() && wait < 5000; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Inbox::drain();
    }
    EXPECT_TRUE(decoder.idle());
}

// The window's loop sleeps between two frames until the next one's tick. A picture that a shown frame waits for wakes
// it as it is handed over, so that the next frame takes it at once rather than up to a frame later; what is decoded in
// case it is shown, or loaded in the background, lets it sleep on, so that a screen standing still stays idle.
TEST_F(EngineDrawingTest, APictureThatAShownFrameWaitsForWakesTheFrameLoopAndOneDecodedAheadLetsItSleep) {
    using Time = std::chrono::steady_clock;
    stage.openWindow("test");
    const std::string file = (scratchFolder() / "picture.png").string();
    Image(200, 200).savePng(file);
    auto& decoder = BackgroundDecoder::getInstance();
    const auto ask = [&](BackgroundDecoder::Request request) {
        auto in = std::make_shared<bool>(false);
        decoder.decode(file, std::move(request), [in](DecodedPicture, const std::string&) { *in = true; });
        return in;
    };
    const auto whenIdle = [&decoder] {
        for (int waited = 0; !decoder.idle() && waited < 10000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return decoder.idle();
    };
    constexpr auto TICK = std::chrono::milliseconds(30);
    for (const bool load : {false, true}) {
        const auto in = ask({.load = load});
        ASSERT_TRUE(whenIdle());
        const auto asleep = Time::now();
        EXPECT_FALSE(Inbox::sleepUntil(asleep + TICK)) << (load ? "loaded" : "ahead");
        EXPECT_GE(Time::now() - asleep, TICK);
        Inbox::drain();
        EXPECT_TRUE(*in);
    }

    const auto in = ask({.urgent = true});
    const auto asleep = Time::now();
    EXPECT_TRUE(Inbox::sleepUntil(asleep + std::chrono::seconds(60)));
    EXPECT_LT(Time::now() - asleep, std::chrono::seconds(30));
    Inbox::drain();
    EXPECT_TRUE(*in);
    // Drained: the sleep after it lasts until its tick again.
    ASSERT_TRUE(whenIdle());
    EXPECT_FALSE(Inbox::sleepUntil(Time::now() + TICK));

    // Handed over while a frame works: the sleep after that frame ends at once.
    const auto duringTheFrame = ask({.urgent = true});
    ASSERT_TRUE(whenIdle());
    const auto later = Time::now();
    EXPECT_TRUE(Inbox::sleepUntil(later + std::chrono::seconds(60)));
    EXPECT_LT(Time::now() - later, std::chrono::seconds(30));
    Inbox::drain();
    EXPECT_TRUE(*duringTheFrame);
}
