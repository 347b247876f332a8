/*
 * Turns a recipe into a Look. lookOf chooses between two sources: roleLook computes clothes from
 * class, sex and tier, while namedLook searches the two tables and makes up a look for a name it
 * does not find. Either way the recipe's colour is applied last, so it dyes the clothes whatever
 * the source.
 */
#include "artgen/figures/Look.h"

#include <algorithm>

#include "artgen/canvas/Dice.h"

namespace artgen {
namespace {

constexpr Colour SILVER = rgb(0xdce0ec);
constexpr Colour STONE = rgb(0x9a9ca0);

struct Character {
    std::string_view name;
    Look look;
};

// Fields left out keep the defaults of Look, such as the dark hair of the guard. Designated
// initialisers must follow the order in which Look declares its fields, so a new field has to be
// placed alike in both.
constexpr Character TOWNSFOLK[] = {
    {"elder",
     {.cloth = rgb(0x8a7a58), .trim = CREAM, .hair = SILVER, .arms = Arms::Staff, .robe = true, .beard = true}},
    {"guard", {.cloth = rgb(0x46628c), .trim = rgb(0xb8c0cc), .hat = Hat::Helmet, .arms = Arms::Spear, .armour = true}},
    {"merchant", {.cloth = rgb(0xc08428), .trim = rgb(0x8c2c20), .hat = Hat::Cap, .robe = true, .beard = true}},
    {"maiden",
     {.cloth = rgb(0xec8ca8), .trim = CREAM, .hairStyle = Hair::Buns, .arms = Arms::Fan, .robe = true, .female = true}},
    {"smith",
     {.cloth = rgb(0x70482c),
      .trim = rgb(0xc04028),
      .hairStyle = Hair::Wild,
      .hat = Hat::Band,
      .arms = Arms::Hammer,
      .beard = true,
      .skin = rgb(0xdca070)}},
    {"monk",
     {.cloth = rgb(0xe09020), .trim = rgb(0xb02820), .hairStyle = Hair::Bald, .arms = Arms::Staff, .robe = true}},
    {"scholar",
     {.cloth = rgb(0x6cb0a4),
      .trim = CREAM,
      .hairStyle = Hair::Long,
      .hat = Hat::Cap,
      .arms = Arms::Fan,
      .robe = true}},
    {"general",
     {.cloth = rgb(0x9c2420), .hat = Hat::Helmet, .arms = Arms::Glaive, .armour = true, .cape = true, .beard = true}},
};

constexpr Character CREATURES[] = {
    {"statue",
     {.cloth = STONE,
      .trim = STONE.light(0.3),
      .hair = STONE.dark(0.2),
      .hat = Hat::Crown,
      .arms = Arms::Sword,
      .armour = true,
      .cape = true,
      .skin = STONE.light(0.2),
      .eyes = STONE.dark(0.3)}},
    {"demon",
     {.cloth = rgb(0x38243c),
      .trim = rgb(0xd04830),
      .hair = SILVER,
      .hairStyle = Hair::Wild,
      .hat = Hat::Horns,
      .arms = Arms::Glaive,
      .armour = true,
      .cape = true,
      .skin = rgb(0xc8584c),
      .eyes = rgb(0xffc020)}},
    {"bandit",
     {.cloth = rgb(0x5c5840),
      .trim = rgb(0xb03028),
      .hairStyle = Hair::Wild,
      .hat = Hat::Band,
      .arms = Arms::Sword,
      .beard = true,
      .skin = rgb(0xd8a478)}},
    {"ghoul",
     {.cloth = rgb(0x2c4058),
      .trim = rgb(0xc8b060),
      .hairStyle = Hair::Long,
      .hat = Hat::Cap,
      .arms = Arms::Spear,
      .robe = true,
      .skin = rgb(0x9cc4a8),
      .eyes = rgb(0xe02020)}},
    {"witch",
     {.cloth = rgb(0x60288c),
      .trim = rgb(0x70e0c0),
      .hair = SILVER,
      .hairStyle = Hair::Long,
      .hat = Hat::Horns,
      .arms = Arms::Staff,
      .robe = true,
      .cape = true,
      .female = true,
      .skin = rgb(0xd8c8ec),
      .eyes = rgb(0xd02060)}},
};

Look namedLook(const std::string& who) {
    // The digit is the class, and only "hero2" is female: "hero3" becomes roleLook(3, 1, 3). This
    // test comes before the tables, so an entry there named "hero" and one more letter would never
    // be found.
    if (who.size() == 5 && who.starts_with("hero")) return roleLook(who[4] - '0', who == "hero2" ? 2 : 1, 3);
    for (const Character& character : TOWNSFOLK) {
        if (character.name == who) return character.look;
    }
    for (const Character& character : CREATURES) {
        if (character.name == who) return character.look;
    }
    // The name seeds the dice, so an unknown name gets its look from its spelling alone. The pick
    // must stay ahead of the colour, since swapping the two draws would change such people. Only
    // townsfolk serve as models, never creatures.
    Dice dice(hashOf(who));
    Look look = dice.pick(TOWNSFOLK).look;
    look.cloth = vividColour(dice.next()).dark(0.15);
    return look;
}

}  // namespace

Look roleLook(int category, int sex, int tier) {
    constexpr int DYES = 6;
    constexpr uint32_t CLOTH[][DYES] = {{0xa8743c, 0xb83428, 0x3868a8, 0x484050, 0xd8a030, 0xd8dce4},
                                        {0x7ca8b8, 0x58a0e0, 0xe8ecf4, 0x48b8a0, 0x4050b8, 0xf0a8c0},
                                        {0x788858, 0x8448b8, 0x2c8868, 0x403058, 0xb03878, 0xe0c060}};
    // Out of range classes fall to the nearest one: 0 counts as 1 and 9 as 3.
    const int line = std::clamp(category, 1, 3) - 1;
    // Dyes repeat after six tiers while the other marks of rank do not: tier 7 has the cloth of
    // tier 1 but also the cape, which comes with tier 3.
    Look look{.cloth = rgb(CLOTH[line][tier % DYES]), .cape = tier >= 3, .female = sex == 2};
    look.trim = tier == 0 ? CREAM.dark(0.15) : GOLD;
    if (line == 0) {
        look.hair = rgb(look.female ? 0x7a3024 : 0x3a2620);
        look.hairStyle = look.female ? Hair::Ponytail : Hair::Wild;
        // In this line armour begins at tier 1, and the helmet replaces the band at tier 4.
        look.hat = tier >= 4 ? Hat::Helmet : Hat::Band;
        look.arms = Arms::Sword;
        look.armour = tier > 0;
    } else if (line == 1) {
        look.hair = look.female ? rgb(0x283050) : SILVER;
        look.hairStyle = look.female ? Hair::Buns : Hair::Long;
        look.hat = tier > 0 ? Hat::Crown : Hat::None;
        look.arms = Arms::Staff;
        look.robe = true;
        look.eyes = rgb(0x2c68b8);
    } else {
        look.hair = rgb(look.female ? 0x6c3c8c : 0x243430);
        look.hairStyle = look.female ? Hair::Long : Hair::Ponytail;
        look.hat = Hat::Feathers;
        look.arms = Arms::Glaive;
        look.robe = look.female;
        look.eyes = rgb(0x2c8858);
    }
    return look;
}

Look lookOf(const Recipe& recipe) {
    // A missing key counts as 1 and a fraction is cut off, so 2.9 becomes 2.
    const auto whole = [&](std::string_view key) { return static_cast<int>(recipe.number(key, 1)); };
    // `tier` alone does not make a role; without class or sex the look comes from `who`, or from
    // the recipe's own name.
    const bool isRole = recipe.options.contains("class") || recipe.options.contains("sex");
    Look look =
        isRole ? roleLook(whole("class"), whole("sex"), whole("tier")) : namedLook(recipe.option("who", recipe.name));
    look.cloth = recipe.colourOr(look.cloth);
    return look;
}

}  // namespace artgen
