#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class AnswerEnterView;
class AnswerView;
class AnswerInfoView;
class Sprite;
struct AnswerChoice;
struct AnswerTouch;

namespace moxproto {
class m_answer_info_toc;
class m_answer_question_toc;
class m_answer_ready_notify_toc;
class m_answer_submit_toc;
}  // namespace moxproto

/// The quiz: its entry panel at the messenger, the question of an elder, the score panel on the quiz map, and the
/// picture that says how an answer went.
class AnswerController : public Controller<AnswerController> {
public:
    void init();

    /// Into the quiz's map.
    static void OpenAnswerMap();
    static void enterAnswerMap();
    static void RequestsubmitQuestionAnswer(const AnswerChoice& choice);
    /// The touch of a quiz elder.
    static void sendtouchEventToServer(const AnswerTouch& touch);

private:
    void m_answer_info_toc(const moxproto::m_answer_info_toc& info);
    void m_answer_question_toc(const moxproto::m_answer_question_toc& question);
    void m_answer_ready_notify_toc(const moxproto::m_answer_ready_notify_toc& notice);
    void m_answer_submit_toc(const moxproto::m_answer_submit_toc& result);
    void closeOnMap();
    /// 1, 2 or 3; any other value keeps the picture shown.
    void showResult(int result);

    PanelOpener<AnswerEnterView> enter_;
    PanelOpener<AnswerView> question_;
    PanelOpener<AnswerInfoView> info_;
    Handle<Sprite> result_;
};
