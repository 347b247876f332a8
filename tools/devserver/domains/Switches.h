#pragma once

#include <map>

#include "config/ActIconConstant.h"
#include "devserver/core/Domain.h"

namespace devserver {

/// The server's switches: which activities run, by the server's day, the day of the week and the developer's word
/// (`icon NAME on|off`), and whether the server has been merged with others (`merge on|off`), which the calendar keeps
/// with its day.
class Switches : public Domain {
public:
    bool isMerged() const { return server().calendar().isMerged(); }
    bool isOn(ActIconConstant::Id icon) const;

    Signal<> mergedChanged;

private:
    void init() override;
    void onEnterGame(Player& player) override { sendIcons(player); }

    void sendIcons(Player& player) const;
    void merge(bool on);

    /// What a developer has switched, whatever the day.
    std::map<ActIconConstant::Id, bool> forced_;
};

}  // namespace devserver
