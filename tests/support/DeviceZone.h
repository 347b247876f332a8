#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

/// Puts the device into a time zone for a while.
class DeviceZone {
public:
    explicit DeviceZone(const char* zone) : before_(std::getenv("TZ")) { set(zone); }
    ~DeviceZone() { set(before_.c_str()); }
    DeviceZone(const DeviceZone&) = delete;
    DeviceZone& operator=(const DeviceZone&) = delete;

private:
    static void set(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    std::string before_;
};
