#pragma once

#include "artgen/Recipe.h"
#include "artgen/canvas/Canvas.h"

namespace artgen {

enum class Hair { Topknot, Long, Ponytail, Buns, Wild, Bald };
enum class Hat { None, Band, Helmet, Cap, Crown, Horns, Feathers };
enum class Arms { None, Sword, Staff, Glaive, Hammer, Spear, Fan };

/// How a person looks, in a portrait and as a figure alike.
struct Look {
    Colour cloth;
    Colour trim = GOLD;
    Colour hair = rgb(0x2c2230);
    Hair hairStyle = Hair::Topknot;
    Hat hat = Hat::None;
    Arms arms = Arms::None;
    bool robe = false;
    bool armour = false;
    bool cape = false;
    bool beard = false;
    bool female = false;
    Colour skin = rgb(0xf8d4b0);
    Colour eyes = rgb(0x5a3420);
};

/// A role of the class; finer clothes from tier 0 upwards.
Look roleLook(int category, int sex, int tier);
/// From `who=NAME`, or else `class`, `sex` and `tier`; the recipe's colour dyes the clothes.
Look lookOf(const Recipe& recipe);

/// Both draw round the origin for a head of radius 20. `yaw` is 0 facing the viewer and PI / 2 facing right.
void drawHead(Canvas& canvas, const Look& look, double yaw, bool eyesShut = false);
/// The hair that hangs down the back.
void drawMane(Canvas& canvas, const Look& look, double yaw);

}  // namespace artgen
