#pragma once

#include <optional>

#include "base/Singleton.h"
#include "proto/dabao_fb.pb.h"
#include "ui/model/BaseModel.h"

/// The bosses of the treasure maps, as the server last listed them.
class FieldBossModel : public BaseModel, public Singleton<FieldBossModel> {
public:
    enum State { KILLED = 1, ALIVE = 2, DEAD = 3 };

    struct Boss {
        int64_t typeid_ = 0;
        int state = 0;
        int64_t map_id = 0;
        /// Its map's place among those of the list, from 1.
        int64_t layer = 0;
    };

    void setList(const moxproto::m_dabao_fb_boss_toc& list);
    /// A boss that the list lacks is ignored.
    void update(const moxproto::p_dabao_boss& boss);
    /// The first that is no other's slave, or else the first.
    std::optional<Boss> featured() const;

private:
    std::vector<Boss> bosses_;
};
