// What the game asks of the machine it runs on. The world calls these; the
// SDL back end plays real sound and opens real links, the headless one
// (platform/headless/headless_services.h) only keeps enough state to answer
// questions (is a sound still playing?).
#pragma once

#include <string>
#include <vector>

namespace eng {

// A sound the game knows: its name, the number that stop and is-playing use
// (-1 when it has none) and its length in frames (0 when unknown).
struct SoundInfo {
    std::string name;
    int number = -1;
    int frames = 0;
};

class Services {
public:
    virtual ~Services() = default;
    virtual void sound_play(const SoundInfo& s, bool loop) = 0;
    virtual void sound_stop(int number) = 0;
    virtual bool sound_playing(int number) = 0;
    // Plays `s` once from `seconds` into it: a song that takes up where a
    // resumed level stands.
    virtual void sound_play_from(const SoundInfo& s, double /*seconds*/) { sound_play(s, false); }
    // A sound asked for is still being made and cannot sound yet. A window
    // loop holds the logic meanwhile, so the song sounds from the frame that
    // asked for it.
    virtual bool sound_pending() { return false; }
    // A sound the next room may play: a back end that makes sounds ahead
    // can have it ready. Nothing is heard, and nothing else changes.
    virtual void sound_prepare(const std::string& /*name*/) {}
    virtual void advert_init(const std::string& unit) = 0;
    virtual void advert_load() = 0;
    virtual void advert_show() = 0;
    virtual void haptic(int effect) = 0;
    virtual void open_url(const std::string& url) = 0;
    virtual void message_box(const std::string& text) = 0;
    virtual void set_fullscreen(bool on) = 0;
    virtual bool fullscreen() = 0;
    // Called once at the end of every logic frame.
    virtual void frame_end() {}
};

} // namespace eng
