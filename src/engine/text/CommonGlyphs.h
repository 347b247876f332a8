#pragma once

#include <string>
#include <vector>

#include "engine/text/GlyphAtlas.h"

/// What the glyph atlas rasterises in spare time, before a panel's first opening asks for it.
const std::u32string& commonCharacters();
const std::vector<GlyphStyle>& commonGlyphStyles();
