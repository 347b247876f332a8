#pragma once

class GoodsModel;

/// The glows round the icons of goods above the first grade, which nearly every panel that shows goods draws.
namespace GoodsGlows {

/// Reads the glows' descriptions in spare time, one a step, so that the cells that glow read no file: once a client,
/// from the first call on, and held from then on.
void readAhead();
/// Reads at once the descriptions of the glow and the effects that a cell of these goods shows: for a panel's texts
/// made aside ahead (`PanelRules::textsAhead`), so that the cell of its first page reads no file.
void readFor(const GoodsModel& goods);

}  // namespace GoodsGlows
