// The back end for runs without a window or a sound card: tests, tools and
// recorded runs.
#pragma once

#include "platform/core/services.h"

#include <string>
#include <vector>

namespace eng {

// Keeps sounds "playing" for their length in frames (looped ones until
// stopped), and remembers everything else it is asked.
class HeadlessServices : public Services {
public:
    void sound_play(const SoundInfo& s, bool loop) override;
    void sound_stop(int number) override;
    bool sound_playing(int number) override;
    void sound_play_from(const SoundInfo& s, double seconds) override;
    void advert_init(const std::string& unit) override { advert_unit = unit; }
    void advert_load() override { ++adverts_loaded; }
    void advert_show() override { ++adverts_shown; }
    void haptic(int effect) override { haptics.push_back(effect); }
    void open_url(const std::string& url) override { urls.push_back(url); }
    void message_box(const std::string& text) override { messages.push_back(text); }
    void set_fullscreen(bool on) override { fullscreen_ = on; }
    bool fullscreen() override { return fullscreen_; }
    void frame_end() override;

    std::string advert_unit;
    int adverts_loaded = 0, adverts_shown = 0;
    std::vector<int> haptics;
    std::vector<std::string> urls, messages;

private:
    struct Playing { int number; int frames_left; bool loop; };
    std::vector<Playing> playing_;
    bool fullscreen_ = false;
};

} // namespace eng
