#include "platform/sdl/x11_guard.h"

#include <SDL_syswm.h>

#include <atomic>
#include <cstdlib>

#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#include <dlfcn.h>
#define GAME_X11_GUARD 1
#endif

namespace sdlfe {

namespace {
std::atomic<bool> lost{false};
std::function<void()> last_words_fn;

#ifdef GAME_X11_GUARD
using ErrorHandler = int (*)(::Display*, XErrorEvent*);
using IoErrorHandler = int (*)(::Display*);
ErrorHandler previous = nullptr;
unsigned long our_window = 0;
::Display* connection = nullptr;
int (*sync)(::Display*, Bool) = nullptr;

int on_error(::Display* dpy, XErrorEvent* e) {
    // Once the window is gone, every request SDL still makes about it (and
    // about what hangs on it) fails; none of that matters any more.
    if (lost) return 0;
    if ((e->error_code == BadWindow || e->error_code == BadDrawable) && e->resourceid == our_window) {
        lost = true;
        return 0;
    }
    return previous ? previous(dpy, e) : 0;
}

int on_io_error(::Display*) {
    lost = true;
    if (last_words_fn) {
        auto words = std::move(last_words_fn);
        last_words_fn = nullptr;
        words();
    }
    // Nothing more can be drawn or heard; the game has been stored.
    std::_Exit(0);
}
#endif
}  // namespace

void guard_x11_window(SDL_Window* window) {
#ifdef GAME_X11_GUARD
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // SDL loaded libX11 itself; its handlers are set through that same copy,
    // so the game needs no link of its own to it.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return;
    auto set_error = reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(dlsym(x11, "XSetErrorHandler"));
    auto set_io_error = reinterpret_cast<IoErrorHandler (*)(IoErrorHandler)>(dlsym(x11, "XSetIOErrorHandler"));
    auto sync_fn = reinterpret_cast<int (*)(::Display*, Bool)>(dlsym(x11, "XSync"));
    if (set_error && set_io_error && sync_fn) {
        our_window = info.info.x11.window;
        connection = info.info.x11.display;
        sync = sync_fn;
        lost = false;
        ErrorHandler before = set_error(&on_error);
        // Installed once per process: a second window keeps the first chain.
        if (before != &on_error) previous = before;
        set_io_error(&on_io_error);
    }
    dlclose(x11);   // NOLOAD took a reference of its own; SDL's stays
#else
    (void)window;
#endif
}

bool x11_window_lost() { return lost; }

void settle_x11_window() {
#ifdef GAME_X11_GUARD
    if (lost && connection && sync) sync(connection, False);
#endif
}

void set_x11_connection_lost(std::function<void()> last_words) { last_words_fn = std::move(last_words); }

}  // namespace sdlfe
