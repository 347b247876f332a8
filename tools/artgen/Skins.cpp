/*
 * Draws each skin of a cookbook frame by frame into atlas sheets and writes a JSON descriptor of
 * its frames beside them. A queued job builds a `SkinWriter`, which chooses between directed
 * actions, a single loop of a figure, and an effect. Whichever it is, the frames pass through
 * `addEntry`, which turns a timing into ticks, asks a callback for the picture of each frame and
 * formats the entry. Boxes are kept relative to the anchor, so trimmed pictures of different sizes
 * still line up. Sheets and entries gather in the writer and are saved only once all frames exist.
 */
#include "artgen/Skins.h"

#include <fmt/format.h>

#include <cmath>

#include "artgen/Atlas.h"
#include "artgen/figures/Effects.h"
#include "artgen/figures/Rig.h"

namespace artgen {
namespace {

/// For the stored directions, from straight up to straight down. Sideways still shows a little of the face.
constexpr double YAWS[] = {PI, 2.3, 1.35, 0.72, 0};
// Close to 0, the front view, but turned a little; for skins that are shown from one side only.
constexpr double SHOWCASE_YAW = 0.3;

// `timing` is only a default: a recipe option with the action's name replaces it.
struct ActionPlan {
    std::string_view name;
    Move move;
    std::string_view timing;
};

constexpr ActionPlan ROLE_ACTIONS[] = {
    {"stand", Move::Stand, "6x12"},     {"walk", Move::Walk, "8x5"},     {"run", Move::Walk, "8x4"},
    {"attack", Move::Attack, "7x4+49"}, {"magic", Move::Cast, "7x4+49"}, {"dead", Move::Dead, "1x5"},
};
constexpr ActionPlan MONSTER_ACTIONS[] = {
    {"stand", Move::Stand, "6x12"},  {"walk", Move::Walk, "6x6"}, {"run", Move::Walk, "6x4"},
    {"attack", Move::Attack, "6x5"}, {"hurt", Move::Hurt, "1x6"}, {"dead", Move::Dead, "6x6"},
};

/// The ticks of each frame: "7x4+49" is seven frames of 4 and one of 49.
std::vector<int> ticksOf(const std::string& timing) {
    // "7x4+49" splits into "7x4" and "49", and the first of these into "7" and "4", which gives
    // seven 4s and then 49.
    const auto parts = split(timing, "+"), run = split(parts[0], "x");
    if (run.size() != 2 || std::stoi(run[0]) < 1) throw std::runtime_error("not a timing: " + timing);
    std::vector<int> ticks(std::stoi(run[0]), std::stoi(run[1]));
    if (parts.size() > 1) ticks.push_back(std::stoi(parts[1]));
    return ticks;
}

/// Amounts are coarse on purpose: the fewer different poses, the smaller the sheet.
Pose poseAt(Move move, size_t frame, size_t count, double yaw) {
    // `t` never reaches 1, so a loop does not show its first pose twice in a row.
    const double t = static_cast<double>(frame) / static_cast<double>(count);
    const bool resting = frame == 0 || frame + 1 == count;
    switch (move) {
        case Move::Stand: return {move, std::round(1 - std::cos(t * 2 * PI)) / 2, yaw};
        // Amounts come in steps of a half: eight frames give 0, 0.5, 1, 0.5, 0, -0.5, -1, -0.5,
        // which is five different poses.
        case Move::Walk: return {move, std::round(std::sin(t * 2 * PI) * 2) / 2, yaw};
        // With "7x4+49" there are eight frames: rest, twice -1, once 0.5, three times 1, and rest
        // again for the 49 ticks.
        case Move::Attack: return resting ? Pose{.yaw = yaw} : Pose{move, t < 0.3 ? -1 : t < 0.45 ? 0.5 : 1, yaw};
        case Move::Cast: return resting ? Pose{.yaw = yaw} : Pose{move, t < 0.2 || t > 0.7 ? 0.5 : 1, yaw};
        case Move::Hurt: return {move, 1, yaw};
        case Move::Dead:
            // The last frame always reaches 1, even when it is the only one: 4 / 3 is capped. Of
            // six frames the first gets 1/3. The yaw passed in is ignored, so all directions share
            // the same poses.
            return {move, std::min(1.0, std::ceil((t + 1.0 / static_cast<double>(count)) * 4) / 3), YAWS[3]};
    }
    return {};
}

/// A picture, and its box about the anchor.
struct Drawing {
    Canvas picture;
    Box box;
};

/// `room` must hold all that is drawn about the anchor.
Drawing drawTrimmed(Box room, const std::function<void(Canvas&)>& draw) {
    // A whole-numbered origin keeps the offsets in the returned box whole too.
    const Point origin{std::round(-room.x), std::round(-room.y)};
    Canvas canvas(static_cast<int>(room.w), static_cast<int>(room.h));
    {
        const Canvas::Scope scope(canvas, origin);
        draw(canvas);
    }
    const Box inked = canvas.inked();
    // Back from canvas pixels to the anchor: ink that starts at column 20 with the origin at 58
    // gets x = -38.
    return {canvas.cropped(inked), {inked.x - origin.x, inked.y - origin.y, inked.w, inked.h}};
}

// The room spans 1.6 heights above the anchor, 0.6 below it, and 1.15 times the larger of width
// and height to either side. A figure that reaches further is cut off.
Drawing drawPose(const Recipe& recipe, const FigureKind& kind, Pose pose) {
    const double height = recipe.height, reach = std::max(recipe.width, height) * 1.15;
    return drawTrimmed({-reach, -height * 1.6, 2 * reach, height * 2.2},
                       [&](Canvas& canvas) { drawFigure(canvas, kind, recipe, pose, height); });
}

// `t` is the share of the effect that has passed, from 0 to below 1. The margin leaves room for
// what spills over the nominal box; trimming removes what stays empty.
Drawing drawMoment(const Recipe& recipe, double t) {
    constexpr double MARGIN = 12;
    const EffectKind& kind = effectKindOf(recipe.kind);
    const Box box{-recipe.width / 2, -recipe.height * kind.anchor, recipe.width, recipe.height};
    return drawTrimmed(box.inset(-MARGIN), [&](Canvas& canvas) { kind.draw(canvas, box, recipe, t); });
}

class SkinWriter {
public:
    // At least one sheet is made, whatever the option says, because `addCel` divides by their
    // number.
    explicit SkinWriter(const Recipe& recipe)
        : recipe_(recipe),
          skin_(fs::path(recipe.name).filename()),
          sheets_(static_cast<size_t>(std::max(recipe.number("sheets", 1), 1.0))) {
        if (recipe.width < 1 || recipe.height < 1) throw std::runtime_error("the size is missing");
    }

