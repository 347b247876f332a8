/*
 * Shows what the top three places of the rankings earn during the first three days. `build` fills
 * the dates and time left from the shared period, lays out one card per entry of the place table,
 * and finally asks the server for the seven-day welfare state. The button on a card opens the
 * ranking panel by its event.
 */
#include "features/welfare/openingOffers/ZhuLuXinFuView.h"

#include "features/welfare/openServerGift/OpenServerGiftController.h"
#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "features/welfare/openingOffers/OpeningWindow.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/util/Dates.h"
#include "ui/text/CountDownLabel.h"
#include "ui/windows/PanelsAhead.h"

namespace {

// The places share one reward item and differ in how many of it they give: 5, 2 and 1.
struct Place {
    const char* name;
    int64_t count;
};
constexpr int64_t PLACE_REWARD = 404003;
constexpr Place ZHU_LU_XIN_FU_VIEW_PLACES[] = {{"第一名", 5}, {"第二名", 2}, {"第三名", 1}};

}  // namespace

void ZhuLuXinFuView::build() {
    const auto period = OpeningWindow::firstThreeDays();
    setText("dates", OpeningWindow::datesText(period.start, period.start + 2 * SECONDS_PER_DAY), ui::color::blue);
    // At the end the count keeps its zero time.
    OpeningWindow::placeTimeLeft(*this, period,
                                 {.format = OpenServerGiftModel::secondFormatTime, .timeColor = ui::color::red});
    // Counting from 1 matches the layout's names: the first entry, index 0, goes into `place1`. A
    // further entry in the table would need a `place4` there.
    for (int n = 1; n <= std::ssize(ZHU_LU_XIN_FU_VIEW_PLACES); ++n) {
        auto& card = place(fmt::format("place{}", n), ui::newView("ZhuLuXinFuView.place"));
        card.setText("name", ZHU_LU_XIN_FU_VIEW_PLACES[n - 1].name, ui::color::yellow);
        card.place("reward",
                   ui::newGoodsIcon(config::Item{PLACE_REWARD, ZHU_LU_XIN_FU_VIEW_PLACES[n - 1].count, true}));
        card.place("go", ui::opensPanel(ui::newGreen3Button("前往查看"), EventType::OPEN_CLOSE_RANKING_VIEW));
    }
    OpenServerGiftController::m_welfare_query_tos(OpenServerGiftModel::SEVEN_DAY_WELFARE);
}
