/*
 * Fills the launch options from the command line. CLI11 writes most values straight into the
 * members, whose defaults stay where an option is absent. The platform's name and the token's file
 * go through locals instead, and become members only once the parse has succeeded.
 */
#include "platform/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include "base/Text.h"
#include "platform/Files.h"

namespace {

/// The notices are asked of the folder above the service's, so its address needs a folder below the host.
std::string checkServiceAddress(const std::string& address) {
    const size_t host = address.find("://");
    const std::string_view scheme = std::string_view(address).substr(0, host);
    const size_t path = host == std::string::npos ? host : address.find('/', host + 3);
    const bool hasFolder = path != std::string::npos && address.find_first_not_of('/', path) != std::string::npos;
    // To CLI11 an empty string means a valid value; other text is the error it shows.
    if ((scheme == "http" || scheme == "https") && hasFolder) return "";
    return "an http or https address with a folder, such as http://127.0.0.1:18080/game/";
}

}  // namespace

std::optional<int> LaunchOptions::parse(int argc, const char* const* argv) {
    const std::map<std::string, PlatformKind> platforms = {
        {"linux", PlatformKind::Linux},     {"windows", PlatformKind::Windows}, {"mac", PlatformKind::Mac},
        {"android", PlatformKind::Android}, {"iphone", PlatformKind::IPhone},   {"ipad", PlatformKind::IPad},
    };
    std::string platformName = "linux";

    CLI::App app("霜原烬歌, the game client", "embersong");
    // Options copy these defaults when they are added, so this comes before the first of them. Of
    // an option given twice, the last counts.
    app.option_defaults()->always_capture_default()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_option("--platform", platformName, "Kind of device to behave as")->check(CLI::IsMember(platforms));
    app.add_option("--channel", channel, "The edition's channel id");
    app.add_flag("--debug", debug, "Behave as a debug build: logging and developer tools");
    app.add_option("--service", serviceUrl, "Base address of the web and update service")->check(checkServiceAddress);
    app.add_option("--data", dataFolder, "Folder for settings and downloads (default: $XDG_DATA_HOME/embersong)");
    app.add_option("--update-key", updateKey, "Ed25519 public key (hex) that downloaded packages are signed with");
    std::string loginTokenFile;
    app.add_option("--login-token-file", loginTokenFile, "File holding the key that the local login service issued")
        ->check(CLI::ExistingFile);
    app.add_option("--width", windowWidth, "Window width")->check(CLI::Range(MIN_WINDOW_WIDTH, 16384));
    app.add_option("--height", windowHeight, "Window height")->check(CLI::Range(MIN_WINDOW_HEIGHT, 16384));
    app.add_flag("--mute", mute, "Open no sound device");
    app.add_option("--native-version", nativeVersion, "Version of the native program, as reported to the service");
    app.add_option("--library-version", libraryVersion, "Version of the native library, as reported to the service");
    app.add_option("--builtin-packages", builtinPackages, "Number of resource packages inside the install");
    // The "!" turns the flag round: giving `--no-wifi` stores false in `onWifi`.
    app.add_flag("!--no-wifi", onWifi, "Behave as on a metered connection");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help arrives here as well, since CLI11 throws for it; `exit` prints the text and gives
        // the code.
        return app.exit(error);
    }
    // `at` cannot throw here: the default is a key of the map, and `IsMember` has checked a given
    // name.
    platform = platforms.at(platformName);
    if (!loginTokenFile.empty()) loginToken = text::trim(files::read(loginTokenFile).value_or(""));
    return std::nullopt;
}