    // A figure with a `frames` option is a loop without directions; without one it gets every
    // action in every direction.
    void write(const fs::path& folder) {
        const FigureKind* figure = findFigureKind(recipe_.kind);
        const bool directed = figure && recipe_.option("frames").empty();
        if (directed) {
            addActions(*figure);
        } else if (figure) {
            addLoop(*figure);
        } else {
            addEffect();
        }
        std::vector<std::string> files;
        // Must follow the calls above, which add the pictures to the sheets and name them.
        for (size_t index = 0; index < sheets_.size(); ++index) {
            sheets_[index].save(folder / fmt::format("{}{}.plist", recipe_.name, index));
            files.push_back(fmt::format("\"{}{}.plist\"", skin_, index));
        }
        // Doubled braces are literal ones to fmt, and the bool prints as true or false, as JSON
        // wants it.
        writeFile(folder / (recipe_.name + ".json"),
                  fmt::format("{{\"considerDir\":{},\"extension\":\".pvr.ccz\",\"files\":[{}],\n{}}}\n", directed,
                              fmt::join(files, ","), fmt::join(entries_, ",\n")));
    }

private:
    /// A picture in a sheet, and its box about the anchor.
    struct Cel {
        size_t sheet, picture;
        Box box;
    };

    // Deals new pictures out in turn: with two sheets they go to 0, 1, 0, 1.
    Cel addCel(Drawing drawing) {
        const size_t sheet = celCount_++ % sheets_.size();
        return {sheet, sheets_[sheet].add(std::move(drawing.picture)), drawing.box};
    }

    // Draws a pose only the first time it is asked for. The pose alone is the key, so a writer
    // must keep to one recipe and one kind. The result is a copy, which lets `addLoop` move its
    // box without touching the stored one.
    Cel celOf(const FigureKind& kind, Pose pose) {
        if (!poses_.contains(pose)) poses_[pose] = addCel(drawPose(recipe_, kind, pose));
        return poses_[pose];
    }

    // `key` names the entry in the descriptor, `stem` its pictures. `celAt` receives the frame's
    // index and the number of frames, and is called before this returns.
    void addEntry(const std::string& key, const std::string& stem, const std::string& timing,
                  const std::function<Cel(size_t, size_t)>& celAt) {
        // The oldest skins give no sizes, and number their one frame of pain 6.
        const bool old = recipe_.option("form") == "old";
        const size_t firstNumber = old && key.starts_with("hurt") ? 6 : 0;
        const auto ticks = ticksOf(timing);
        std::vector<std::string> frames;
        for (size_t index = 0; index < ticks.size(); ++index) {
            const Cel cel = celAt(index, ticks.size());
            const std::string name = fmt::format("{}/{}_{}.png", skin_, stem, firstNumber + index);
            // A cel that several frames share is named once for each of them.
            sheets_[cel.sheet].name(cel.picture, name);
            frames.push_back(fmt::format(R"({{"name":"{}","x":{},"y":{},{}"interval":{}}})", name,
                                         std::lround(cel.box.x), std::lround(cel.box.y - recipe_.number("lift", 0)),
                                         old ? "" : fmt::format(R"("width":{},"height":{},)", cel.box.w, cel.box.h),
                                         ticks[index]));
        }
        entries_.push_back(fmt::format(R"("{}":{{"pngnum":{},"repeated":true,"frames":[{}]}})", key, ticks.size(),
                                       fmt::join(frames, ",")));
    }

