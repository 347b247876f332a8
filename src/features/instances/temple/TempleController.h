#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class ShenDianFBInforView;
class ShenDianFBView;

namespace moxproto {
class m_common_fb_boss_list_toc;
class m_shendian_info_toc;
class m_shendian_result_toc;
}  // namespace moxproto

class TempleController : public Controller<TempleController> {
public:
    void init();
    /// Also offers to buy the entry item when the bag lacks it; the server decides.
    static void challenge(int difficulty);
    static void enterNextLevel();
    /// Lets the next level be entered by itself; `TempleModel::mayTrust` says whether the role may.
    static void trust(bool trusting);

private:
    void m_shendian_info_toc(const moxproto::m_shendian_info_toc& reply);
    void m_shendian_result_toc(const moxproto::m_shendian_result_toc& reply);
    void m_common_fb_boss_list_toc(const moxproto::m_common_fb_boss_list_toc& reply);

    PanelOpener<ShenDianFBView> panel_;
    PanelOpener<ShenDianFBInforView> sidePanel_;
    int64_t shendianMapId_ = 0;  ///< the last temple map that the role was on
};
