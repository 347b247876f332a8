#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/Log.h"
#include "base/Singleton.h"

/// The developer's switches, read from "selfDev.json" among the resources when there is one.
struct SelfDev : Singleton<SelfDev> {
    SelfDev();

    /// Whether a developer's print function is switched on.
    bool prints(std::string_view name) const;

    std::map<std::string, bool, std::less<>> logConf{{"enable_all_print", true}};
    bool printResPath = false;
    bool justformox = false;  ///< time every listener
    bool showSliceForTest = false;
    bool isGoNewFB = false;  ///< lets a debug build quest by itself
    std::string testname;    ///< the account name that the login screen starts with
};

inline SelfDev& selfDev() {
    return SelfDev::getInstance();
}

/// Opens the log in a debug build, or when the device's settings force the terminal open.
void initLog();

/// A `gprint` that `logConf` switches on and off by name.
struct DeveloperPrint {
    std::string_view name;

    template <class... Args>
    void operator()(LogFormat<std::type_identity_t<Args>...> format, const Args&... args) const {
        if (Log::isOpen() && selfDev().prints(name)) gprint(format, args...);
    }
};

inline constexpr DeveloperPrint moxprint{"moxprint"}, cawprint{"cawprint"}, quoprint{"quoprint"}, wubprint{"wubprint"},
    vayprint{"vayprint"}, dovprint{"dovprint"}, dovprintf{"dovprintf"}, pemprint{"pemprint"}, jodprint{"jodprint"},
    bikprint{"bikprint"}, gofprint{"gofprint"};
