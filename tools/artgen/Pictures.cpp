/*
 * Turns the cookbook's recipes into jobs, and a recipe into a canvas. addPictureJobs only collects
 * the jobs; when one runs, it draws its recipes with drawPicture, which looks up the painter for
 * the kind, and saves an atlas or a group of files. Recipes of one identity are drawn once: an
 * atlas gives the picture several names, and loose files are hard links to the first.
 */
#include "artgen/Pictures.h"

#include <cmath>

#include "artgen/Atlas.h"
#include "artgen/theme/Kinds.h"

namespace artgen {
namespace {

Painter painterOf(const Recipe& recipe) {
    for (const auto kinds : {frameKinds(), controlKinds(), tokenKinds(), sceneryKinds(), faceKinds()}) {
        for (const Kind& kind : kinds) {
            if (kind.name == recipe.kind) return kind.paint;
        }
    }
    throw std::runtime_error(recipe.name + ": no such kind: " + recipe.kind);
}

/// Recipes with one identity share a picture. Most kinds may vary with the picture's name.
std::string identityOf(const Recipe& recipe) {
    if (recipe.kind == "icon") return iconIdentity(recipe);
    return recipe.kind == "emoticon" ? recipe.line : recipe.name;
}

void saveAtlas(const Cookbook::Section& recipes, const fs::path& plist) {
    Atlas atlas(true);
    std::map<std::string, size_t> drawn;
    for (const auto& [name, recipe] : recipes) {
        const std::string identity = identityOf(recipe);
        if (!drawn.contains(identity)) drawn[identity] = atlas.add(drawPicture(recipe));
        atlas.name(drawn[identity], name);
    }
    atlas.save(plist);
}

void saveFiles(const std::vector<const Recipe*>& alike, const fs::path& folder) {
    const Recipe& first = *alike.front();
    // A particle recipe's identity is its name, so it is alone in its group.
    if (first.kind == "particles") return writeFile(folder / first.name, particleFile(first));
    drawPicture(first).save(folder / first.name);
    for (const Recipe* other : std::span(alike).subspan(1)) {
        fs::create_directories((folder / other->name).parent_path());
        fs::create_hard_link(folder / first.name, folder / other->name);
    }
}

}  // namespace

Canvas drawPicture(const Recipe& recipe) {
    const Painter paint = painterOf(recipe);
    if (recipe.width < 1 || recipe.height < 1) throw std::runtime_error(recipe.name + ": the size is missing");
    // The width given for digits is that of one glyph: 20 with 10 glyphs makes a canvas 200 wide.
    const double glyphs = recipe.kind == "digits" ? static_cast<double>(digitGlyphs(recipe).size()) : 1;
    Canvas canvas(static_cast<int>(std::ceil(recipe.width * glyphs)), static_cast<int>(std::ceil(recipe.height)));
    {
        const double degrees = recipe.number("turn", 0);
        Box box = canvas.box();
        // A quarter turn swaps the sides, so that the turned box fills the canvas: for 100 by 40
        // turned by 90 or 270, the painter gets 40 by 100.
        if (std::abs(std::fmod(degrees, 180)) == 90) std::swap(box.w, box.h);
        Canvas::Scope turned(canvas, canvas.box().centre(), degrees * PI / 180);
        Canvas::Scope placed(canvas, box.centre() * -1);
        paint(canvas, box, recipe);
    }
    // The marks are measured upright; a turned picture would need them turned too, and none is a face or a bubble.
    if (std::fmod(recipe.number("turn", 0), 360) != 0) canvas.marks = {};
    if (const double alpha = recipe.number("alpha", 1); alpha < 1) canvas.fade(BLACK.alpha(alpha));
    return canvas;
}

// The jobs keep references and pointers into the book, so it must outlive them.
void addPictureJobs(const Cookbook& book, std::vector<Job>& jobs) {
    for (const auto& atlas : book.atlases) {
        std::string inputs;
        for (const auto& [name, recipe] : atlas.second) inputs += name + '\t' + recipe.line + '\n';
        jobs.push_back(
            {atlas.first, inputs, [&atlas](const fs::path& out) { saveAtlas(atlas.second, out / atlas.first); }});
    }
    std::map<std::string, std::vector<const Recipe*>> groups;
    // Linked files have the same bytes, so names share a group only when their extensions match
    // too.
    for (const auto& [name, recipe] : book.files)
        groups[identityOf(recipe) + fs::path(name).extension().string()].push_back(&recipe);
    for (const auto& group : groups) {
        const auto& alike = group.second;
        std::string inputs = alike.front()->line;
        // The names count as inputs, so that a name added or dropped gives the job a new key.
        for (const Recipe* recipe : alike) inputs += '\n' + recipe->name;
        jobs.push_back({alike.front()->name, inputs, [alike](const fs::path& out) { saveFiles(alike, out); }});
    }
}

}  // namespace artgen
