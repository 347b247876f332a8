#pragma once

#include "runtime/events/EventType.h"
#include "ui/basics/Stack.h"

/// The box by which the player accepts the channel's agreements, with links to them. It sets the gate of `LoginRun`,
/// and stays empty for a channel without agreements.
class AgreementBar : public Stack {
public:
    /// `onAgreed` hears each tick.
    explicit AgreementBar(std::function<void()> onAgreed);

    void setEnabled(bool enabled);
    /// Opens the agreements, if the channel wants that for a player who has not accepted them.
    static void openPopups();

protected:
    void build() override;

private:
    void addBox();
    void addLink(std::string caption, EventType popup);

    std::function<void()> onAgreed_;
    Handle<Node> box_;
};
