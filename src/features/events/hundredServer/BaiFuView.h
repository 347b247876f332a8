#pragma once

#include "game/widgets/hall/EventHall.h"

namespace moxproto {
class m_bf_info_toc;
class m_bf_log_toc;
}  // namespace moxproto

/// The hall of the hundred-server event: a tab for each menu that the server lists, the menu's period and rules above
/// its page, and the page of its type.
class BaiFuView : public EventHall {
public:
    /// The request's `index` is the menu type to show first, as links and jumps name it.
    explicit BaiFuView(const OpenCloseRequest& request);

    /// Asks for the glyphs of the title, the tabs and every menu's rules, any of which may be the first page shown
    /// (`ui::readsAhead`). Again only once the menus or the glyphs' generation change.
    static void prepareTextsAhead();
    /// The digit strip of the lucky draw's prizes, for the hall's opener to decode ahead while that menu runs.
    static std::vector<std::string> picturesAhead();

    /// For the page shown, which keeps to its own type.
    void updateData(const moxproto::m_bf_info_toc& reply);
    /// Only while the lucky draw is shown.
    void updateLotteryLogs(const moxproto::m_bf_log_toc& reply);
    int64_t shownType() const { return acttype_; }

private:
    void updateContentInfo(int index);

    int64_t acttype_ = 0;
};
