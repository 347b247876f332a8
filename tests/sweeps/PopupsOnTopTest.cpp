#include <functional>

#include "config/InstanceMaps.h"
#include "engine/Stage.h"
#include "proto/answer.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "ui/windows/BackKey.h"
#include "ui/windows/Dialogs.h"
#include "ui/windows/PanelOpener.h"

namespace {

using testing::IsEmpty;

using PopupsOnTop = ClientTest;

/// A popup that a panel's button opens beside the panel stack, on the top layer.
struct Popup {
    const char* name;
    std::function<void()> openPanel;
    std::function<void()> openPopup;
    /// The panel that stays while the popup is shown; the back key closes it next when it is on the stack.
    const char* panel;
    bool onTheStack = true;
};

// The back key goes to what is drawn in front: a popup on the top layer closes first, as its close button would, and
// only the next press closes the panel behind it, which until then stays as it was.
TEST_F(PopupsOnTop, TheBackKeyClosesEachPopupBeforeThePanelBehindIt) {
    enterGame();
    const Popup popups[] = {
        {"the quiz's ranking",
         [this] {
             gameGlobal().map.mapId = QUIZ_MAP_ID;
             dispatchEvent<EventType::CHANGED_MAP>();
             deliver<moxproto::m_answer_info_toc>("my_score: 100 my_rank: 1 ranks { rank: 1 role_name: \"甲\" }");
         },
         [] { tap("查看排名"); }, "AnswerInfoView", false},
        {"the imperial tombs' rules", [] { openPanel(EventType::OPEN_CLOSE_KUA_FU_VIEW); }, [] { tap("help"); },
         "KuafuBossCopyPanel"},
        {"the newcomers' map's introduction", [] { openPanel(EventType::OPEN_CLOSE_NEWPLAYER_DABAO_FB_VIEW); },
         [] { tap("helpbtn"); }, "NewPlayerDaBaoFBView"},
        {"a countdown over a panel", [] { openPanel(EventType::OPEN_CLOSE_BAG_VIEW); },
         [] { ui::createTimeDialog({.time = 5, .msg = "5秒后自动传送回任务NPC"}); }, "BagView"},
    };
    const auto shownOnTop = [] {
        std::vector<Node*> shown;
        for (Node* child : LayerManager::topLayer().getChildren())
            if (child->isShown()) shown.push_back(child);
        return shown;
    };
    for (const Popup& popup : popups) {
        SCOPED_TRACE(popup.name);
        popup.openPanel();
        frame();
        ASSERT_TRUE(PanelRegistry::find(popup.panel)->isOpen());
        const Texts stack = panels();
        const auto before = shownOnTop();
        popup.openPopup();
        frame();
        Node* opened = nullptr;
        for (Node* shown : shownOnTop())
            if (std::ranges::find(before, shown) == before.end()) opened = shown;
        ASSERT_TRUE(opened) << "the popup stands on the top layer";
        EXPECT_EQ(ui::backKeyWindow(), opened);
        const Handle<Node> handle(*opened);

        Stage::getInstance().pressKey(Key::Back);
        frame();
        EXPECT_FALSE(handle) << "the popup went first";
        EXPECT_TRUE(PanelRegistry::find(popup.panel)->isOpen());
        EXPECT_EQ(panels(), stack);
        if (popup.onTheStack) {
            Stage::getInstance().pressKey(Key::Back);
            frame();
            EXPECT_THAT(panels(), IsEmpty()) << "and then the panel";
        }
        PanelRegistry::find(popup.panel)->close();
        frame();
    }
}

}  // namespace
