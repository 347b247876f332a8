/*
 * Fills the two marriage dialogs that NPCs open. The envoy's panel watches the model's record and
 * asks the server for a new one, so its buttons follow the status the server last told. A press
 * opens another panel or puts a question, and the request leaves once the question is confirmed.
 * The entrance panel starts the change to the wedding map.
 */
#include "features/marriage/marriage/MarriageNpcViews.h"

#include "base/Text.h"
#include "features/marriage/marriage/MarriageController.h"
#include "features/marriage/marriage/MarriageModel.h"
#include "game/scene/SceneModule.h"
#include "proto/marriage.send.h"
#include "tables/mapClientVO.h"
#include "tables/npcBaseVo.h"
#include "ui/text/MultiLabel.h"

namespace {

MarriageModel& marriageNpcViewsModel() {
    return MarriageModel::getInstance();
}

// The request is a plain function pointer, so a lambda fits only if it captures nothing, and a
// request that takes an argument needs a wrapper such as `askWedding`.
void askAndCall(Markup question, void (*request)()) {
    MarriageController::getInstance().ask(std::move(question), request);
}

void askWedding() {
    send::m_marriage_wedding_req_tos(WEDDING_OP_ASK);
}

// The name is read at the press, not when the button is built, so it comes from the latest record.
void giveFlowers() {
    closePanel(EventType::OPEN_CLOSE_MARRIAGE_NPC_VIEW);
    openPanel<EventType::OPEN_CLOSE_MARRIAGE_FLOWER_VIEW>({.to_role_name = marriageNpcViewsModel().getLoverName()});
}

}  // namespace

void MarriageNPCView::build() {
    setTitleTxt("婚 姻");
    if (const auto npc = gameconfig::npcBaseVo().find(MarriageModel::WEDDING_ENVOY_NPC_ID))
        setHtml("words", HtmlUtil::fromDesign(npc->content()));
    // The watch stands before the request goes out, so the reply finds it in place.
    watch(marriageNpcViewsModel().marriage_info, &MarriageNPCView::showState);
    send::m_marriage_info_tos();
}

void MarriageNPCView::showState() {
    auto& state = place("state", ui::newView("MarriageNPCView.stateView"));
    switch (marriageNpcViewsModel().status()) {
        case MARRIAGE_STATUS_SINGLE:
            state.place("propose", ui::newCustomButton("#marriage/proposebtn.png", [] {
                            closePanel(EventType::OPEN_CLOSE_MARRIAGE_NPC_VIEW);
                            openPanel(EventType::OPEN_CLOSE_MARRIAGE_PROPOSE_VIEW);
                        }));
            break;
        case MARRIAGE_STATUS_ENGAGED:
            state.place("cancel", ui::newYellow1Button("取消订婚", [] {
                            askAndCall("取消订婚后双方爱意值会清除，确认取消订婚？", send::m_marriage_divorce_tos);
                        }));
            state.place("intimacy",
                        ui::newMultiLabel(
                            {{"当前爱意值："}, {text::number(marriageNpcViewsModel().getMarriageInfo().intimacy())}},
                            {.fontSize = 20, .color = ui::color::white}));
            state.place("flowers", ui::newGreen1Button("献花", giveFlowers));
            state.place("wedding", ui::newGreen1Button("完婚", [] { askAndCall("确定与对方完婚？", askWedding); }));
            break;
        case MARRIAGE_STATUS_MARRIED:
            state.place("divorce", ui::newYellow1Button("离婚", [] {
                            askAndCall("离婚后双方爱意值会清除，确认离婚吗？", send::m_marriage_divorce_tos);
                        }));
            break;
        // A status outside these three leaves the view without buttons.
        default: break;
    }
}

void MarriageEnterView::build() {
    setTitleTxt("婚礼殿堂", 25);
    place("enter", ui::newGreen1Button("进入", [] {
              const auto map = gameconfig::mapClientVO().find(WEDDING_MAP_ID);
              // Without a table row for the wedding map no change of map starts, yet the panel
              // closes all the same.
              if (map) SceneModule::startChangeMap(WEDDING_MAP_ID, map->liveMapX(), map->liveMapY());
              closePanel(EventType::OPEN_CLOSE_MARRIAGE_ENTER_VIEW);
          }));
}
