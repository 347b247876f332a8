#include <fmt/format.h>
#include <fmt/ranges.h>

#include <random>

#include "config/WorldConstants.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "engine/Stage.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MyPlayer.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/Waiting.h"
#include "support/WorldTest.h"
#include "ui/windows/PanelOpener.h"

namespace childrenRaiseTest {

namespace {

constexpr int64_t FIELD_MAP = 100003;

/// The veteran, married with two children, in the player's window: 培养 in the marriage panel, whatever came before
/// it, opens the children's panel.
class ChildrenRaise : public InAWindow<WorldTest> {
protected:
    void SetUp() override {
        InAWindow<WorldTest>::SetUp();
        // The marriage opens at the eighth rebirth tier.
        ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "rebirth 8"), "");
        settle();
    }
    static bool childrenShown() {
        const Node* panel = PanelRegistry::find("ChildrenMainView")->getNode();
        return panel && panel->isShown();
    }
    static bool tapWhenThere(std::string_view name) {
        if (!advanceWithPicturesUntil([name] { return find(name) != nullptr; }, 5)) return false;
        tap(name);
        return true;
    }
    static void frames(int count) {
        framesUntil([] { return false; }, count);
    }
    static void back() {
        Stage::getInstance().pressKey(Key::Back);
        frames(3);
    }
    /// The back key, where a panel is open to take it: with nothing left to close, it asks whether to leave the game.
    static void backOnce() {
        if (panels().empty()) return;
        back();
        if (shows("你确定要退出游戏吗？")) {
            ADD_FAILURE() << "the back key found nothing to close";
            tap("取消");
            frames(3);
        }
    }
    static void backUntilNothingIsOpen() {
        for (int i = 0; i < 6 && !panels().empty(); ++i) backOnce();
    }
    /// 培养 in the marriage panel: whether the children's panel comes and the marriage panel goes.
    [[nodiscard]] static bool raise() {
        openPanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
        if (!tapWhenThere("培养")) return false;
        return advanceWithPicturesUntil(childrenShown, 10) && !isOpen("MarriageView");
    }
    /// A tab of the children's panel and the popup that its button opens (a quick purchase, the discount), once in two
    /// bought from, then closed by the back key.
    static void popupClosedByBack(std::string_view tab, std::string_view button, std::mt19937& chance) {
        if (!tapWhenThere(tab) || !tapWhenThere(button)) return;
        frames(30);
        if (chance() % 2) {
            for (const std::string_view buy : {"购 买", "购买"}) {
                if (find(buy)) {
                    tap(buy);
                    frames(10);
                    break;
                }
            }
        }
        backOnce();
    }
    static void panelsBetween(std::mt19937& chance) {
        static const EventType OTHERS[] = {EventType::OPEN_CLOSE_BAG_VIEW,        EventType::OPEN_CLOSE_ROLE_VIEW,
                                           EventType::OPEN_CLOSE_FORGE_VIEW,      EventType::OPEN_CLOSE_HORCRUX_VIEW,
                                           EventType::OPEN_CLOSE_MAGIC_SEAL_VIEW, EventType::OPEN_CLOSE_MAIL_VIEW,
                                           EventType::OPEN_CLOSE_GOD_OF_WAR_VIEW, EventType::OPEN_CLOSE_FAIRY_VIEW};
        const int count = 1 + static_cast<int>(chance() % 4);
        for (int i = 0; i < count; ++i) {
            openPanel(OTHERS[chance() % std::size(OTHERS)]);
            frames(static_cast<int>(chance() % 20));
            if (chance() % 2) backOnce();
        }
    }
    void getExperienceAndGo(std::mt19937& chance) {
        if (!tapWhenThere("属性") || !tapWhenThere("获取经验") || !tapWhenThere("前往")) return;
        MyPlayer& me = ElementsManager::getMyPlayer();
        (void)advanceUntil([&me] { return !me.isUnderWay(); }, 20);
        frames(static_cast<int>(chance() % 30));
        if (chance() % 2) {
            domain<devserver::Maps>().moveTo(player(), FIELD_MAP);
            (void)advanceUntilOn(FIELD_MAP);
            frames(static_cast<int>(chance() % 30));
            if (chance() % 2) {
                EXPECT_TRUE(raise()) << "in the field";
                frames(static_cast<int>(chance() % 10));
            }
            domain<devserver::Maps>().moveTo(player(), MAIN_CITY_MAP_ID);
            (void)advanceUntilOn(MAIN_CITY_MAP_ID);
        }
        backUntilNothingIsOpen();
    }
    /// 培养 tapped twice, with a few frames between or none, or the back key soon after it.
    static void hurried(std::mt19937& chance) {
        openPanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
        if (!tapWhenThere("培养")) return;
        const int between = static_cast<int>(chance() % 4);
        frames(between);
        if (chance() % 2) {
            if (find("培养")) tap("培养");
        } else {
            backOnce();
        }
        frames(static_cast<int>(chance() % 20));
        backUntilNothingIsOpen();
    }
};

// Random rounds of what a player did before 培养 once did nothing: the quick purchases and the discount closed by the
// back key, other panels between, 获取经验's 前往 and a map left and come back to, double taps and a hurried back key.
TEST_F(ChildrenRaise, OpensTheChildrenPanelAfterAnyRoundOfPopupsPanelsJourneysAndHurriedTaps) {
    for (const unsigned seed : {1U, 2U, 3U}) {
        std::mt19937 chance(seed);
        for (int step = 1; step <= 12; ++step) {
            SCOPED_TRACE(fmt::format("seed {} step {}", seed, step));
            const PanelSlot& slot = *PanelRegistry::find("ChildrenMainView");
            ASSERT_TRUE(raise()) << fmt::format("open {} waiting {} panels {}", slot.isOpen(),
                                                slot.isWaitingForPictures(), fmt::join(panels(), ","));
            const unsigned kind = chance() % 6;
            switch (kind) {
                case 0: popupClosedByBack("属性", "升级", chance); break;
                case 1: popupClosedByBack("资质", "提升", chance); break;
                case 2: popupClosedByBack("资质", "gift", chance); break;
                case 3: getExperienceAndGo(chance); break;
                case 4: hurried(chance); break;
                default: break;
            }
            if (chance() % 3 == 0) {
                backUntilNothingIsOpen();
                panelsBetween(chance);
            }
            backUntilNothingIsOpen();
        }
    }
}

}  // namespace

}  // namespace childrenRaiseTest
