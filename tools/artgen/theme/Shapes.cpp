/*
 * Holds the emblems that pictures are built from, as path texts, and draws or chooses among them.
 * shapeSuggestedBy() maps a thing's name to the name of a shape, which drawShape() looks up in the
 * same table, SHAPES. drawShape() throws on a name that is not there, and the suggestion may be
 * empty, so a caller has to test it before drawing. The table is constant, so the views handed out
 * stay valid for the whole run.
 */
#include <algorithm>
#include <stdexcept>

#include "artgen/theme/Theme.h"

namespace artgen {
namespace {

/// Paths in a square of 100 units.
struct Shape {
    // The key that recipes and drawShape() use. Renaming a shape breaks the recipes that ask for
    // it by name.
    std::string_view name;
    /// Characters of a name that call for this shape.
    std::string_view hints;
    // The silhouette, which gets the outline and the main colour. The engraving and the trim are
    // laid over it and may be left out.
    std::string_view body;
    // Lines that are stroked and never filled, so open paths are fine here.
    std::string_view engraving = {};
    /// Drawn over the body, in gold.
    std::string_view trim = {};
};

// Row order matters for the hints alone: if a character stood in two rows, the upper one would
// win. A row without hints can be had just by name. The paths follow SVG syntax with y growing
// downwards, except for E, which SVG does not have and Canvas::path has to understand. Where a
// body has a hole, as in the ring, the inner outline runs the opposite way to the outer one, which
// keeps the hole open under the nonzero fill rule too.
constexpr Shape SHAPES[] = {
    {"arrow", "", "M8 36 50 36 50 12 94 50 50 88 50 64 8 64Z"},
    {"chevron", "", "M22 10 48 10 84 50 48 90 22 90 56 50Z"},
    {"triangle", "", "M24 12 86 50 24 88Z"},
    {"close", "", "M12 26 26 12 50 36 74 12 88 26 64 50 88 74 74 88 50 64 26 88 12 74 36 50Z"},
    {"plus", "", "M39 10 61 10 61 39 90 39 90 61 61 61 61 90 39 90 39 61 10 61 10 39 39 39Z"},
    {"minus", "", "M10 39 90 39 90 61 10 61Z"},
    {"check", "", "M6 54 20 42 40 62Q60 28 86 10L95 20Q64 48 44 90Z"},
    {"lock", "锁钥",
     "M24 46 24 32C24 -2 76 -2 76 32L76 46 64 46 64 32C64 14 36 14 36 32L36 46ZM14 44 86 44 86 86Q86 94 78 94L22 94Q14 "
     "94 14 86Z",
     "E50 63 5 5M50 68 50 80"},
    {"star", "星", "M50 5 63 35 96 38 71 60 79 93 50 75 21 93 29 60 4 38 37 35Z"},
    {"heart", "心缘婚爱情", "M50 90C-16 46 14 -8 50 26C86 -8 116 46 50 90Z"},
    {"diamond", "钻", "M27 16 73 16 95 42 50 90 5 42Z", "M5 42 95 42M27 16 35 42 50 90 65 42 73 16M35 42 50 16 65 42"},
    {"ingot", "", "M28 46C28 12 72 12 72 46ZM3 34Q50 58 97 34Q90 62 76 80Q50 88 24 80Q10 62 3 34Z",
     "M27 45Q50 56 73 45"},
    {"coin", "币钱金", "E50 50 44 44", "E50 50 34 34M39 39 61 39 61 61 39 61Z"},
    {"crystal", "石晶矿玉片铁", "M50 4 76 28 72 72 50 96 28 72 24 28Z",
     "M50 4 42 34 43 68 50 96M24 28 42 34 76 28M28 72 43 68 72 72"},
    {"chest", "箱盒匣礼", "M8 44Q8 16 30 16L70 16Q92 16 92 44L90 86 10 86Z", "M8 48 92 48",
     "M20 18 30 16 30 86 20 86ZM70 16 80 18 80 86 70 86ZM42 40 58 40 58 58 50 64 42 58Z"},
    {"bag", "包袋囊", "M38 30 26 8Q50 16 74 8L62 30C100 56 100 94 50 94C0 94 0 56 38 30Z", "E50 66 11 11",
     "M32 27 68 27 68 37 32 37Z"},
    {"scroll", "卷符券图帖卡", "M22 16 78 16 78 84 22 84Z", "M36 34 64 34M36 50 64 50M36 66 54 66",
     "M12 7 88 7 88 20 12 20ZM12 80 88 80 88 93 12 93Z"},
    {"book", "书籍典诀册谱", "M18 8 84 8 84 92 18 92Z", "M31 8 31 92M18 26 31 26M18 50 31 50M18 74 31 74",
     "M56 18 74 18 74 60 56 60Z"},
    {"letter", "信邮函", "M6 22 94 22 94 80 6 80Z", "M6 22 50 58 94 22M6 80 38 48M94 80 62 48"},
    {"potion", "药水酒露瓶液油", "M40 14 60 14 60 36C100 52 88 95 50 95C12 95 0 52 40 36Z",
     "M21 62Q36 54 50 62Q64 70 79 62", "M35 5 65 5 63 19 37 19Z"},
    {"orb", "丹珠丸魂魄元蛋", "E50 50 40 40", "M28 56C26 28 66 24 68 48C68 64 46 66 46 52"},
    {"flame", "火炎焰烈烬",
     "M52 3C58 28 76 32 74 48Q82 44 82 34C104 70 78 96 50 96C16 96 0 64 26 32Q26 46 34 48C30 28 46 22 52 3Z", "",
     "M50 52C72 72 66 90 50 90C34 90 30 72 50 52Z"},
    {"bolt", "雷电闪", "M62 3 18 56 44 56 34 97 84 38 56 38 74 3Z"},
    {"sword", "剑刀刃斩杖斧枪戟杀战", "M95 5 89 27 42 70 30 58 73 11Z", "M86 14 38 62",
     "M20 48 52 80 45 87 34 76 18 95 5 82 24 66 13 55Z"},
    {"shield", "盾御防守", "M50 4Q68 16 88 16C90 58 78 80 50 96C22 80 10 58 12 16Q32 16 50 4Z", "",
     "M50 26 66 48 50 74 34 48Z"},
    {"helmet", "盔帽笠", "M12 86C4 4 96 4 88 86L66 92 68 56 50 62 32 56 34 92Z", "", "M50 2 59 30 50 58 41 30Z"},
    {"armour", "甲衣袍铠裳衫", "M34 10Q50 26 66 10L96 26 86 48 74 42 70 62 80 92 20 92 30 62 26 42 14 48 4 26Z",
     "M36 14 56 44M64 14 50 34", "M29 57 71 57 72 68 28 68Z"},
    {"boot", "靴鞋履", "M24 12 62 12 60 56Q92 62 92 88L20 88Q28 54 24 12Z", "M21 78 90 78", "M20 8 66 8 65 23 21 23Z"},
    {"ring", "戒镯环腕带", "M50 26C6 26 6 95 50 95C94 95 94 26 50 26ZM50 40C76 40 76 82 50 82C24 82 24 40 50 40Z", "",
     "M38 6 62 6 71 20 50 42 29 20Z"},
    {"necklace", "链坠佩", "M14 8 22 8Q26 48 50 50Q74 48 78 8L86 8Q82 50 58 57L68 72 50 96 32 72 42 57Q18 50 14 8Z", "",
     "M50 62 58 73 50 85 42 73Z"},
    {"wing", "翼羽翅", "M10 84C4 36 44 26 95 6Q92 30 72 38L86 40Q76 58 58 58L68 64Q56 76 40 72L44 82Q26 80 10 84Z",
     "M24 66Q40 44 72 38M30 68Q44 58 58 58"},
    {"crown", "冠王皇尊榜", "M6 26 30 48 50 12 70 48 94 26 82 84 18 84Z", "M16 70 84 70", "E50 54 7 7"},
    {"flag", "旗令帮盟", "M22 10 92 14 72 36 92 60 22 62Z", "", "M14 4 24 4 24 96 14 96Z"},
    {"gear", "",
     "M42 5 58 5 61 19 66 21 77 13 88 24 80 36 82 40 95 42 95 58 82 60 80 65 88 76 77 87 66 79 61 81 58 95 42 95 39 81 "
     "34 79 23 87 12 76 20 65 18 60 5 58 5 42 18 40 20 36 12 24 23 13 34 21 39 19Z",
     "E50 50 15 15"},
    {"horn", "喇叭", "M6 38 30 38Q56 32 70 10L70 90Q56 68 30 62L6 62ZM79 30Q104 50 79 70Q88 50 79 30Z", "M30 38 30 62"},
    {"speech", "", "M50 12C108 12 108 74 50 74L22 92 26 69C-8 54 2 12 50 12Z", "E31 43 3 3E50 43 3 3E69 43 3 3"},
    {"hand", "", "M28 12Q35 0 43 12L45 38Q54 32 59 41Q68 37 72 46Q84 44 85 56Q86 78 76 94L40 94 11 58Q16 46 30 60Z",
     "M45 38 46 54M59 41 59 55M72 46 71 57"},
    {"clock", "", "E50 50 43 43", "M50 22 50 52 70 62"},
    {"signal", "",
     "M6 66 22 66 22 90 6 90ZM30 50 46 50 46 90 30 90ZM54 32 70 32 70 90 54 90ZM78 10 94 10 94 90 78 90Z"},
    {"person", "", "E50 29 22 23M8 92C8 44 92 44 92 92Z"},
    {"mountain", "", "M4 92 32 40 44 56 64 14 96 92Z", "M64 14 56 42 64 52M32 40 38 64"},
    {"leaf", "草叶花果木参芝", "M12 90C0 36 40 12 92 8C92 60 70 90 22 82Z",
     "M14 88Q40 50 72 28M36 60 36 42M44 52 62 56"},
};

}  // namespace

// Works in three layers, body, engraving and trim, in the table's units of 100, which the scope
// scales to the box.
void drawShape(Canvas& canvas, Box box, std::string_view name, Colour colour) {
    const Shape* shape = std::ranges::find(SHAPES, name, &Shape::name);
    if (shape == std::end(SHAPES)) throw std::runtime_error("no such shape: " + std::string(name));
    const Box square = box.square();
    // The outline is measured in shape units and scaled with the drawing, so dividing by the scale
    // keeps it at 2.2 on the canvas for squares of about 24 to 55. Beyond that the limits take
    // over: a square of 16 gets 9 units, or 1.44, and one of 100 gets 4 units, or 4.
    const double scale = square.w / 100, edge = std::clamp(2.2 / scale, 4.0, 9.0);
    const Canvas::Scope scope(canvas, square.at(0, 0), 0, {scale, scale});
    // The gradient runs from upper left to lower right in shape units, not in those of the part,
    // so body and trim look lit by the same light.
    const auto face = [](Colour base) {
        return Paint::linear({30, 5}, {65, 95},
                             {{0, base.light(0.75)}, {0.45, base.light(0.12)}, {1, base.dark(0.35)}});
    };
    // The fill comes after the stroke and covers its inner half, so about half of `edge` shows,
    // all of it outside the shape.
    canvas.path(shape->body).stroke(colour.dark(0.85), edge).fill(face(colour));
    if (!shape->engraving.empty()) canvas.path(shape->engraving).stroke(colour.dark(0.65).alpha(0.75), edge * 0.65);
    // Last, because the trim has to hide the engraving and outline beneath it.
    if (!shape->trim.empty()) canvas.path(shape->trim).stroke(INK, edge * 0.7).fill(face(GOLD.light(0.15)));
}

// Gives an empty view when no character is a hint, and also for an empty name.
std::string_view shapeSuggestedBy(std::string_view name) {
    // The last character of a Chinese name says what the thing is; those before it only describe it.
    const auto letters = characters(name);
    // Later characters win: 火焰剑 is a sword, although 火 and 焰 call for a flame. In 雷神 the last
    // character is no hint, so the search moves back to 雷 and finds the bolt.
    for (auto letter = letters.rbegin(); letter != letters.rend(); ++letter) {
        for (const Shape& shape : SHAPES) {
            // The whole character is searched for, not its bytes. UTF-8 lead bytes differ from
            // continuation bytes, so a match cannot begin in the middle of another character.
            if (shape.hints.find(*letter) != std::string_view::npos) return shape.name;
        }
    }
    return {};
}

}  // namespace artgen
