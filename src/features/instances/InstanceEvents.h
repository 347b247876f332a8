#pragma once

#include <cstdint>

#include "runtime/events/EventArgs.h"

namespace moxproto {
class m_copy_sweep_toc;
class m_dabao_fb_boss_toc;
class m_dabao_fb_boss_update_toc;
class m_world_boss_fb_info_toc;
}  // namespace moxproto

struct CommonInstance {
    int64_t fb_map_id = 0;
};

struct CopyFinish {
    /// Until the instance is to be left.
    int64_t secs = 0;
};

struct CopyReward {
    int64_t copy_type = 0;
};

struct ExpGain {
    /// Shown higher up and further right than any other.
    static constexpr int TEMPLE = 2;

    int type = 1;
    int64_t num = 0;
};

struct HeroTrialOptions {
    bool open = true;
    int64_t id = 0;  ///< the trial's quest
    int64_t accept_level = 0;
    int current_status = 0;
};

// An activity has started or stopped.
DECLARE_EVENT(ICON_STATUS_CHANGE);

// Entering and leaving.
DECLARE_EVENT(REQUEST_COMMON_FB_ENTER, CommonInstance);
DECLARE_EVENT(REQUEST_COMMON_FB_QUIT);
DECLARE_EVENT(UPDATE_COPY_REMAIN_NUM);
DECLARE_EVENT(M_COPY_SWEEP_TOC, moxproto::m_copy_sweep_toc);  // only of the valley defence
DECLARE_EVENT(RECV_M_COPY_FINISH_TOC, CopyFinish);
DECLARE_EVENT(RECV_M_COPY_FINISH_TOC_EXT);  // an instance has been left
DECLARE_EVENT(REWARD_GET_ONESELF_VIEW, CopyReward);
DECLARE_EVENT(CREAT_FAMILYMAP_TASK_GUIDE);
DECLARE_EVENT(ENTER_HEROFB_ENTRY_VIEW, HeroTrialOptions);

// Inside.
DECLARE_EVENT(UPDATE_GUAI_INFO, moxproto::m_world_boss_fb_info_toc);
DECLARE_EVENT(UPDATA_DIALY_BOSS_INFO);  // the record is BossModel::getDialyBossInfo
DECLARE_EVENT(M_EXAM_FINISH_TOC_BOSS_VIEW);
DECLARE_EVENT(M_DABAO_FB_BOSS_TOC, moxproto::m_dabao_fb_boss_toc);
DECLARE_EVENT(M_DABAO_FB_BOSS_UPDATE_TOC, moxproto::m_dabao_fb_boss_update_toc);
DECLARE_EVENT(EXP_ADD_ANI_EFF, ExpGain);

// The own role is alive again.
DECLARE_EVENT(REBORTH_SUCCESS);
DECLARE_EVENT(ROLE2_RELIVE_RETURN);
