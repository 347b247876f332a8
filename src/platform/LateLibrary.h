#pragma once

/// A shared library that the program binds when it first needs it instead of at start: sound and the web bring some
/// forty libraries of their own, which the login screen would otherwise wait for the dynamic loader to bind.
///
///     #define MIXER_FUNCTIONS(X) X(Mix_OpenAudio) X(Mix_CloseAudio)
///     LATE_FUNCTIONS(Mixer, MIXER_FUNCTIONS)
///     if (const Mixer* mixer = lateLibrary<Mixer>("libSDL2_mixer-2.0.so.0")) mixer->Mix_CloseAudio();

namespace late {

/// The library, or null with a warning.
void* open(const char* soname);
/// The function, or null with a warning.
void* find(void* library, const char* soname, const char* name);

}  // namespace late

/// Opens the library on the first call and binds the functions of `Functions`; it stays for the rest of the process.
/// Null, with a warning the first time, when it is not installed or lacks one of them.
template <class Functions>
const Functions* lateLibrary(const char* soname) {
    static const Functions* const bound = [soname]() -> const Functions* {
        static Functions functions;
        void* library = late::open(soname);
        return library && functions.bind(library, soname) ? &functions : nullptr;
    }();
    return bound;
}

/// A struct of pointers to the functions that `LIST(X)` names, each of the type of its declaration in the header.
#define LATE_FUNCTIONS(Struct, LIST)                                                     \
    struct Struct {                                                                      \
        LIST(LATE_DECLARE_)                                                              \
        bool bind(void* library, const char* soname) { return (true LIST(LATE_BIND_)); } \
    };
// `name` is a function's name, which `::name` and the member of that name need bare.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define LATE_DECLARE_(name) decltype(&::name) name = nullptr;
#define LATE_BIND_(name) &&(name = reinterpret_cast<decltype(name)>(late::find(library, soname, #name)))
// NOLINTEND(bugprone-macro-parentheses)
