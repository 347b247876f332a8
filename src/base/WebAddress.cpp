/*
 * Normalises web addresses to one trailing slash convention and picks the scheme for a host.
 */
#include "base/WebAddress.h"

std::string normalUrl(std::string url) {
    if (!url.ends_with('/')) url += '/';
    return url;
}

std::string trimPlatform(std::string url) {
    if (url.ends_with('/')) url.pop_back();
    const size_t slash = url.rfind('/');
    const bool hasPath = slash != std::string::npos && slash != url.find("://") + 2;
    return normalUrl(hasPath ? url.substr(0, slash) : url);
}

std::string webOrigin(std::string_view host) {
    // A bracketed IPv6 address contains colons itself, so its name ends at "]" rather than at the
    // first colon.
    const std::string_view name = host.substr(0, host.starts_with('[') ? host.find(']') + 1 : host.find(':'));
    // Keeps a domain name that merely begins with "127." from counting as loopback.
    const bool numbered = name.find_first_not_of("0123456789.") == std::string_view::npos;
    const bool loopback = name == "localhost" || name == "[::1]" || (name.starts_with("127.") && numbered);
    return (loopback ? "http://" : "https://") + std::string(host);
}
