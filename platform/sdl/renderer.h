// Draws one frame of the game: background, sprites, text and fireworks into
// a scene texture, then the scene letterboxed (and turned by the view
// rotation) into the window. It knows nothing about the window loop, so
// tests and benchmarks can render offscreen and read the pixels back.
#pragma once

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/art/art.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/motion.h"
#include "platform/art/view.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace sdlfe {

// What one frame shows: a World's display state, or one built by hand.
struct FrameView {
    const std::vector<eng::DrawItem>* items = nullptr;
    int background = 0;              // background image 0..8
    int32_t background_colour = 0;   // the game's colour order: blue in the high byte
    double view_angle = 0;           // degrees
    // Drawn between logic frames: item i sits (1 - blend) of motion[i]
    // back from its place. No motion: every item where it is.
    const std::vector<Offset>* motion = nullptr;
    double blend = 1;
};

FrameView frame_of(const eng::World& w);

class Renderer {
public:
    Renderer(SDL_Renderer* r, const eng::Registry& reg, Fonts& fonts);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool ok() const { return scene_ != nullptr; }

    // Fireworks started by the logic; they live here, animated per drawn
    // frame, so they go on while the level is frozen.
    void add_effects(const std::vector<eng::Effect>& fx);
    void step_particles(double seconds);
    size_t particle_count() const { return particles_.size(); }
    void clear_particles() { particles_.clear(); }

    // Draws the frame into the current render target, letterboxed into an
    // output of `out_w` x `out_h` pixels (bars black).
    void render(const FrameView& f, int out_w, int out_h);
    // Only the scene texture (no window compose).
    void render_scene(const FrameView& f);
    void compose(double angle, int out_w, int out_h);
    SDL_Texture* scene() const { return scene_; }

    // Paints every known sprite now (otherwise each is painted on first use).
    void warm_up();
    // The texture of one frame of a sprite (painted on first use).
    SDL_Texture* sprite_texture(eng::SpriteId s, int frame);
    // A sprite with a rim, as drawn under a blend colour other than white:
    // painted once for each colour it is seen in.
    SDL_Texture* tinted_texture(eng::SpriteId s, int frame, SDL_Color blend);
    // Sprite textures painted so far (plain and tinted).
    uint64_t paints() const { return paints_; }

    // Converts the game's colour (blue high) to SDL's RGB.
    static SDL_Color colour(int32_t bgr);

private:
    struct Particle {
        float x, y, vx, vy, life, age, size;
        SDL_Color c;
    };
    struct Text {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        uint64_t used = 0;
    };

    void draw_background(const FrameView& f, const SDL_Rect& clip);
    void draw_sprite(const eng::DrawItem& it, float back_x, float back_y);
    void paint_ahead(const eng::DrawItem& it, const gfx::Look& look);
    void draw_text(const eng::DrawItem& it, float back_x, float back_y);
    void draw_particles();
    SDL_Texture* background_texture(int image);
    SDL_Texture* upload(const gfx::Canvas& c);
    Text* text_texture(const std::string& s, int px);

    void compose_turned_in_software(double a, const SDL_Rect& src, const SDL_FRect& port);

    SDL_Renderer* r_;
    bool software_ = false;
    const eng::Registry& reg_;
    Fonts& fonts_;
    SDL_Texture* scene_ = nullptr;
    SDL_Texture* spark_ = nullptr;
    std::vector<std::vector<SDL_Texture*>> sprites_;   // [sprite][frame]
    // Rimmed sprites under theme colours: the layers, kept to tint again,
    // and one texture per (sprite, frame, colour).
    std::map<std::pair<int, int>, gfx::Layers> layers_;
    std::map<std::tuple<int, int, uint32_t>, SDL_Texture*> tints_;
    SDL_Texture* backgrounds_[9] = {};
    // The background image laid over its colour once, then copied opaque.
    SDL_Texture* backdrop_ = nullptr;
    int backdrop_image_ = -1;
    int32_t backdrop_colour_ = -1;
    // Right-angle turns done by hand for the software renderer.
    SDL_Texture* turned_ = nullptr;
    std::vector<uint32_t> read_, turn_;
    std::map<std::pair<int, std::string>, Text> texts_;
    uint64_t text_clock_ = 0;
    std::vector<Particle> particles_;
    std::minstd_rand rng_{12345};
    SDL_Rect clip_{};
    // Where sprites out of sight are painted ahead, in scene pixels: all that
    // any view rotation shows, and a view's width of room to its right.
    static constexpr SDL_Rect kAhead{0, 0, 2 * view::kSceneSize, view::kSceneSize};
    // Seconds of painting ahead a drawn frame may spend.
    static constexpr double kAheadBudget = 0.003;
    double ahead_budget_ = 0;
    uint64_t paints_ = 0;
};

}  // namespace sdlfe
