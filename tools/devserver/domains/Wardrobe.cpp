#include "base/Text.h"
#include "config/derived/Collections.h"
#include "devserver/core/Domain.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/ItemUse.h"
#include "tables/fashions_activate.h"

namespace devserver {
namespace {

/// The fashions' activations. A fashion's stone activates its next stage, one a stone, up to the last stage that the
/// table gives it; the client opens the wardrobe on the fashion's tab once a stone is used. The wardrobe itself, its
/// pieces and what they show, is no business of this server.
class Wardrobe : public Domain {
    void init() override {
        for (const auto& [stone, stage] : gameconfig::fashions_stone())
            domain<ItemUse>().setEffectOf(
                stone, [fashion = stage.fashions()](const ItemUse::Use& use) { return activate(use, fashion); });
    }

    static int activate(const ItemUse::Use& use, int64_t fashion) {
        int64_t& stages = use.player.counters["wardrobe.activated." + text::number(fashion)];
        if (use.count != 1) return ERR_GOODS_CANNOT_USE;
        if (stages >= stagesOf(fashion)) return ERR_MAX_LEVEL;
        ++stages;
        return 0;
    }

    static int64_t stagesOf(int64_t fashion) {
        int64_t stages = 0;
        for (const auto stage : gameconfig::fashions_activate())
            if (stage.fashions() == fashion) stages = std::max(stages, stage.activate());
        return stages;
    }
};

DEVSERVER_DOMAIN(Wardrobe);

}  // namespace
}  // namespace devserver
