/*
 * Derives the service addresses and the server choices from the one launch URL.
 */
#include "runtime/state/CommonConfig.h"

#include "platform/LaunchOptions.h"

CommonConfig::CommonConfig() : gDomainURL(LaunchOptions::getInstance().serviceUrl) {
    // One host serves the lists, notices, updates, packages and error reports.
    const auto scheme = gDomainURL.find("://");
    const auto hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    WindowUrl = gDomainURL.substr(0, gDomainURL.find('/', hostStart));
    updateUrl = WindowUrl.substr(hostStart);
    SegLoadUrl = WindowUrl + "/k7rm2/";

    // "name:8443" becomes "name"; without a colon `rfind` gives `npos`, which keeps the whole
    // string.
    const std::string host = updateUrl.substr(0, updateUrl.rfind(':'));
    servers = {{"debug", "127.0.0.1"}, {"release", host}, {"mox", "127.0.0.2"}, {"wub", "127.0.0.3"}};
}
