/*
 * Opens libraries and looks up functions through the dynamic loader; `RTLD_NOW` makes a library
 * with unresolved functions fail here, not at a later call.
 */
#include "platform/LateLibrary.h"

#include <dlfcn.h>

#include "base/Log.h"

void* late::open(const char* soname) {
    void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) logWarning("{} cannot be loaded: {}", soname, ::dlerror());
    return library;
}

void* late::find(void* library, const char* soname, const char* name) {
    void* function = ::dlsym(library, name);
    if (!function) logWarning("{} lacks {}", soname, name);
    return function;
}
