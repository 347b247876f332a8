#pragma once

/// The glows round the icons of goods above the first grade, which nearly every panel that shows goods draws.
namespace GoodsGlows {

/// Reads the glows' descriptions in spare time, one a step, so that the first cells that glow read no file: once a
/// client, from the first call on.
void readAhead();

}  // namespace GoodsGlows
