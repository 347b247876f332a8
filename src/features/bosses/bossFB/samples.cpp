#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples bossFBSamples{
    {.name = "BossAllPanel", .request = {.index = 3}},
    {.name = "BossAllPanel.rare", .view = "BossAllPanel", .request = {.index = 2}},
    {.name = "BossFBView", .request = {.index = 2}},
    {.name = "BossFBView.highExplosive", .view = "BossFBView", .request = {.index = 1}},
    {.name = "BossFBView.personal", .view = "BossFBView", .request = {.index = 3}},
    // Opened by the guide, the personal boss's page points at its entry.
    {.name = "BossFBView.personalGuide", .view = "BossFBView", .request = {.index = 3, .show_guide = true}},
    {.name = "BossFBView.prerogative", .view = "BossFBView", .request = {.index = 4}},
    // At the second rebirth tier the first card's boss is a tall one, which the card shrinks below its level.
    {.name = "BossFBView.prerogativeTall", .view = "BossFBView", .role = rebornTo(2), .request = {.index = 4}},
    {.name = "BossFBView.fieldBosses", .view = "BossFBView", .request = {.index = 6}},
    {.name = "BossFBView.bossLevels", .view = "BossFBView", .request = {.index = 7}},
    {.name = "BossInfoSubView", .request = {.id = 70000203}},
};

}  // namespace
}  // namespace gallery
