/*
 * Answers the game's platform requests with SDL and POSIX calls. Sound requests go through
 * AudioLink, whose body is picked at compile time, so SdlServices itself needs no conditional
 * code. Links run as child processes whose pids wait in children_; frame_end() collects the
 * finished ones without blocking, so it has to keep being called while the game runs. The window
 * and input pointers are borrowed, and either may be null.
 */
#include "platform/sdl/sdl_services.h"

#include "platform/sdl/input.h"

#if __has_include("platform/sdl/sdl_audio.h")
#include "platform/sdl/sdl_audio.h"
#define GAME_HAVE_SDL_AUDIO 1
#else
#include "platform/headless/headless_services.h"   // the silent stand-in
#endif

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

// POSIX leaves this declaration to the program; passing it to posix_spawnp gives the opener the
// game's own environment, such as DISPLAY.
extern char** environ;

namespace sdlfe {

// Keeps the sound back end out of this header, and lets the game run
// silent when there is none.
class AudioLink {
public:
#ifdef GAME_HAVE_SDL_AUDIO
    explicit AudioLink(const std::string& songs_dir) : audio_(songs_dir) {}
    bool open(const std::vector<std::string>& order, const std::vector<std::string>& songs) {
        return audio_.open(order, songs);
    }
    // Without a device the back end still answers is-playing from each
    // sound's length, so every call goes through.
    void play(const eng::SoundInfo& s, bool loop) { audio_.play(s, loop); }
    void play_from(const eng::SoundInfo& s, double from) { audio_.play(s, false, from); }
    bool pending() { return audio_.pending(); }
    void stop(int n) { audio_.stop(n); }
    bool playing(int n) { return audio_.playing(n); }
    void prepare(const std::string& name) { audio_.prepare(name); }
    void frame_end() { audio_.frame_end(); }
private:
    eng::SdlAudio audio_;
#else
    explicit AudioLink(const std::string&) {}
    bool open(const std::vector<std::string>&, const std::vector<std::string>&) { return false; }
    void play(const eng::SoundInfo& s, bool loop) { fallback_.sound_play(s, loop); }
    void play_from(const eng::SoundInfo& s, double from) { fallback_.sound_play_from(s, from); }
    // Never pending, so a loop that holds logic frames back for a song is not held here.
    bool pending() { return false; }
    void stop(int n) { fallback_.sound_stop(n); }
    bool playing(int n) { return fallback_.sound_playing(n); }
    void prepare(const std::string&) {}
    void frame_end() { fallback_.frame_end(); }
private:
    eng::HeadlessServices fallback_;
#endif
};

SdlServices::SdlServices(SDL_Window* window, Input* input, const std::string& songs_dir)
    : window_(window), input_(input), audio_(std::make_unique<AudioLink>(songs_dir)) {}

// Defined here, where AudioLink is complete, because unique_ptr has to delete it. reap() only
// polls, so quitting does not wait for an opener still running.
SdlServices::~SdlServices() {
    if (haptic_) SDL_HapticClose(haptic_);
    reap();
}

bool SdlServices::open_audio(const std::vector<std::string>& order, const std::vector<std::string>& songs) {
    return audio_->open(order, songs);
}

void SdlServices::sound_play(const eng::SoundInfo& s, bool loop) { audio_->play(s, loop); }
void SdlServices::sound_stop(int number) { audio_->stop(number); }
void SdlServices::sound_play_from(const eng::SoundInfo& s, double seconds) { audio_->play_from(s, seconds); }
bool SdlServices::sound_pending() { return audio_->pending(); }
bool SdlServices::sound_playing(int number) { return audio_->playing(number); }
void SdlServices::sound_prepare(const std::string& name) { audio_->prepare(name); }

// No advert network on a desktop: the requests are taken and nothing shows.
void SdlServices::advert_init(const std::string&) {}
void SdlServices::advert_load() {}
void SdlServices::advert_show() {}

void SdlServices::haptic(int effect) {
    if (!haptic_tried_) {
        // Set before the attempt, so a machine without a usable device is probed once and later
        // calls stop at the null check.
        haptic_tried_ = true;
        if (SDL_WasInit(SDL_INIT_HAPTIC) || SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
            if (SDL_NumHaptics() > 0) {
                haptic_ = SDL_HapticOpen(0);
                if (haptic_ && (SDL_HapticRumbleSupported(haptic_) != SDL_TRUE || SDL_HapticRumbleInit(haptic_) != 0)) {
                    SDL_HapticClose(haptic_);
                    haptic_ = nullptr;
                }
            }
        }
    }
    if (!haptic_) return;
    // Effect 0 gives strength 0.6 for 250 ms, effect 2 gives 0.8 for 350 ms. Strength tops out at
    // effect 4 and length at 7; negative effects bottom out at 0.2 and 100 ms.
    float strength = std::clamp(0.6f + 0.1f * float(effect), 0.2f, 1.0f);
    Uint32 ms = Uint32(std::clamp(250 + 50 * effect, 100, 600));
    SDL_HapticRumblePlay(haptic_, strength, ms);
}

bool SdlServices::acceptable_url(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!starts("http://") && !starts("https://")) return false;
    size_t scheme = starts("https://") ? 8 : 7;
    if (url.size() <= scheme || url.size() > 2048) return false;
    // Unsigned, so UTF-8 bytes from 0x80 up do not turn negative and get refused as control
    // characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;   // no spaces or control characters
    return true;
}

