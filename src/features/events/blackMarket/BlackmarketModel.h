#pragma once

#include "base/Singleton.h"
#include "ui/model/BaseModel.h"

namespace moxproto {
class m_black_market_info_toc;
}

/// The black market's red dot: lit once the player may buy something, and put out for good once the panel has been
/// opened while it was lit.
class BlackmarketModel : public BaseModel, public Singleton<BlackmarketModel> {
public:
    void updateInfo(const moxproto::m_black_market_info_toc& info);
    bool isNotice() const { return isNExist_; }
    /// Only while the dot is lit.
    void setClickStatus(bool clicked);

private:
    bool isClicked_ = false;
    bool isNExist_ = false;
};
