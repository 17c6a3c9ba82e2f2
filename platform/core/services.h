// What the game asks of the machine it runs on. The world calls these; the
// SDL back end plays real sound and opens real links, the headless one only
// keeps enough state to answer questions (is a sound still playing?).
#pragma once

#include <map>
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

// Keeps sounds "playing" for their length in frames (looped ones until
// stopped), and remembers everything else it is asked.
class HeadlessServices : public Services {
public:
    void sound_play(const SoundInfo& s, bool loop) override;
    void sound_stop(int number) override;
    bool sound_playing(int number) override;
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
