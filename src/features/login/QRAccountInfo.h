#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// What a scanned QR code says of the account. It holds a token: never log it.
struct QRAccountInfo {
    std::string platform_name;
    std::string account_name;
    int64_t server_id = 0;
    std::string token;
    int64_t token_expire_time = 0;

    /// From the code's text: game, platform, account, agent, server, role, extra, token and expiry, joined by "|".
    static QRAccountInfo parse(std::string_view accountString);
};
