// Paints sprites and backgrounds from the look table. No SDL here: text
// comes through the TextRaster interface, so the art can be painted (and
// tested) without a window.
#pragma once

#include "platform/art/canvas.h"
#include "platform/art/looks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

class TextRaster {
public:
    virtual ~TextRaster() = default;
    // Coverage mask of `text` at `px` pixels high, bold face; false when no
    // font is available.
    virtual bool raster(const std::string& text, int px, std::vector<uint8_t>& mask, int& w, int& h) = 0;
};

// One frame of the named sprite, painted at its size. `frames` is the
// sprite's frame count; animated looks use frame / frames.
Canvas paint_sprite(std::string_view name, int w, int h, int frame, int frames, TextRaster* text);
Canvas paint_look(const Look& look, std::string_view name, int w, int h, int frame, int frames,
                  TextRaster* text);

// A sprite in two layers. The room's blend colour multiplies the body; the
// rim is drawn over it as painted. Hazards and player forms keep their
// outline in the rim, so no theme colour can darken it into the background.
struct Layers {
    Canvas body;
    std::optional<Canvas> rim;
};
Layers paint_layers(const Look& look, std::string_view name, int w, int h, int frame, int frames, TextRaster* text);
// The sprite as it is drawn under blend colour `rgb` (0xRRGGBB).
Canvas tinted(const Layers& l, uint32_t rgb);
// Whether a look has a rim layer (its drawing then depends on the blend).
bool rimmed(const Look& look);
// The colour (0xRRGGBB) of the soft light drawn behind a small player form,
// reaching well beyond its box; 0 for every other look.
uint32_t halo(const Look& look);

// Whether a look changes with its frame (others paint frame 0 once).
bool animated(const Look& look);

// The game's background images 0..8, painted `w` x `h`; the view's own
// 1280x720 picture sits `view_top` pixels down from the top of that area, so
// rotated views see more of the same pattern around it.
constexpr int kBackgroundCount = 9;
Canvas paint_background(int image, int w, int h, int view_top);

// Text onto a canvas, centred on (cx, cy), shrunk to fit `max_w`.
void draw_label(Canvas& c, TextRaster* text, const std::string& s, float cx, float cy, int px,
                Rgba colour, float max_w, bool shadow = true);

// The box that draw_label fills with the same arguments (its ink, shadow
// aside), and the size it ends up at. Empty with no text raster.
struct Label {
    Box box{0, 0, 0, 0};
    int px = 0;
    // What it was asked: draw_label with these paints it.
    std::string text;
    float cx = 0, cy = 0, max_w = 0;
    int asked_px = 0;
};
Label fit_label(TextRaster* text, const std::string& s, float cx, float cy, int px, float max_w);

// Where a button's text goes: its face, the label, and a price with its
// coin (empty boxes when there is none). `wanted_px` is the label's size
// before any shrinking to fit.
struct ButtonText {
    Box face{0, 0, 0, 0};
    Label label, price;
    Box coin{0, 0, 0, 0};
    int wanted_px = 0;
};
ButtonText button_text(const Look& look, std::string_view name, int w, int h, TextRaster* text);

}  // namespace gfx
