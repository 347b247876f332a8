#pragma once

#include <filesystem>

namespace gallery {

/// While it lives, the process holds a client that is not booted yet, with an empty user folder, no sound, a manual
/// clock and seeded chance: for the gallery and the benchmarks. Declare it before anything that uses the client.
class FreshClient {
public:
    /// With a user folder named after the process.
    FreshClient();
    /// With that user folder, which it removes as it goes.
    explicit FreshClient(std::filesystem::path folder);
    FreshClient(const FreshClient&) = delete;
    FreshClient& operator=(const FreshClient&) = delete;
    ~FreshClient();

private:
    std::filesystem::path userFolder_;
};

/// The same, booted.
struct BootedClient : FreshClient {
    BootedClient();
};

}  // namespace gallery
