/*
 * Times the toolkit at two jobs: frames of a scrolling list, short and long, and the layout of a
 * rich text label. Both scroll benchmarks share scrollList(), and the long one is judged by its
 * ratio to the short one, so its row appears only when both have run.
 */
#include <benchmark/benchmark.h>

#include "Target.h"
#include "base/Singleton.h"
#include "engine/Stage.h"
#include "ui/lists/TableView.h"

namespace {

constexpr float FRAME = 1.f / 60;

/// One frame of a list that moves up and down through its last rows.
void scrollList(benchmark::State& state, int rowCount) {
    // Comes before getInstance(), so that the stage is built anew and the references taken below
    // stay valid.
    Singletons::destroyAll();
    Stage& stage = Stage::getInstance();
    auto& list = stage.getRoot().addChild(ui::newSimpleTableview(
        {.size = {400, 400}, .cellSize = {400, 50}, .count = rowCount, .updateCell = [](TableCell& cell, int index) {
             cell.removeAllChildren();
             ui::addCentered(cell, ui::newLabel(fmt::format("第{:05}名", index)));
         }}));
    int frame = 0;
    for (auto _ : state) {
        // The distance from the end runs 500, 490 down to 0 and back up to 490 over 100 frames,
        // one 50-high row every five frames.
        list.scrollTo(list.getMaxOffset() - std::abs(frame++ % 100 - 50) * 10);
        stage.tick(FRAME);
        benchmark::DoNotOptimize(stage.collect());
    }
}

void ScrollShortList(benchmark::State& state) {
    scrollList(state, 20);
}
BENCHMARK(ScrollShortList);

void ScrollLongList(benchmark::State& state) {
    scrollList(state, 10'000);
    targetRelativeTo(state, {"Scrolling 10,000 rows, against 20", 1.2, "times"}, "ScrollShortList");
}
BENCHMARK(ScrollLongList);

void LayOutRichText(benchmark::State& state) {
    Singletons::destroyAll();
    Markup markup;
    for (int part = 0; part < 10; ++part) {
        markup += "击杀 BOSS 可得，" + HtmlUtil::font("稀有装备", ui::color::green) +
                  HtmlUtil::link("立即前往。", "open|70", true);
    }
    for (auto _ : state) benchmark::DoNotOptimize(ui::newHtmlLabel(markup, {.width = 400}));
    target(state, {"Laying out a rich text of 200 characters", 0.3, "ms"});
}
BENCHMARK(LayOutRichText);

}  // namespace
