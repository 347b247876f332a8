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
