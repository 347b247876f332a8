#pragma once

#include "ui/windows/BaseLayer.h"

class LoginView;

/// The developers' part of the login screen: it picks the channel to log in as, and logs in again as one of the last
/// ten accounts.
class LoginToolView : public BaseLayer {
public:
    explicit LoginToolView(LoginView& screen) : screen_(screen) {}

    /// Whether this build and channel have the tool.
    static bool isWanted();
    /// Makes the account the newest of the stored ones.
    static void rememberAccount(const std::string& account);

protected:
    void build() override;

private:
    struct Channel {
        std::string id;
        std::string label;
    };
    using Pick = std::function<void(const Channel&)>;

    static std::vector<Channel> loadChannels(std::string_view file);
    void initChannelInfor();
    void addEditionPicker();
    void initOldAccount();
    void openPicker(const std::vector<Channel>& channels, Pick pick);

    LoginView& screen_;
};
