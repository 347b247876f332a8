#pragma once

#include "ui/windows/BasePanel.h"

/// The guild horn: a short message with emoticons, sent to the whole guild for 100 diamonds.
class FamilyLaBaView : public BasePanel {
public:
    static constexpr int MAX_BYTES = 90;

    FamilyLaBaView() : BasePanel({.style = 2}) {}

    /// A typed text as the horn keeps it: cut to 90 bytes without a broken last character, and with every angle
    /// bracket written as "*".
    static std::string accepted(std::string_view typed);

private:
    void build() override;
    void keep(std::string message);
    void addEmoticon(std::string_view key);
    void sendHorn();

    std::string message_;
};