void SdlServices::open_url(const std::string& url) {
    if (!acceptable_url(url)) {
        std::fprintf(stderr, "game: not opening \"%s\": only http:// and https:// addresses are opened\n", url.c_str());
        return;
    }
    posix_spawn_file_actions_t acts;
    posix_spawn_file_actions_init(&acts);
    posix_spawn_file_actions_addopen(&acts, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string prog = opener_;
    std::string arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // An argument vector, never a shell: the address reaches the opener as is.
    int rc = posix_spawnp(&pid, prog.c_str(), &acts, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&acts);
    // posix_spawnp returns the error number itself; on failure no pid is queued for reap() and the
    // link is not counted.
    if (rc != 0) {
        std::fprintf(stderr, "game: cannot open %s with %s\n", url.c_str(), prog.c_str());
        return;
    }
    children_.push_back(int(pid));
    ++links_opened_;
}

void SdlServices::reap() {
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](int pid) {
                                       int status = 0;
                                       // With WNOHANG, 0 means the child still runs, which keeps
                                       // it listed. Its pid means it has ended and is now
                                       // collected, -1 that it cannot be waited for; both drop it.
                                       return waitpid(pid_t(pid), &status, WNOHANG) != 0;
                                   }),
                    children_.end());
}

void SdlServices::message_box(const std::string& text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Cube Cadence", text.c_str(), window_) != 0)
        std::fprintf(stderr, "game: %s\n", text.c_str());
    // The box was modal: whatever was pressed meanwhile was meant for it.
    SDL_PumpEvents();
    // The range spans keyboard, mouse, controller and touch events; quit and window events have
    // lower numbers and stay queued. Pumping first brings in input the system still holds, so it
    // is flushed too.
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MULTIGESTURE);
    if (input_) input_->resync_after_modal();
}

void SdlServices::set_fullscreen(bool on) {
    fullscreen_ = on;
    if (window_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        std::fprintf(stderr, "game: cannot switch to %s: %s\n", on ? "full screen" : "a window", SDL_GetError());
}

bool SdlServices::fullscreen() {
    if (!window_) return fullscreen_;
    // Asks SDL rather than fullscreen_, so after a failed switch the answer is still the window's
    // real state.
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlServices::frame_end() {
    audio_->frame_end();
    if (!children_.empty()) reap();
}

}  // namespace sdlfe
