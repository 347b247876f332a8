#pragma once

#include <memory>
#include <string>

#include "ui/windows/BaseLayer.h"

namespace moxproto {
class m_bf_info_toc;
class m_bf_log_toc;
}  // namespace moxproto

/// The content of one tab of the hundred-server hall. The hall hands it every state reply while it is shown; each tab
/// keeps to the replies of its own menu type.
class BaiFuTab : public BaseLayer {
public:
    using BaseLayer::BaseLayer;

    virtual void updateData(const moxproto::m_bf_info_toc& /*reply*/) {}
    virtual void updateLotteryLogs(const moxproto::m_bf_log_toc& /*reply*/) {}
};

namespace baifu {

/// The strip over a tab's section, with the picture of its title over it when one is named.
std::unique_ptr<Node> getTitleSpr(const std::string& picture = {}, float width = 700);

}  // namespace baifu
