// The game's font (DejaVu Sans Bold when the system has it), opened through
// SDL_ttf at whatever pixel sizes are asked for.
#pragma once

#include "platform/art/art.h"

#include <map>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace sdlfe {

class Fonts : public gfx::TextRaster {
public:
    // Looks in `extra_dirs` first (e.g. the game's assets/fonts), then in the
    // system's font folders.
    explicit Fonts(const std::vector<std::string>& extra_dirs = {});
    ~Fonts() override;
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    // The font at `px` pixels, or nullptr when there is no font.
    TTF_Font* font(int px);

    bool raster(const std::string& text, int px, std::vector<uint8_t>& mask, int& w, int& h) override;

    // The font file that would be used, "" when none is found.
    static std::string find(const std::vector<std::string>& extra_dirs);

private:
    std::string path_;
    std::map<int, TTF_Font*> sizes_;
    bool ttf_ = false;
};

}  // namespace sdlfe
