#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// Which edition of the game this is: its channel id and the kinds that follow from it. A part of `dataGlobal()`.
class Edition {
public:
    Edition();

    /// The login's developer picker may replace this; the predicates keep to the id of the start.
    std::string gamePlatForm;
    /// The channel reported to the publisher and in the login request.
    std::string dsbSdkChannel;
    /// The publisher's short key: what stands before the first "_" of the channel id.
    std::string fuck58channel;

    /// The channel picked by hand on the login screen. On Windows `dsbSdkChannel` follows it.
    const std::optional<std::string>& manulSelectPlatform() const { return picked_; }
    void setManulSelectPlatform(std::optional<std::string> channel);

    bool isdebugPlatform() const;
    bool isNoSdkPlatform() const;
    bool isQqGameworld() const;
    bool isQRLogin() const;
    bool isNeedStartMovie() const;
    bool isHaveShareVersion() const { return false; }
    bool isGooglePlatform() const;
    bool isSouthAsiaGooglePlatform() const;
    bool isAppstore() const;
    bool isIosAppstore() const;
    bool isIos5086_iosappstore_syjPlatform() const;
    bool isAndroidQQPlatform() const;
    bool isAndroidFusionQQPlatform() const;
    bool isAndroidUCPlatform() const;
    bool isAndroidBaiduPlatform() const;
    bool isAndroidHolbexPlatform() const;
    bool isAndroidZZIBPlatform() const;
    bool isAndroid58dokPlatform() const;
    bool isAndroid5086Platform() const;

    std::int64_t getCppVersion() const;
    std::int64_t getWiVersion() const;
    bool largeThenVersion_0_2_7() const { return getWiVersion() >= 2007; }
    bool largeThenVersion_0_2_8() const { return getWiVersion() >= 2008; }
    bool largeThenVersion_0_3_2() const { return getWiVersion() >= 3002; }

private:
    std::string channel_;
    std::optional<std::string> picked_;
};
