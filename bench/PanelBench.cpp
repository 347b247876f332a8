#include <fmt/format.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "Frames.h"
#include "Target.h"
#include "engine/IdleWork.h"
#include "engine/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/text/GlyphAtlas.h"
#include "gallery/FreshClient.h"
#include "gallery/LocalWorld.h"
#include "gallery/Tour.h"
#include "game/animation/AnimationView.h"
#include "runtime/screen/LayerManager.h"
#include "ui/Toolkit.h"
#include "ui/basics/Atlases.h"
#include "ui/tabs/TabHost.h"
#include "ui/windows/PanelOpener.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr size_t SLOWEST_SHOWN = 5;
/// Of all the panels, opened as the player's window opens them, the slowest listed.
constexpr size_t SLOWEST_DRAWN_SHOWN = 15;

/// Whether `BENCH_PANELS` takes the sample: one prefix, or several parted by commas ("A,B,C"), so that a run over
/// all the panels can go in slices by first letter.
bool chosen(const std::string& name) {
    const char* only = std::getenv("BENCH_PANELS");
    if (!only) return true;
    for (std::string_view rest = only; !rest.empty();) {
        const size_t comma = rest.find(',');
        const std::string_view prefix = rest.substr(0, comma);
        if (!prefix.empty() && name.starts_with(prefix)) return true;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return false;
}

/// The longest stall of the first opening: the call with its frame, or one of the frames that bring the server's
/// answers. The local server's own work is included. A view that is opened by taps and waits is left out.
std::optional<double> stallOf(const gallery::Sample& sample) {
    const gallery::BootedClient client;
    gallery::Tour tour(sample);
    tour.arrive();
    runFrame();
    // The screen has been shown before anything opens on it: what it holds is decoded and uploaded. A blurred
    // backdrop rasterises it again, which counts.
    Stage::getInstance().screenshot();
    const long frameBefore = Stage::getInstance().getFrameCount();
    double longest = millisecondsOf([&] {
        tour.requestOpening();
        runFrame();
    });
    if (Stage::getInstance().getFrameCount() > frameBefore + 1) return std::nullopt;
    for (int frame = 0; frame < 10; ++frame) longest = std::max(longest, millisecondsOf(runFrame));
    return longest;
}

/// The tap and the frame after it of a first opening, called by a name of its own so that a profile can take them
/// alone: `valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*tapOfAFirstOpening*' ...`.
[[gnu::noinline]] double tapOfAFirstOpening(const std::function<double()>& tapAndFrame) {
    return tapAndFrame();
}

/// The same of a next opening: `--toggle-collect='*tapOfANextOpening*'`.
[[gnu::noinline]] double tapOfANextOpening(const std::function<double()>& tapAndFrame) {
    return tapAndFrame();
}

/// A panel's opening as the player sees it, beyond a frame of the screen before it.
struct Opening {
    /// From the tap to the end of the first frame that draws the panel with its pictures.
    double drawn = 0;
    /// The longest frame meanwhile: how long the screen stood still.
    double longestFrame = 0;
    /// The frame that first draws the panel with its pictures, the tap's when it is shown at once.
    double shownFrame = 0;
    /// The frames between the tap's and that one: with no panel built or none shown yet (the server's answer, an
    /// opening that the panel's own code puts off), and with the panel built and waiting for its pictures.
    int framesBeforeBuilt = 0, framesForPictures = 0;
    /// The frames of a wait that the panel's design asks for (`PanelsAhead::opensSoon`), the festival panel's half
    /// second: at the window's pace they are that wait, each a frame of the screen, so the opening is timed from the
    /// last of them as if it were the tap, the tap's own frame added.
    int framesPutOff = 0;
    /// The frames after those, with the panel shown but a picture of it left out until its thread has decoded it,
    /// or a tab's page hidden until its pictures are.
    int framesLeftOut = 0, framesPageHidden = 0;
    /// Whether the opening took steps that run the world's frames: a pushed message's arrival, taps through another
    /// panel.
    bool bySteps = false;
    /// The world's frames that those steps ran from their last tap (or, where they tap nothing, their last pushed
    /// message), that tap's included, up to the first at whose end the panel stood on the screen where it did: the
    /// frames in which the player waits.
    int framesOfSteps = 0;
    /// Whether the panel stood on the screen at the end of one of those frames, the steps running on after it: then
    /// they count up to that frame, and the frame drawn after the steps is the one that shows it.
    bool shownInSteps = false;
    /// From the tap (or the call that takes the steps) to the end of the frame that shows it, the wall time and the
    /// main thread's processor time, or those of the frame after it that a view of no slot counts where it is the
    /// longer: where the two are near, the time is the opening's own work; where the processor time is much the
    /// smaller, the main thread waited, for a core on a busy machine or for a thread's pictures.
    double wall = 0, processor = 0;
};

/// What a frame before the panel is shown waits for.
enum class Wait { Panel, Pictures, LeftOut, Page };

/// The page that a tab of the panel holds hidden, if any: `TabHost` hides a page only until its own pictures are
/// decoded, so the panel is on the screen without what its tab shows.
Node* heldPage(Node& panel) {
    Node* held = nullptr;
    panel.forEachNode([&held](Node& node) {
        const auto* tabs = dynamic_cast<const TabHost*>(&node);
        Node* page = tabs ? tabs->getPage() : nullptr;
        if (!held && page && !page->isVisible()) held = page;
    });
    return held;
}

bool holdsAPage(Node& panel) {
    return heldPage(panel) != nullptr;
}

/// Whether a figure or glow that the panel shows has yet to put up its first frame: its sheets still on their way, or
/// its start put off (the views of one sheet start two frames apart).
bool awaitsAFigure(Node& panel) {
    bool awaits = false;
    panel.forEachNode([&awaits](Node& node) {
        const auto* view = dynamic_cast<const AnimationView*>(&node);
        awaits |= view && view->config() && !view->currentFrame();
    });
    return awaits;
}

/// A picture that a frame waits for, by its file under the art's folder and its size.
std::string describe(const Texture& texture) {
    const std::string& file = texture.getFile();
    const size_t art = file.rfind("/art/");
    return fmt::format("{} ({} x {})", art == std::string::npos ? file : file.substr(art + 5), texture.getSize().width,
                       texture.getSize().height);
}

Wait waitOf(const PanelSlot* slot) {
    if (slot && slot->isWaitingForPictures()) return Wait::Pictures;
    if (!slot || !slot->getNode() || !slot->getNode()->isShown()) return Wait::Panel;
    return holdsAPage(*slot->getNode()) ? Wait::Page : Wait::LeftOut;
}

/// The first and the next opening of a panel, each frame drawn and presented in the player's window, so that decoding
/// and uploading its pictures count, and a frame of the screen before is taken out. Before the first, the screen has
/// been on show for half a second, as it is before a player's tap, its spare time going to the idle work as in the
/// window's loop. The benchmark's screen is the city's, which holds the openers of few panels: for one whose opener
/// it lacks (a button of another panel, an NPC elsewhere), a stand-in for that opener stands on it, as the screen from
/// which the player taps it would; `BENCH_OPENERS=screen` leaves the stand-ins out. `inBackground` as
/// `Stage::setDecodingInBackground`.
std::optional<std::pair<Opening, Opening>> drawnOpeningsOf(const gallery::Sample& sample, bool inBackground) {
    constexpr int MOST_FRAMES = 240;
    constexpr auto MOST_WAITED = std::chrono::seconds(4);
    const gallery::BootedClient client;
    gallery::Tour tour(sample);
    Stage& stage = Stage::getInstance();
    tour.arrive();
    stage.setDecodingInBackground(inBackground);
    PanelSlot* const slot = PanelRegistry::find(sample.name.substr(0, sample.name.find('.')));
    const char* openers = std::getenv("BENCH_OPENERS");
    const bool standIns = !openers || std::string_view(openers) != "screen";
    // An opener says which page it opens, by its tab or its type: one that opens the panel at its first page is no
    // opener of another, as the merged server's icon is none of its advance page, which a chat's link opens.
    if (standIns && slot && slot->getEvent() && !PanelsAhead::offersPage(*slot->getEvent(), sample.request)) {
        Node& opener = LayerManager::uiLayer().addChild(Node::create());
        PanelsAhead::mayOpen(opener, *slot->getEvent(), {.request = sample.request});
    }
    if (standIns && sample.opener) sample.opener();
    runFrame();
    stage.screenshot();
    showForHalfASecond();
    // Under a profiler no frame has spare time: `BENCH_SETTLED=1` does the idle work that the half second would have.
    if (std::getenv("BENCH_SETTLED")) IdleWork::getInstance().finish();
    std::vector<PanelSlot*> openBefore;
    for (PanelSlot* slot : PanelRegistry::all()) {
        if (slot->isOpen()) openBefore.push_back(slot);
    }
    // A view that its panel's slot does not hold (the server list, which the login screen opens itself) counts as
    // shown once it is on the screen.
    const auto shown = [&] {
        const bool slotHolds = slot && (slot->getNode() || slot->isWaitingForPictures());
        return (!slot ||
                (slotHolds && slot->getNode() && slot->getNode()->isShown() && !slot->isWaitingForPictures() &&
                 !holdsAPage(*slot->getNode())) ||
                (!slotHolds && tour.findView())) &&
               stage.getPicturesLeftOut() == 0;
    };
    // The player's window draws and presents each frame, in software what changed: nothing more is rasterised.
    const auto drawnFrame = [] {
        if (!std::getenv("BENCH_VERBOSE")) return runFrame();
        rusage before{}, after{};
        const uint64_t pastesBefore = Renderer::lastDrawn().pastes;
        const uint64_t readBefore = Texture::getDecodedWhereDrawn();
        ::getrusage(RUSAGE_THREAD, &before);
        const double cpu = threadSeconds();
        const auto start = std::chrono::steady_clock::now();
        const bool drawn = runFrame();
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const double used = (threadSeconds() - cpu) * 1e3;
        ::getrusage(RUSAGE_THREAD, &after);
        const Renderer::Drawn& what = Renderer::lastDrawn();
        fmt::print(
            "    frame {:.1f} ms, processor {:.1f} ms, faults {} minor {} major, switches {} waited {} taken; {} "
            "regions "
            "drawn again, {:.2f} of the screen, a dim and what lies on it drawn over the picture kept on {:.2f} of it, "
            "{} pictures pasted, {} files read by the frame itself\n",
            wall, used, after.ru_minflt - before.ru_minflt, after.ru_majflt - before.ru_majflt,
            after.ru_nvcsw - before.ru_nvcsw, after.ru_nivcsw - before.ru_nivcsw, drawn ? what.regions : 0,
            drawn ? what.share : 0.0, drawn ? what.topShare : 0.0, what.pastes - pastesBefore,
            Texture::getDecodedWhereDrawn() - readBefore);
        return drawn;
    };
    const auto opening = [&](bool isFirst) -> std::optional<Opening> {
        double plain = millisecondsOf(drawnFrame);
        for (int frame = 0; frame < 2; ++frame) plain = std::min(plain, millisecondsOf(drawnFrame));
        if (std::getenv("BENCH_VERBOSE") && slot) {
            // Its own atlases, and those of the page that it opens at.
            std::vector<std::string> atlases = slot->getAtlases();
            for (std::string& atlas : slot->getAtlasesAhead(sample.request)) {
                if (std::ranges::find(atlases, atlas) == atlases.end()) atlases.push_back(std::move(atlas));
            }
            for (const std::string& atlas : atlases) {
                const std::string texture = ui::atlasTexture(atlas);
                fmt::print("atlas {} ready ahead {}, in use {}, wanted {:.1f} MiB\n", atlas,
                           TextureCache::getInstance().isReadyAhead(texture),
                           TextureCache::getInstance().getReferenceCount(texture),
                           static_cast<double>(TextureCache::getInstance().getWantedBytes()) / (1 << 20));
            }
            for (const std::string& picture : slot->getPicturesAhead(sample.request)) {
                if (picture.starts_with('#')) continue;
                fmt::print("picture {} ready ahead {}, in use {}\n", picture,
                           TextureCache::getInstance().isReadyAhead(picture),
                           TextureCache::getInstance().getReferenceCount(picture));
            }
        }
        const size_t wantedGlyphs = stage.getGlyphs().getWantedCount();
        const long frameBefore = stage.getFrameCount();
        auto start = std::chrono::steady_clock::now();
        const auto tapStart = start;
        const double processorAtTap = threadSeconds();
        gallery::StepMarks& marks = gallery::StepMarks::getInstance();
        marks.clear();
        // The steps' frames are watched for the first at whose end the panel stands on the screen: the steps' part of
        // the wait ends there. They are not drawn, so its pictures are looked for in the frame drawn after them.
        const Subscription watch = marks.watchFrames([&] {
            if (!slot) return tour.findView() != nullptr;
            return slot->getNode() && slot->getNode()->isShown() && !slot->isWaitingForPictures() &&
                   !holdsAPage(*slot->getNode());
        });
        std::optional<gallery::StepMarks::Mark> stepsEnd;
        Opening result;
        double request = 0;
        const auto tapAndFrame = [&] {
            request = millisecondsOf([&] { tour.requestOpening(); });
            stepsEnd = gallery::StepMarks::now();
            return request + millisecondsOf(drawnFrame);
        };
        result.longestFrame = isFirst ? tapOfAFirstOpening(tapAndFrame) : tapOfANextOpening(tapAndFrame);
        result.shownFrame = result.longestFrame;
        const auto tapEnd = std::chrono::steady_clock::now();
        std::optional<std::chrono::steady_clock::time_point> putOffEnd;
        if (std::getenv("BENCH_VERBOSE"))
            fmt::print("request {:.1f} frame {:.1f} plain {:.1f}, glyphs still wanted before it {}\n", request,
                       result.longestFrame - request, plain, wantedGlyphs);
        // What the tap's own frame left out, which the frames after it wait for.
        if (std::getenv("BENCH_VERBOSE")) {
            for (const Texture* texture : stage.findUndecoded(stage.getRoot()))
                fmt::print("  left out by the tap's frame: {}\n", describe(*texture));
        }
        // An opening by steps (a message pushed, taps through another panel) runs the world's frames as it goes.
        // The player's wait begins at its last tap, or where it taps nothing at its last pushed message: what came
        // before (another panel opened, its answers waited for) is its setup, and the opening is timed from there.
        // Steps that run on once the panel stands on the screen (the escort's seconds on the road) are the player
        // looking at it: they count up to the first frame at whose end it stands there.
        result.bySteps = stage.getFrameCount() > frameBefore + 1;
        const auto mark = marks.waitStart();
        std::optional<gallery::StepMarks::Mark> shownInSteps;
        if (result.bySteps && marks.firstShown && marks.firstShown->frame <= stepsEnd->frame)
            shownInSteps = marks.firstShown;
        if (result.bySteps) {
            if (mark) start = mark->at;
            const long stepsLast = shownInSteps ? shownInSteps->frame + 1 : stage.getFrameCount();
            result.framesOfSteps = static_cast<int>(stepsLast - (mark ? mark->frame : frameBefore) - 1);
            // Their time is the opening's, but no frame of the screen's: the longest frame is the one drawn after them.
            result.longestFrame = result.shownFrame = result.longestFrame - request;
        }
        result.shownInSteps = shownInSteps.has_value();
        // A panel that asks the server first, or is refused, opens in a later frame or not at all. A frame counts as
        // waiting for what was missing before it.
        // At the window's pace 240 frames are four seconds: frames that draw nothing (a login screen standing still)
        // come far faster, and wait as long for a thread's pictures.
        const auto waited = [&] { return std::chrono::steady_clock::now() - start; };
        for (int frame = 0; !shown() && (frame < MOST_FRAMES || waited() < MOST_WAITED); ++frame) {
            if (frame >= MOST_FRAMES) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const Wait wait = waitOf(slot);
            const double each = millisecondsOf(drawnFrame);
            // A frame after which the panel is still to open, not the one that opens it.
            const bool putOff = slot && PanelsAhead::isOpeningSoon(*slot);
            if (putOff) {
                ++result.framesPutOff;
                putOffEnd = std::chrono::steady_clock::now();
            } else if (wait == Wait::Panel) {
                ++result.framesBeforeBuilt;
            }
            if (wait == Wait::Pictures) ++result.framesForPictures;
            if (wait == Wait::LeftOut) ++result.framesLeftOut;
            if (wait == Wait::Page) ++result.framesPageHidden;
            if (std::getenv("BENCH_VERBOSE")) {
                for (const Texture* texture : stage.findUndecoded(stage.getRoot()))
                    fmt::print("  left out: {}\n", describe(*texture));
                // The hidden page is surveyed by its parts, which are drawn as it will be.
                Node* page = wait == Wait::Page ? heldPage(*slot->getNode()) : nullptr;
                for (Node* part : page ? page->getChildren() : std::vector<Node*>{}) {
                    for (const Texture* texture : stage.findUndecoded(*part, page))
                        fmt::print("  its page waits for {}\n", describe(*texture));
                }
                // What a panel built off the screen waits for, named once.
                if (wait == Wait::Pictures && result.framesForPictures == 1) {
                    for (const Texture* texture : stage.findUndecoded(*slot->getNode()))
                        fmt::print("  it waits off the screen for {}\n", describe(*texture));
                }
            }
            if (std::getenv("BENCH_VERBOSE")) {
                fmt::print("  waiting frame {:.1f}: {}, {} pictures left out\n", each,
                           putOff                      ? "its opening put off by its design"
                           : !slot || !slot->getNode() ? "no panel"
                           : wait == Wait::Pictures    ? "panel waits for its pictures"
                           : wait == Wait::Panel       ? "panel not shown"
                           : wait == Wait::Page        ? "panel shown, its tab's page hidden for its pictures"
                                                       : "panel shown",
                           stage.getPicturesLeftOut());
            }
            result.longestFrame = std::max(result.longestFrame, each);
            result.shownFrame = each;
        }
        // One never shown has no opening to count: it is named, and left out of the figures.
        if (!shown()) {
            fmt::print(stderr, "{} left out: not shown within {} frames and {} s\n", sample.name, MOST_FRAMES,
                       MOST_WAITED.count());
            return std::nullopt;
        }
        const auto now = std::chrono::steady_clock::now();
        result.wall = std::chrono::duration<double, std::milli>(now - tapStart).count();
        result.processor = (threadSeconds() - processorAtTap) * 1e3;
        result.drawn =
            std::chrono::duration<double, std::milli>((tapEnd - start) + (now - putOffEnd.value_or(tapEnd))).count();
        if (shownInSteps) {
            // The steps' frames after the one at whose end it stood shown are not its opening's.
            const double tail = std::chrono::duration<double, std::milli>(stepsEnd->at - shownInSteps->at).count();
            result.drawn -= tail;
            result.wall -= tail;
            result.processor -= (stepsEnd->processor - shownInSteps->processor) * 1e3;
        }
        for (int frame = 0; frame < 5; ++frame) {
            const double processorBefore = threadSeconds();
            const double each = millisecondsOf(drawnFrame);
            if (std::getenv("BENCH_VERBOSE")) fmt::print("  after frame {:.1f}\n", each);
            result.longestFrame = std::max(result.longestFrame, each);
            if (!slot && each > result.drawn) {
                result.drawn = result.wall = each;
                result.processor = (threadSeconds() - processorBefore) * 1e3;
            }
        }
        result.drawn = std::max(result.drawn - plain, 0.0);
        result.longestFrame = std::max(result.longestFrame - plain, 0.0);
        result.shownFrame = std::max(result.shownFrame - plain, 0.0);
        return result;
    };
    const auto first = opening(true);
    if (!first) return std::nullopt;
    // A player looks at what opened before closing it. The figures and glows that it shows are no picture that it
    // waits for: their sheets come in meanwhile, at the frame's priority, and their frames go onto the pages as they
    // first show. The panel stands until they play, so that the next opening is a warm one, as the player's is, and
    // not their first showing (which the first opening's figures leave out, as it comes after the panel is shown).
    if (Node* panel = slot && slot->getNode() ? slot->getNode() : tour.findView()) {
        constexpr int MOST_STANDING_FRAMES = 240;
        int stood = 0;
        double longest = 0;
        const uint64_t pastesBefore = Renderer::lastDrawn().pastes;
        for (; stood < MOST_STANDING_FRAMES && awaitsAFigure(*panel); ++stood) {
            // The threads decode in real time, the views' starts in the frames' time.
            if (TextureCache::getInstance().isDecoding()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            longest = std::max(longest, millisecondsOf(drawnFrame));
        }
        if (std::getenv("BENCH_VERBOSE") && stood > 0)
            fmt::print("stood {} frames until its figures played, the longest {:.1f} ms, {} pictures pasted\n", stood,
                       longest, Renderer::lastDrawn().pastes - pastesBefore);
    }
    for (PanelSlot* each : PanelRegistry::all()) {
        if (each->isOpen() && std::ranges::find(openBefore, each) == openBefore.end()) each->close();
    }
    // A view that no panel's slot holds, such as a dialog over the panel, is closed as its own button would close it.
    if (!slot || !sample.view.empty()) {
        if (Node* view = tour.findView()) ui::dismiss(*view);
    }
    for (int frame = 0; frame < 3; ++frame) drawnFrame();
    const auto next = opening(false);
    if (!next) return std::nullopt;
    if (std::getenv("BENCH_VERBOSE")) {
        fmt::print(
            "{}: first {:.1f} ms (longest frame {:.1f}, the frame that shows it {:.1f}, after {} frames before "
            "it was built or shown and {} waiting for its pictures), next {:.1f} ms; {} frames with pictures left "
            "out, {} with its tab's page hidden\n",
            sample.name, first->drawn, first->longestFrame, first->shownFrame, first->framesBeforeBuilt,
            first->framesForPictures, next->drawn, first->framesLeftOut, first->framesPageHidden);
    }
    return std::pair(*first, *next);
}

/// The wall time of an opening's frames beside the main thread's processor time, which tells a busy machine (the
/// processor time a small part of the wall time) from the opening's own work (the two near).
std::string timesOf(const Opening& opening) {
    return fmt::format("its frames from the tap {:.1f} ms, the main thread's processor time {:.1f} ms", opening.wall,
                       opening.processor);
}

/// What a first opening waited for before the frame that showed it, for the list of the slowest.
std::string waitsOf(const Opening& opening) {
    const std::string steps =
        (opening.bySteps ? fmt::format("{} frames of its steps from their last tap{}, ", opening.framesOfSteps,
                                       opening.shownInSteps ? " to the first at whose end it stood shown" : "")
                         : "") +
        (opening.framesPutOff > 0
             ? fmt::format("{} frames of the wait that its design puts off, ", opening.framesPutOff)
             : "");
    if (opening.framesBeforeBuilt + opening.framesForPictures + opening.framesLeftOut + opening.framesPageHidden == 0)
        return fmt::format("{}shown whole in the {}, {:.1f} ms", steps,
                           opening.shownInSteps       ? "frame drawn after them"
                           : opening.framesPutOff > 0 ? "wait's next frame"
                                                      : "tap's frame",
                           opening.shownFrame);
    return steps +
           fmt::format(
               "{} frames before built or shown, {} waiting for its pictures, {} shown with pictures left out, {} with "
               "its "
               "tab's page hidden for its pictures; the frame that shows it whole {:.1f} ms, the longest {:.1f} ms",
               opening.framesBeforeBuilt, opening.framesForPictures, opening.framesLeftOut, opening.framesPageHidden,
               opening.shownFrame, opening.longestFrame);
}

struct Openings {
    std::vector<std::pair<double, std::string>> first, next, longestFrame, shownFrame;
};

void report(benchmark::State& state, const std::string& mode, Openings& openings, size_t slowest) {
    for (auto* each : {&openings.first, &openings.next, &openings.longestFrame, &openings.shownFrame})
        std::ranges::sort(*each, std::greater());
    const auto over = [](const auto& list, double most) {
        return std::ranges::count_if(list, [most](const auto& each) { return each.first > most; });
    };
    const size_t count = openings.first.size();
    const auto show = [&](const auto& list, const char* what, double most, size_t shown) {
        for (size_t i = 0; i < std::min(shown, list.size()); ++i) {
            target(state,
                   {fmt::format("{}: {}, {} (slowest {} of {})", mode, what, list[i].second, i + 1, count), most},
                   list[i].first);
        }
    };
    show(openings.first, "first opening drawn", 16, slowest);
    show(openings.next, "next opening drawn", 4, slowest);
    show(openings.longestFrame, "longest frame of a first opening", 16, SLOWEST_SHOWN);
    show(openings.shownFrame, "the frame that first shows it", 16, SLOWEST_SHOWN);
    target(state, {fmt::format("{}: first openings above 16 ms, of {}", mode, count), 0, "panels"},
           static_cast<double>(over(openings.first, 16)));
    target(state, {fmt::format("{}: next openings above 4 ms, of {}", mode, count), 0, "panels"},
           static_cast<double>(over(openings.next, 4)));
    target(state, {fmt::format("{}: frames that first show a panel above 16 ms, of {}", mode, count), 0, "panels"},
           static_cast<double>(over(openings.shownFrame, 16)));
}

/// Every panel of the gallery (or those that `BENCH_PANELS` names), each opened in a fresh client as the player's
/// window opens it: its pictures decoded ahead and in the background. The slowest first and next openings are
/// listed, the first ones with what they waited for. `BENCH_DECODING=both` also opens each with the frame that shows
/// it decoding its pictures, in turns so that the load falls on both alike; `BENCH_DECODING=frame` only that way.
void openingPanelsDrawn(benchmark::State& state) {
    const auto samples = [] {
        const gallery::FreshClient client;
        return gallery::listSamples();
    }();
    const std::string_view decoding = benchDecoding();
    const bool inTheFrame = decoding == "both" || decoding == "frame";
    const bool inTheBackground = decoding != "frame";
    // Openings by steps run the world's frames of their steps (a pushed message's arrival, the panel that their taps
    // go through) and are counted apart.
    Openings inFrame, inBackground, bySteps;
    std::map<std::string, Opening> firstOpenings, nextOpenings;
    // A screen that opens once in a run has a next opening that no player waits for: its first counts, its next is
    // only told.
    std::vector<std::pair<double, std::string>> nextLeftOut;
    for (auto _ : state) {
        for (const gallery::Sample& sample : samples) {
            if (!chosen(sample.name)) continue;
            // A view reached by taps through another panel, which waits for its pictures, is not there to tap yet
            // when decoding in the background: such a sample is left out of both.
            std::optional<std::pair<Opening, Opening>> measured[2];
            try {
                for (const bool background : {false, true}) {
                    if (background ? inTheBackground : inTheFrame)
                        measured[background] = drawnOpeningsOf(sample, background);
                }
            } catch (const std::runtime_error& error) {
                fmt::print(stderr, "{} left out: {}\n", sample.name, error.what());
                continue;
            }
            if ((inTheFrame && !measured[0]) || (inTheBackground && !measured[1])) continue;
            if (measured[inTheBackground]) {
                firstOpenings[sample.name] = measured[inTheBackground]->first;
                nextOpenings[sample.name] = measured[inTheBackground]->second;
            }
            for (const bool background : {false, true}) {
                if (!measured[background]) continue;
                Openings& into = !background ? inFrame : measured[background]->first.bySteps ? bySteps : inBackground;
                into.first.emplace_back(measured[background]->first.drawn, sample.name);
                if (!sample.opensOnceInARun)
                    into.next.emplace_back(measured[background]->second.drawn, sample.name);
                else if (background == inTheBackground)
                    nextLeftOut.emplace_back(measured[background]->second.drawn, sample.name);
                into.longestFrame.emplace_back(measured[background]->first.longestFrame, sample.name);
                into.shownFrame.emplace_back(measured[background]->first.shownFrame, sample.name);
            }
        }
    }
    if (inTheFrame) report(state, "decoded in the frame", inFrame, SLOWEST_SHOWN);
    if (!inTheBackground) return;
    report(state, "decoded ahead and in the background", inBackground, SLOWEST_DRAWN_SHOWN);
    if (!bySteps.first.empty()) report(state, "opened by steps", bySteps, SLOWEST_SHOWN);
    // The slowest, and every one over its goal, each with its frames' wall and processor time, so that the one run
    // tells an opening's own work from a busy machine's.
    const auto listed = [](const auto& list, size_t i, double goal) {
        return i < list.size() && (i < SLOWEST_DRAWN_SHOWN || list[i].first > goal);
    };
    for (const auto& [what, openings] : {std::pair("", &inBackground), std::pair(" by steps", &bySteps)}) {
        for (size_t i = 0; listed(openings->first, i, 16); ++i) {
            const auto& [drawn, name] = openings->first[i];
            fmt::print("slowest first opening{} {}: {} {:.1f} ms, {}; {}\n", what, i + 1, name, drawn,
                       waitsOf(firstOpenings[name]), timesOf(firstOpenings[name]));
        }
        // A next opening over its 4 ms is either its frame's cost or a wait: a picture let go at the close and
        // decoded again, or an opening that the panel's own code puts off.
        for (size_t i = 0; listed(openings->next, i, 4); ++i) {
            const auto& [drawn, name] = openings->next[i];
            fmt::print("slowest next opening{} {}: {} {:.1f} ms, {}; {}\n", what, i + 1, name, drawn,
                       waitsOf(nextOpenings[name]), timesOf(nextOpenings[name]));
        }
    }
    for (const auto& [drawn, name] : nextLeftOut) {
        fmt::print("next opening left out of the figures, of a screen that opens once in a run: {} {:.1f} ms, {}\n",
                   name, drawn, waitsOf(nextOpenings[name]));
    }
}
BENCHMARK(openingPanelsDrawn)->Iterations(1)->Unit(benchmark::kMillisecond);

void openingPanels(benchmark::State& state) {
    const auto samples = [] {
        const gallery::FreshClient client;
        return gallery::listSamples();
    }();
    std::vector<std::pair<double, std::string>> stalls;
    for (auto _ : state) {
        for (const gallery::Sample& sample : samples) {
            if (!chosen(sample.name)) continue;
            if (const auto stall = stallOf(sample)) stalls.emplace_back(*stall, sample.name);
        }
    }
    std::ranges::sort(stalls, std::greater());
    for (size_t i = 0; i < std::min(SLOWEST_SHOWN, stalls.size()); ++i) {
        target(state, {fmt::format("opening {} (slowest {} of {})", stalls[i].second, i + 1, stalls.size()), 16},
               stalls[i].first);
    }
}
BENCHMARK(openingPanels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
