/*
 * Lays out the pictures of the chosen recipes in rows, left to right, and crops the sheet to the
 * height they take.
 */
#include "artgen/ContactSheet.h"

#include <algorithm>

#include "artgen/Pictures.h"
#include "artgen/Skins.h"

namespace artgen {

Canvas contactSheet(const Cookbook& book, std::string_view prefixes) {
    constexpr int WIDTH = 1500, MAX_HEIGHT = 1500, GAP = 8;
    Canvas sheet(WIDTH, MAX_HEIGHT);
    sheet.rect(sheet.box()).fill(rgb(0x4a4a40));
    Point at{GAP, GAP};
    double bottom = GAP;
    const auto put = [&](const Canvas& picture) {
        // A picture that would pass the right edge starts a row under the lowest one so far: at x
        // 1208, one 300 wide would end at 1508, past 1500.
        if (at.x + picture.width() > WIDTH) at = {GAP, bottom};
        sheet.draw(picture, at);
        at.x += picture.width() + GAP;
        bottom = std::max(bottom, at.y + picture.height() + GAP);
    };

    std::vector<const Cookbook::Section*> sections{&book.files, &book.skins};
    for (const auto& [name, section] : book.atlases) sections.push_back(&section);
    for (const auto& prefix : split(prefixes, ",")) {
        for (const auto* section : sections) {
            for (const auto& [name, recipe] : *section) {
                // An empty prefix, which an empty list splits into, matches every name. Once a row
                // starts below the sheet, the rest are skipped undrawn.
                if (!name.starts_with(prefix) || recipe.kind == "particles" || at.y > MAX_HEIGHT) continue;
                section == &book.skins ? void(std::ranges::for_each(samplesOf(recipe), put)) : put(drawPicture(recipe));
            }
        }
    }
    return sheet.cropped({0, 0, WIDTH, std::min<double>(bottom, MAX_HEIGHT)});
}

}  // namespace artgen
