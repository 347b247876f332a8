/*
 * Declares the controller that runs the tower's panels. Its handlers feed InfiniteTowerModel and
 * open the slots below, and the two counts follow each other under one timer.
 */
#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class InfiniteFBResultView;
class InfiniteSkillView;
class InfiniteTowerView;
class TowerEndCountView;
class TowerStartCountView;

namespace moxproto {
class m_rune_challenge_result_toc;
class m_rune_enter_toc;
class m_rune_info_toc;
}  // namespace moxproto

class InfiniteTowerController : public Controller<InfiniteTowerController> {
public:
    void init();
    /// Challenges the next floor.

private:
    void definePanels();
    void m_rune_info_toc(const moxproto::m_rune_info_toc& reply);
    void m_rune_enter_toc(const moxproto::m_rune_enter_toc& reply);
    void m_rune_challenge_result_toc(const moxproto::m_rune_challenge_result_toc& result);
    void showResultView(const moxproto::m_rune_challenge_result_toc& result);
    // Takes the slot as a parameter because both counts open this way.
    void openCountDown(PanelSlot& countDown, const OpenCloseRequest& request);
    void removeCountDowns();
    void cleanUp();

    PanelOpener<InfiniteTowerView> towerPanel_;
    PanelOpener<InfiniteSkillView> skillPanel_;
    PanelOpener<TowerStartCountView> startCount_;
    PanelOpener<TowerEndCountView> endCount_;
    PanelOpener<InfiniteFBResultView> resultView_;
    // Runs from entry until the monsters appear, then swaps startCount_ for endCount_. It has to
    // be stopped wherever the counts are closed from outside.
    Timer monstersDue_;
};
