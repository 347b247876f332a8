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

void saveAtlas(const Cookbook::Section& recipes, const fs::path& plist) {
    Atlas atlas;
    std::map<std::string, size_t> sameLine;
    for (const auto& [name, recipe] : recipes) {
        // Emoticon frames repeat; everything else may vary with its name.
        const std::string key = recipe.kind == "emoticon" ? recipe.line : name;
        if (!sameLine.contains(key)) sameLine[key] = atlas.add(drawPicture(recipe));
        atlas.name(sameLine[key], name);
    }
    atlas.save(plist);
}

void saveFile(const Recipe& recipe, const fs::path& file) {
    if (recipe.kind == "particles") {
        writeFile(file, particleFile(recipe));
    } else {
        drawPicture(recipe).save(file);
    }
}

}  // namespace

Canvas drawPicture(const Recipe& recipe) {
    const Painter paint = painterOf(recipe);
    if (recipe.width < 1 || recipe.height < 1) throw std::runtime_error(recipe.name + ": the size is missing");
    const double glyphs = recipe.kind == "digits" ? static_cast<double>(digitGlyphs(recipe).size()) : 1;
    Canvas canvas(static_cast<int>(std::ceil(recipe.width * glyphs)), static_cast<int>(std::ceil(recipe.height)));
    {
        const double degrees = recipe.number("turn", 0);
        Box box = canvas.box();
        if (std::abs(std::fmod(degrees, 180)) == 90) std::swap(box.w, box.h);
        Canvas::Scope turned(canvas, canvas.box().centre(), degrees * PI / 180);
        Canvas::Scope placed(canvas, box.centre() * -1);
        paint(canvas, box, recipe);
    }
    if (const double alpha = recipe.number("alpha", 1); alpha < 1) canvas.fade(BLACK.alpha(alpha));
    return canvas;
}

void addPictureJobs(const Cookbook& book, std::vector<Job>& jobs) {
    for (const auto& atlas : book.atlases) {
        std::string inputs;
        for (const auto& [name, recipe] : atlas.second) inputs += name + '\t' + recipe.line + '\n';
        jobs.push_back(
            {atlas.first, inputs, [&atlas](const fs::path& out) { saveAtlas(atlas.second, out / atlas.first); }});
    }
    for (const auto& entry : book.files) {
        const Recipe& recipe = entry.second;
        jobs.push_back(
            {recipe.name, recipe.line, [&recipe](const fs::path& out) { saveFile(recipe, out / recipe.name); }});
    }
}

Canvas contactSheet(const Cookbook& book, std::string_view prefix) {
    constexpr int WIDTH = 1400, MAX_HEIGHT = 4000, GAP = 8;
    std::vector<const Cookbook::Section*> sections{&book.files};
    for (const auto& [name, section] : book.atlases) sections.push_back(&section);
    Canvas sheet(WIDTH, MAX_HEIGHT);
    sheet.rect(sheet.box()).fill(rgb(0x3a3430));
    Point at{GAP, GAP};
    double bottom = GAP;
    for (const auto* section : sections) {
        for (const auto& [name, recipe] : *section) {
            if (!name.starts_with(prefix) || recipe.kind == "particles") continue;
            const Canvas picture = drawPicture(recipe);
            if (at.x + picture.width() > WIDTH) at = {GAP, bottom};
            sheet.draw(picture, at);
            at.x += picture.width() + GAP;
            bottom = std::max(bottom, at.y + picture.height() + GAP);
        }
    }
    return sheet.cropped({0, 0, WIDTH, std::min<double>(bottom, MAX_HEIGHT)});
}

}  // namespace artgen
