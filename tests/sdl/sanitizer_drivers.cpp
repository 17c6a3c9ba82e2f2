// Under the sanitizers only. The Mesa drivers SDL loads for a window are
// unloaded when the window closes; what they keep allocated then shows in
// the leak report at exit with no library to name, so tests/lsan.supp could
// not tell it from a leak of ours. Loaded here once and never unloaded, they
// stay named.
#ifdef GAME_SANITIZE
#include <dlfcn.h>

#include <string>

namespace {

const bool kDriversKept = [] {
    for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libGL.so.1", "libGLX.so.0", "libGLX_mesa.so.0",
                            "libGLdispatch.so.0", "libglapi.so.0"})
        ::dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
    for (const char* dir : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib64/dri",
                            "/usr/lib/dri"})
        ::dlopen((std::string(dir) + "/swrast_dri.so").c_str(), RTLD_LAZY | RTLD_NODELETE);
    return true;
}();

} // namespace
#endif
