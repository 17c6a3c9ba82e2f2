// What the game asks of a desktop machine: sound (through SdlAudio), web
// links opened with the system's opener, a modal message box, rumble where a
// haptic device exists, window or full screen. There is no advert network on
// a desktop: advert requests are accepted and show nothing.
#pragma once

#include "platform/core/services.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace sdlfe {

class Input;
class AudioLink;

class SdlServices : public eng::Services {
public:
    // `window` may be null (tests); `input` is resynchronised after a
    // message box; `songs_dir` holds the song scores the sound back end plays.
    SdlServices(SDL_Window* window, Input* input, const std::string& songs_dir);
    ~SdlServices() override;
    SdlServices(const SdlServices&) = delete;
    SdlServices& operator=(const SdlServices&) = delete;

    // Opens the sound device and renders the sounds of `order` ahead, in
    // that order, and finds how loud each of `songs` is, so a song starts
    // at once when asked for; without a device the game runs silent.
    bool open_audio(const std::vector<std::string>& order = {}, const std::vector<std::string>& songs = {});

    void sound_play(const eng::SoundInfo& s, bool loop) override;
    void sound_stop(int number) override;
    void sound_play_from(const eng::SoundInfo& s, double seconds) override;
    bool sound_pending() override;
    bool sound_playing(int number) override;
    void sound_prepare(const std::string& name) override;
    void advert_init(const std::string& unit) override;
    void advert_load() override;
    void advert_show() override;
    void haptic(int effect) override;
    void open_url(const std::string& url) override;
    void message_box(const std::string& text) override;
    void set_fullscreen(bool on) override;
    bool fullscreen() override;
    void frame_end() override;

    // Only plain web addresses are handed to the opener.
    static bool acceptable_url(const std::string& url);

    // The opener's program; tests point it at something harmless.
    void set_opener(std::string program) { opener_ = std::move(program); }
    int links_opened() const { return links_opened_; }

private:
    void reap();

    SDL_Window* window_;
    Input* input_;
    std::unique_ptr<AudioLink> audio_;
    SDL_Haptic* haptic_ = nullptr;
    bool haptic_tried_ = false;
    std::string opener_ = "xdg-open";
    std::vector<int> children_;
    int links_opened_ = 0;
    bool fullscreen_ = false;   // what was asked when there is no window
};

}  // namespace sdlfe