    void addActions(const FigureKind& kind) {
        // The conditional yields an array only because both tables have the same length; a row
        // added to one alone would not compile.
        for (const ActionPlan& action : recipe_.name.starts_with("scene/player/") ? ROLE_ACTIONS : MONSTER_ACTIONS) {
            for (size_t dir = 0; dir < std::size(YAWS); ++dir) {
                const std::string key = fmt::format("{}_d{}", action.name, dir);
                // Without `only` the fallback is the key itself, so nothing is skipped;
                // "only=stand_d4" leaves that one entry.
                if (recipe_.option("only", key) != key) continue;
                addEntry(key, key, recipe_.option(action.name, action.timing), [&](size_t frame, size_t count) {
                    return celOf(kind, poseAt(action.move, frame, count, YAWS[dir]));
                });
            }
        }
    }

    void addLoop(const FigureKind& kind) {
        const bool centred = recipe_.option("anchor") == "centre";
        const Box first = celOf(kind, {.yaw = SHOWCASE_YAW}).box;
        const std::string key = recipe_.name.starts_with("scene/npc/") ? "defalut" : skin_;
        addEntry(key, "defalut", recipe_.option("frames"), [&](size_t frame, size_t count) {
            // A loop that is laid over a still picture of a body must not breathe by itself.
            Cel cel = celOf(kind, kind.name == "weapon" && !centred ? Pose{.yaw = SHOWCASE_YAW}
                                                                    : poseAt(Move::Stand, frame, count, SHOWCASE_YAW));
            // All frames move by the centre of the same still pose rather than each by its own, so
            // the motion within the loop survives.
            if (centred) cel.box.x -= first.centre().x, cel.box.y -= first.centre().y;
            return cel;
        });
    }

    // Every frame is drawn anew, as effects have no pose to look up. `recipe` may be a dyed copy
    // of `recipe_`.
    void addEffectEntry(const Recipe& recipe, const std::string& key, const std::string& stem) {
        addEntry(key, stem, recipe.option("frames", "8x6"), [&](size_t frame, size_t count) {
            return addCel(drawMoment(recipe, static_cast<double>(frame) / static_cast<double>(count)));
        });
    }

    /// With `grades=2..18` there is an action "color2" and so on for each item grade, in its colour.
    void addEffect() {
        const auto grades = split(recipe_.option("grades"), "..");
        if (grades.size() != 2) return addEffectEntry(recipe_, skin_, "defalut");
        // Both ends count: "2..18" gives 17 entries.
        for (int grade = std::stoi(grades[0]); grade <= std::stoi(grades[1]); ++grade) {
            Recipe dyed = recipe_;
            dyed.colour = gradeColour(grade);
            const std::string key = fmt::format("color{}", grade);
            addEffectEntry(dyed, key, key);
        }
    }

    // Not owned: the recipe must outlive the writer.
    const Recipe& recipe_;
    std::string skin_;
    std::vector<Atlas> sheets_;
    size_t celCount_ = 0;
    std::map<Pose, Cel> poses_;
    std::vector<std::string> entries_;
};

}  // namespace

// Draws without sheets or descriptor: two pictures for an effect, one for a figure with `frames`
// or `only`, otherwise eight.
std::vector<Canvas> samplesOf(const Recipe& skin) {
    std::vector<Canvas> samples;
    const FigureKind* kind = findFigureKind(skin.kind);
    // Dereferences `kind`, so it may be called only in the branches where a figure was found.
    const auto sample = [&](Pose pose) { samples.push_back(drawPose(skin, *kind, pose).picture); };
    if (!kind) {
        for (double t : {0.2, 0.6}) samples.push_back(drawMoment(skin, t).picture);
    } else if (skin.options.contains("frames") || skin.options.contains("only")) {
        sample({.yaw = SHOWCASE_YAW});
    } else {
        // The sideways view gets a full stride, the others stand with amount 0.
        for (double yaw : YAWS) sample({Move::Walk, yaw == YAWS[2] ? 1.0 : 0, yaw});
        for (Pose pose : {Pose{Move::Attack, -1, YAWS[3]}, {Move::Attack, 1, YAWS[3]}, {Move::Dead, 1, YAWS[3]}})
            sample(pose);
    }
    return samples;
}

void addSkinJobs(const Cookbook& book, std::vector<Job>& jobs) {
    for (const auto& entry : book.skins) {
        const Recipe& recipe = entry.second;
        // The job refers to the recipe inside the book, so the book must outlive the jobs. A
        // missing size throws when the job runs, not here.
        jobs.push_back({recipe.name, recipe.line, [&recipe](const fs::path& out) { SkinWriter(recipe).write(out); }});
    }
}

}  // namespace artgen
