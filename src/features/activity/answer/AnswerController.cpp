/*
 * Turns the quiz's events and server messages into panels, requests and a result picture. On the
 * way out, a picked elder or option arrives as an event, and its handler sends one request; no
 * answer is judged here. On the way in, info messages open or refresh the score panel, a question
 * message opens the question panel, and a submit result or the last notice closes it. init makes
 * all these connections, so nothing works before it has run. The handlers share one piece of
 * state, whether question_ is open, and it decides which messages they act on.
 */
#include "features/activity/answer/AnswerController.h"

#include "engine/Sprite.h"
#include "features/activity/answer/AnswerEvents.h"
#include "features/activity/answer/AnswerModel.h"
#include "features/activity/answer/AnswerViews.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "game/scene/ElementKinds.h"
#include "game/scene/MapPanels.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/elements/SceneElement.h"
#include "game/widgets/sidePanel/FbBaseView.h"
#include "proto/answer.pb.h"
#include "proto/answer.send.h"
#include "proto/common_fb.send.h"
#include "proto/monster.send.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/time/TimerManager.h"
#include "ui/basics/Nodes.h"
#include "ui/notices/Tips.h"

FEATURE_ENTRY(AnswerController)

namespace {

/// The touch of a quiz elder.
constexpr int ELDER_TOUCH = 9;
/// A refresh this many seconds ahead ends the question that is open.
constexpr int64_t LAST_CALL = 6;
constexpr int TIMED_OUT = 3;
constexpr double RESULT_SECONDS = 2;
// Indexed by the result minus 1, and the file numbers run the other way: result 1 shows
// answer3.png, result 3 shows answer1.png.
const char* const RESULT_PICTURES[] = {"#common/answer3.png", "#common/answer2.png", "#common/answer1.png"};

// Copies only the fields that are present, so that the panel can tell a score left out from a
// score of 0. A repeated field has no presence of its own: an empty ranks list counts as left out,
// and the earlier ranking stays.
template <class Message>
AnswerInfo infoOf(const Message& message) {
    AnswerInfo info;
    if (message.has_my_score()) info.my_score = message.my_score();
    if (message.has_my_rank()) info.my_rank = message.my_rank();
    if (message.has_left_time()) info.left_time = message.left_time();
    if (message.ranks_size() > 0) {
        info.ranks.emplace();
        for (const auto& rank : message.ranks()) info.ranks->push_back({rank.rank(), rank.role_name(), rank.score()});
    }
    return info;
}

// On the quiz map any monster or NPC passes as an elder, whatever its type id; on other maps none
// does.
bool isElder(const SceneElement& element) {
    return AnswerModel::isInAnswermap() &&
           (element.eletype == ElementsManager::TYPE_MONSTER || element.eletype == ElementsManager::TYPE_NPC);
}

}  // namespace

void AnswerController::init() {
    enter_.opensOn(EventType::OPEN_ANSWER_ENTER_VIEW, "allPlist/answer.plist");
    question_.opensOn(EventType::OPEN_CLOSE_ANSWER_VIEW, "allPlist/answer.plist");
    info_.opensOn(EventType::OPEN_CLOSE_ANSWER_INFO_VIEW, FbBaseView::rules(170));
    listen<EventType::OPEN_ANSWRE_MAP>(&AnswerController::OpenAnswerMap);
    listen<EventType::REQUEST_SUBIT_QUESTION>(&AnswerController::RequestsubmitQuestionAnswer);
    listen<EventType::SENDANSWERTOUCH>(&AnswerController::sendtouchEventToServer);
    sceneHooks().elementPicked.connect(*this, [](SceneElement& element) {
        if (isElder(element)) dispatchEvent<EventType::SENDANSWERTOUCH>({element.id});
    });
    // The panels close at once, without waiting for the server to move the role off the map.
    listen<EventType::QUICT_ANSWER_MAP>([this] {
        closeOnMap();
        send::m_common_fb_quit_tos();
    });
    // Both open at the server's messages inside the quiz and go with the first other map.
    MapPanels::add(info_, MapPanels::ofMap(AnswerModel::getMapId()), MapPanelCue::Owner);
    MapPanels::add(question_, MapPanels::ofMap(AnswerModel::getMapId()), MapPanelCue::Owner);
    onMessage(&AnswerController::m_answer_info_toc);
    onMessage(&AnswerController::m_answer_question_toc);
    onMessage(&AnswerController::m_answer_ready_notify_toc);
    onMessage(&AnswerController::m_answer_submit_toc);
}

void AnswerController::OpenAnswerMap() {
    enterAnswerMap();
}

void AnswerController::enterAnswerMap() {
    send::m_common_fb_enter_tos(AnswerModel::getMapId());
}

void AnswerController::RequestsubmitQuestionAnswer(const AnswerChoice& choice) {
    send::m_answer_submit_tos(choice.npcId, choice.questionId, choice.option);
}

void AnswerController::sendtouchEventToServer(const AnswerTouch& touch) {
    send::m_monster_touch_tos(touch.id, ELDER_TOUCH);
}

void AnswerController::closeOnMap() {
    info_.close();
    question_.close();
}

// The first message opens the panel with its values; later ones are merged into the open view, so
// that it is not rebuilt.
void AnswerController::m_answer_info_toc(const moxproto::m_answer_info_toc& message) {
    const AnswerInfo info = infoOf(message);
    if (auto* view = info_.get()) return view->updateInfo(info);
    openPanel<EventType::OPEN_CLOSE_ANSWER_INFO_VIEW>(info);
}

void AnswerController::m_answer_question_toc(const moxproto::m_answer_question_toc& question) {
    // A question that comes while another is open is dropped, so the choices on screen keep
    // belonging to the elder and question they were built for.
    if (question_.isOpen()) return;
    openPanel<EventType::OPEN_CLOSE_ANSWER_VIEW>({question.npc_id(), question.question_id()});
}

void AnswerController::m_answer_ready_notify_toc(const moxproto::m_answer_ready_notify_toc& notice) {
    // Only a notice of exactly 6 seconds ends the question; one of 20 leaves it open and just
    // shows the tip.
    if (question_.isOpen() && notice.left_seconds() == LAST_CALL) {
        question_.close();
        showResult(TIMED_OUT);
    }
    ui::showTip(HtmlUtil::format("{}秒后刷新答题老人", notice.left_seconds()));
}

void AnswerController::m_answer_submit_toc(const moxproto::m_answer_submit_toc& result) {
    // A result that comes after the question has closed, for example through the last notice,
    // shows no picture.
    if (!question_.isOpen()) return;
    showResult(result.result());
    question_.close();
}

void AnswerController::showResult(int result) {
    // A picture still up is reused. A new one starts as that of result 3, which is therefore what
    // a value outside 1 to 3 shows when no picture is up.
    if (!result_) result_ = ui::addCentered(LayerManager::topLayer(), ui::newSpr(RESULT_PICTURES[TIMED_OUT - 1]));
    if (result >= 1 && result <= 3) result_->setPicture(RESULT_PICTURES[result - 1]);
    ::after(this, RESULT_SECONDS, [picture = Handle<Node>(result_)] { ui::removeSelf(picture); });
}
