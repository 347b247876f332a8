#pragma once

#include <map>

#include "config/ActIconConstant.h"
#include "devserver/core/Domain.h"

namespace devserver {

/// The server's switches: which activities run, by the server's day, the day of the week and the developer's word
/// (`icon NAME on|off`), and whether the server has been merged with others (`merge on|off`).
class Switches : public Domain {
public:
    bool isMerged() const { return merged_; }
    bool isOn(ActIconConstant::Id icon) const;

    Signal<> mergedChanged;

private:
    void init() override;
    void onEnterGame(Player& player) override { sendIcons(player); }

    void sendIcons(Player& player) const;

    bool merged_ = false;
    /// What a developer has switched, whatever the day.
    std::map<ActIconConstant::Id, bool> forced_;
};

}  // namespace devserver
