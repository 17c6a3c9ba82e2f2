// A window that goes away under the game. Another program may destroy the
// window (a window manager's kill, `xdotool windowclose`), or the connection
// to the X server may break; either way Xlib's own answer to the errors that
// follow is to exit on the spot, with no game-end handlers and no save.
// These handlers turn that into a close of the window instead.
#pragma once

#include <SDL.h>

#include <functional>

namespace sdlfe {

// Installs the handlers on the X connection behind `window`. Nothing happens
// on other video drivers, or where libX11 is not the one SDL loaded.
void guard_x11_window(SDL_Window* window);

// True once the window is gone: an X request about it failed because it no
// longer exists, or the connection broke. Errors about anything else are
// passed on as before.
bool x11_window_lost();

// After the lost window is destroyed: SDL puts Xlib's exiting handler back
// before it closes the connection, so the errors of its last requests about
// the window are taken in here first.
void settle_x11_window();

// Called when the connection breaks. Xlib ends the process when its handler
// returns, so this is the last moment the game can save; empty: nothing.
void set_x11_connection_lost(std::function<void()> last_words);

}  // namespace sdlfe
