/*
 * Draws a frame in two passes: render_scene paints background, items in list order and then
 * particles into a square scene texture, and compose copies the part in view, turned and scaled,
 * to the current render target. Textures are painted when first needed and kept in caches that the
 * destructor frees. render_scene sets the clip and the painting-ahead budget that the drawing
 * helpers read, so the helpers rely on being called from it. Particles live between frames:
 * effects add them, and stepping moves them and drops the ones that have aged out.
 */
#include "platform/sdl/renderer.h"

#include "platform/art/art.h"
#include "platform/art/looks.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace sdlfe {

namespace {

// A burst that would pass this limit is cut short; particles already flying are kept.
constexpr size_t kMaxParticles = 6000;
constexpr size_t kMaxTexts = 384;

// Brings an angle into one turn: -90 gives 270 and 450 gives 90. fmod is exact, so right angles
// can be compared with == afterwards.
double normal_angle(double a) {
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
    return a;
}

// The part of the square scene that ends up in the window at this angle. Drawing clips to it and
// compose copies it, so both must get the same answer.
SDL_Rect scene_clip(double angle) {
    double a = normal_angle(angle);
    if (a == 0 || a == 180) return {view::kSceneLeft, view::kSceneTop, view::kWidth, view::kHeight};
    // A quarter turn swaps the sides: the clip is kHeight wide and kWidth tall, centred in the
    // square, so that once turned it fills the upright view.
    if (a == 90 || a == 270)
        return {(view::kSceneSize - view::kHeight) / 2, (view::kSceneSize - view::kWidth) / 2, view::kHeight, view::kWidth};
    return {0, 0, view::kSceneSize, view::kSceneSize};
}

// Strict comparisons: rectangles that merely share an edge do not overlap.
bool overlaps(const SDL_FRect& a, const SDL_Rect& b) {
    return a.x < float(b.x + b.w) && a.x + a.w > float(b.x) && a.y < float(b.y + b.h) && a.y + a.h > float(b.y);
}

}  // namespace

// The view points at the world's own draw list and copies none of it, so the world must outlive
// it. Motion stays null, which draws every item at its own place.
FrameView frame_of(const eng::World& w) {
    FrameView f;
    f.items = &w.draw_list();
    f.background = w.background;
    f.background_colour = w.background_colour;
    f.view_angle = w.view_angle;
    return f;
}

// Alpha is fixed at 255; transparency is applied separately, through each texture's alpha mod.
SDL_Color Renderer::colour(int32_t c) {
    return SDL_Color{Uint8(eng::colour_red(c)), Uint8(eng::colour_green(c)), Uint8(eng::colour_blue(c)), 255};
}

// The renderer, registry and fonts are borrowed and must outlive this object. If the scene texture
// cannot be made, the rest is skipped and ok() returns false.
Renderer::Renderer(SDL_Renderer* r, const eng::Registry& reg, Fonts& fonts) : r_(r), reg_(reg), fonts_(fonts) {
    scene_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, view::kSceneSize, view::kSceneSize);
    if (!scene_) {
        SDL_Log("cannot make the scene texture: %s", SDL_GetError());
        return;
    }
    SDL_SetTextureScaleMode(scene_, SDL_ScaleModeLinear);
    // The scene is opaque: copying it needs no blending.
    SDL_SetTextureBlendMode(scene_, SDL_BLENDMODE_NONE);
    SDL_RendererInfo info{};
    // The driver's name decides whether right-angle turns in compose are done by hand.
    if (SDL_GetRendererInfo(r_, &info) == 0 && info.name) software_ = std::string(info.name) == "software";
    // This one is optional: without it, draw_background lays colour and image down afresh each
    // frame.
    backdrop_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, view::kSceneSize, view::kSceneSize);
    if (backdrop_) SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
    // One soft spark, tinted per particle.
    gfx::Canvas spark(32, 32);
    // White fading to transparent, because a colour mod multiplies: only a white texture can take
    // on any tint.
    spark.fill(gfx::sdf::circle(16, 16, 16), gfx::paint::radial(16, 16, 16, gfx::hex(0xFFFFFF), gfx::hex(0xFFFFFF, 0.0f)));
    spark.fill(gfx::sdf::circle(16, 16, 4), gfx::hex(0xFFFFFF));
    spark_ = upload(spark);
    // Replaces the blend mode set by upload, so overlapping sparks add up to brighter light.
    if (spark_) SDL_SetTextureBlendMode(spark_, SDL_BLENDMODE_ADD);
}

// SDL textures belong to the SDL renderer, so this has to run before that renderer is destroyed.
Renderer::~Renderer() {
    for (auto& frames : sprites_)
        for (SDL_Texture* t : frames)
            if (t) SDL_DestroyTexture(t);
    for (auto& [k, t] : tints_)
        if (t) SDL_DestroyTexture(t);
    for (SDL_Texture* t : backgrounds_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [k, t] : texts_)
        if (t.tex) SDL_DestroyTexture(t.tex);
    if (spark_) SDL_DestroyTexture(spark_);
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    if (turned_) SDL_DestroyTexture(turned_);
    if (scene_) SDL_DestroyTexture(scene_);
}

// Returns null when the texture cannot be made. The pitch is in bytes, four for each ARGB pixel.
SDL_Texture* Renderer::upload(const gfx::Canvas& c) {
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, c.width(), c.height());
    if (!t) return nullptr;
    std::vector<uint32_t> px = c.argb();
    SDL_UpdateTexture(t, nullptr, px.data(), c.width() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

SDL_Texture* Renderer::sprite_texture(eng::SpriteId s, int frame) {
    if (s < 0 || s >= reg_.sprite_count()) return nullptr;
    if (sprites_.size() < size_t(reg_.sprite_count())) sprites_.resize(size_t(reg_.sprite_count()));
    const eng::SpriteDef& sd = reg_.sprite(s);
    const gfx::Look& look = gfx::look_for(sd.name);
    if (look.art == gfx::Art::None) return nullptr;
    int frames = std::max(1, sd.frames);
    // The double modulo also wraps negative frames: -1 of 8 becomes 7. Flash sprites share picture
    // 0, since draw_sprite fades them by alpha instead.
    int f = gfx::animated(look) && look.art != gfx::Art::Flash ? ((frame % frames) + frames) % frames : 0;
    auto& v = sprites_[size_t(s)];
    if (v.size() < size_t(frames)) v.resize(size_t(frames), nullptr);
    // An upload that failed leaves null in its slot, so the next call paints again.
    if (!v[size_t(f)]) {
        gfx::Canvas c = gfx::paint_look(look, sd.name, sd.width, sd.height, f, frames, &fonts_);
        v[size_t(f)] = upload(c);
        ++paints_;
    }
    return v[size_t(f)];
}

// Does not check the sprite index as sprite_texture does: callers must pass a valid one.
SDL_Texture* Renderer::tinted_texture(eng::SpriteId s, int frame, SDL_Color blend) {
    const eng::SpriteDef& sd = reg_.sprite(s);
    const gfx::Look& look = gfx::look_for(sd.name);
    int frames = std::max(1, sd.frames);
    int f = gfx::animated(look) ? ((frame % frames) + frames) % frames : 0;
    // Blend alpha is left out of the key, so it cannot create duplicates: 255, 128, 0 packs to
    // 0xFF8000.
    uint32_t rgb = uint32_t(blend.r) << 16 | uint32_t(blend.g) << 8 | blend.b;
    auto key = std::make_tuple(int(s), f, rgb);
    auto it = tints_.find(key);
    // A failed upload is remembered here as null and not retried; draw_sprite then falls back to
    // the plain texture.
    if (it != tints_.end()) return it->second;
    // The layers do not depend on the colour, so another colour for the same frame costs just the
    // tinting and an upload.
    auto lit = layers_.find({int(s), f});
    if (lit == layers_.end())
        lit = layers_.emplace(std::make_pair(int(s), f), gfx::paint_layers(look, sd.name, sd.width, sd.height, f, frames, &fonts_)).first;
    ++paints_;
    return tints_[key] = upload(gfx::tinted(lit->second, rgb));
}

// Fills the plain sprite and background caches through the normal lookups, so a second call
// repaints nothing that succeeded. Tinted textures are still made on demand.
void Renderer::warm_up() {
    for (int s = 0; s < reg_.sprite_count(); ++s) {
        const eng::SpriteDef& sd = reg_.sprite(s);
        const gfx::Look& look = gfx::look_for(sd.name);
        int frames = gfx::animated(look) ? std::max(1, sd.frames) : 1;
        for (int f = 0; f < frames; ++f) sprite_texture(s, f);
    }
    for (int i = 0; i < gfx::kBackgroundCount; ++i) background_texture(i);
}

SDL_Texture* Renderer::background_texture(int image) {
    // Wraps any number, negative ones too, into the image range. backgrounds_ has nine slots, so
    // kBackgroundCount must not exceed nine.
    image = ((image % gfx::kBackgroundCount) + gfx::kBackgroundCount) % gfx::kBackgroundCount;
    if (!backgrounds_[image]) {
        // Painted a band at a time: a whole image in floats would take four
        // times its texture's memory at once.
        constexpr int kBand = 160;
        SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, view::kSceneSize,
                                           view::kSceneSize);
        if (!t) return nullptr;
        for (int y = 0; y < view::kSceneSize; y += kBand) {
            // The last band may be shorter: a size of 400 would give bands of 160, 160 and 80.
            const int h = std::min(kBand, view::kSceneSize - y);
            // The top offset shrinks by y for each band, so every band paints its own slice of one
            // continuous picture.
            const std::vector<uint32_t> px =
                gfx::paint_background(image, view::kSceneSize, h, view::kSceneTop - y).argb();
            const SDL_Rect band{0, y, view::kSceneSize, h};
            SDL_UpdateTexture(t, &band, px.data(), view::kSceneSize * 4);
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        backgrounds_[image] = t;
    }
    return backgrounds_[image];
}

void Renderer::add_effects(const std::vector<eng::Effect>& fx) {
    // rng_ starts from a fixed seed, so the same effects in the same order repeat the same
    // fireworks. Adding or moving a draw changes all that follow.
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (const eng::Effect& e : fx) {
        int count = e.size == eng::Effect::Small ? 26 : (e.size == eng::Effect::Medium ? 50 : 90);
        float speed = e.size == eng::Effect::Small ? 170.0f : (e.size == eng::Effect::Medium ? 260.0f : 400.0f);
        float size = e.size == eng::Effect::Small ? 8.0f : (e.size == eng::Effect::Medium ? 11.0f : 14.0f);
        SDL_Color base = colour(e.colour);
        for (int i = 0; i < count && particles_.size() < kMaxParticles; ++i) {
            float a = u(rng_) * 6.2831853f;
            // The square root favours fast sparks, which keeps them from bunching in the middle.
            // Speeds run from a quarter of the full value up to all of it: a draw of 0.25 gives
            // 0.625, or about 106 for a small burst.
            float v = speed * (0.25f + 0.75f * std::sqrt(u(rng_)));
            Particle p;
            p.x = float(e.x);
            p.y = float(e.y);
            p.vx = std::cos(a) * v;
            // y grows downwards, so subtracting lifts the whole burst a little before gravity
            // takes over.
            p.vy = std::sin(a) * v - speed * 0.15f;
            p.age = 0;
            p.life = 0.55f + 0.7f * u(rng_);
            p.size = size * (0.6f + 0.8f * u(rng_));
            bool white = u(rng_) < 0.18f;
            // At most 1, so the scaled channels still fit in a Uint8.
            float k = 0.75f + 0.25f * u(rng_);
            p.c = white ? SDL_Color{255, 255, 255, 255}
                        : SDL_Color{Uint8(base.r * k), Uint8(base.g * k), Uint8(base.b * k), 255};
            particles_.push_back(p);
        }
    }
}

void Renderer::step_particles(double seconds) {
    // A long stall counts as a tenth of a second, so sparks do not leap across the view; negative
    // time counts as none.
    float dt = float(std::clamp(seconds, 0.0, 0.1));
    // As a power of elapsed time, drag does not depend on the frame rate: two steps of 0.05 slow a
    // spark as much as one of 0.1, and 12% of the speed is left after a second.
    float drag = std::pow(0.12f, dt);
    for (Particle& p : particles_) {
        p.vx *= drag;
        p.vy = p.vy * drag + 260.0f * dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        p.age += dt;
    }
    // Removing particles at the end of their life also keeps the remaining fraction in
    // draw_particles above zero.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
}

void Renderer::draw_particles() {
    if (!spark_ || particles_.empty()) return;
    for (const Particle& p : particles_) {
        // Falls from 1 at birth towards 0. The size shrinks to half over that time, while alpha
        // falls faster: at 0.25 left it is 0.125 of full, or 31.
        float k = 1.0f - p.age / p.life;
        float s = p.size * (0.5f + 0.5f * k);
        SDL_FRect d{p.x + view::kSceneLeft - s * 0.5f, p.y + view::kSceneTop - s * 0.5f, s, s};
        if (!overlaps(d, clip_)) continue;
        SDL_SetTextureColorMod(spark_, p.c.r, p.c.g, p.c.b);
        SDL_SetTextureAlphaMod(spark_, Uint8(std::clamp(k * std::sqrt(k) * 255.0f, 0.0f, 255.0f)));
        SDL_RenderCopyF(r_, spark_, nullptr, &d);
    }
}

void Renderer::draw_background(const FrameView& f, const SDL_Rect& clip) {
    int image = ((f.background % gfx::kBackgroundCount) + gfx::kBackgroundCount) % gfx::kBackgroundCount;
    // The mask drops the unused high byte, so it cannot force a rebuild, and the result can never
    // equal the initial -1.
    int32_t bgr = f.background_colour & 0xFFFFFF;
    SDL_Texture* bg = background_texture(image);
    if (backdrop_ && bg && (image != backdrop_image_ || bgr != backdrop_colour_)) {
        // The colour shows through the image; lay them together once per change.
        SDL_Texture* old = SDL_GetRenderTarget(r_);
        SDL_SetRenderTarget(r_, backdrop_);
        // The whole backdrop is laid, not just this frame's clip: a later frame at another angle
        // copies a different part without a rebuild. The scene's clip is put back afterwards.
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_Color c = colour(bgr);
        SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, 255);
        SDL_RenderClear(r_);
        SDL_RenderCopy(r_, bg, nullptr, nullptr);
        SDL_SetRenderTarget(r_, old);
        SDL_RenderSetClipRect(r_, &clip);
        backdrop_image_ = image;
        backdrop_colour_ = bgr;
    }
    if (backdrop_ && bg) {
        SDL_RenderCopy(r_, backdrop_, &clip, &clip);
        return;
    }
    // Fallback when the backdrop or the image is unavailable: plain colour, then the image if
    // there is one.
    SDL_Color c = colour(bgr);
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(r_, &clip);
    if (bg) SDL_RenderCopy(r_, bg, &clip, &clip);
}

void Renderer::draw_sprite(const eng::DrawItem& it, float back_x, float back_y) {
    if (it.sprite < 0 || it.sprite >= reg_.sprite_count()) return;
    if (it.xscale == 0 || it.yscale == 0 || it.alpha <= 0) return;
    const eng::SpriteDef& sd = reg_.sprite(it.sprite);
    const gfx::Look& look = gfx::look_for(sd.name);
    if (look.art == gfx::Art::None) return;
    float ax = float(std::fabs(it.xscale)), ay = float(std::fabs(it.yscale));
    float w = float(sd.width) * ax, h = float(sd.height) * ay;
    // A flip mirrors the picture inside its box, so the origin is mirrored too and stays on the
    // item's position. Width 32, origin 8 and xscale -2 give (32 - 8) * 2 = 48.
    float ox = float(it.xscale >= 0 ? sd.xorigin : sd.width - sd.xorigin) * ax;
    float oy = float(it.yscale >= 0 ? sd.yorigin : sd.height - sd.yorigin) * ay;
    SDL_FRect dst{float(it.x) - back_x + view::kSceneLeft - ox, float(it.y) - back_y + view::kSceneTop - oy, w, h};
    // Cull before painting anything: rooms are far wider than the view.
    SDL_FRect bound = dst;
    if (it.angle != 0) {
        // The distance from the origin to the farthest corner, which holds at every angle. A 40 by
        // 30 sprite with its origin at a corner gives 50, so a box 100 wide.
        float r = std::hypot(std::max(ox, w - ox), std::max(oy, h - oy));
        bound = {dst.x + ox - r, dst.y + oy - r, 2 * r, 2 * r};
    }
    if (!overlaps(bound, clip_)) {
        if (overlaps(bound, kAhead)) paint_ahead(it, look);
        return;
    }
    SDL_Texture* t = sprite_texture(it.sprite, it.frame);
    if (!t) return;
    double alpha = std::clamp(it.alpha, 0.0, 1.0);
    if (look.art == gfx::Art::Flash) {
        int frames = std::max(1, sd.frames);
        int f = ((it.frame % frames) + frames) % frames;
        // Flash fades with its frame number: frame 5 of 10 is drawn at 0.9 * 0.5 = 0.45 of the
        // item's alpha.
        alpha *= 0.9 * (1.0 - double(f) / double(frames));
    }
    SDL_Color c = colour(it.colour);
    // The bitwise AND is 255 only when all three channels are, so this means any blend but white.
    if (gfx::rimmed(look) && (c.r & c.g & c.b) != 255) {
        // The rim keeps its own colours: the blend is already painted in.
        if (SDL_Texture* tt = tinted_texture(it.sprite, it.frame, c)) t = tt;
        // White leaves the texture as painted; the blend would otherwise be applied twice.
        c = SDL_Color{255, 255, 255, 255};
    }
    if (uint32_t glow = gfx::halo(look); glow && spark_) {
        // Light beyond the sprite's box, behind it: the small forms are
        // followed by their glow.
        float a = float(-it.angle * 3.14159265358979 / 180.0);
        // Turns the offset from origin to centre along with the sprite. At 90 degrees an offset of
        // (10, 10) becomes (10, -10): lower right moves to upper right.
        float dx = w * 0.5f - ox, dy = h * 0.5f - oy;
        float cx = dst.x + ox + dx * std::cos(a) - dy * std::sin(a), cy = dst.y + oy + dx * std::sin(a) + dy * std::cos(a);
        float r = std::max(w, h) * 1.25f;
        SDL_FRect g{cx - r, cy - r, 2 * r, 2 * r};
        SDL_SetTextureColorMod(spark_, Uint8(glow >> 16), Uint8(glow >> 8), Uint8(glow));
        SDL_SetTextureAlphaMod(spark_, Uint8(std::lround(alpha * 150.0)));
        SDL_RenderCopyF(r_, spark_, nullptr, &g);
    }
    // Mods stay on the cached texture, which other items share, so both are set before every copy.
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, Uint8(std::lround(alpha * 255.0)));
    int flip = (it.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (it.yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    if (it.angle == 0 && flip == 0) {
        SDL_RenderCopyF(r_, t, nullptr, &dst);
    } else {
        // Relative to dst, so the sprite turns about its origin and not about the middle of its
        // box.
        SDL_FPoint centre{ox, oy};
        // The game's angles turn counter-clockwise; SDL's clockwise.
        SDL_RenderCopyExF(r_, t, nullptr, &dst, -it.angle, &centre, SDL_RendererFlip(flip));
    }
}

// A sprite not in sight yet, but where a view rotation or the next seconds
// of scrolling will show it: its textures are painted now, while the frame
// has time to spare, so it is not painted in the frame that first shows it.
void Renderer::paint_ahead(const eng::DrawItem& it, const gfx::Look& look) {
    // The budget is checked before painting, not during it: one slow sprite may overrun, and then
    // nothing more is painted ahead until render_scene refills it.
    if (ahead_budget_ <= 0) return;
    const auto t0 = std::chrono::steady_clock::now();
    sprite_texture(it.sprite, it.frame);
    SDL_Color c = colour(it.colour);
    // Must match the test in draw_sprite, or the texture made ahead is not the one the sprite will
    // need.
    if (gfx::rimmed(look) && (c.r & c.g & c.b) != 255) tinted_texture(it.sprite, it.frame, c);
    ahead_budget_ -= std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Text is rendered in white and coloured when drawn, so one texture serves every colour. The
// pointer leads into the cache, and a later call may evict its entry: use it at once.
Renderer::Text* Renderer::text_texture(const std::string& s, int px) {
    auto key = std::make_pair(px, s);
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.used = ++text_clock_;
        return &it->second;
    }
    TTF_Font* f = fonts_.font(px);
    if (!f) return nullptr;
    if (texts_.size() >= kMaxTexts) {
        // Drop the older half; texts change rarely (a score, a caption).
        std::vector<uint64_t> ages;
        for (auto& [k, t] : texts_) ages.push_back(t.used);
        // Finds the median use without a full sort. Each use has its own clock value, so with 384
        // entries the cut at index 192 drops 193 and keeps 191. This happens before the new text
        // is added, which therefore cannot be evicted here.
        std::nth_element(ages.begin(), ages.begin() + long(ages.size() / 2), ages.end());
        uint64_t cut = ages[ages.size() / 2];
        for (auto i = texts_.begin(); i != texts_.end();) {
            if (i->second.used <= cut) {
                SDL_DestroyTexture(i->second.tex);
                i = texts_.erase(i);
            } else {
                ++i;
            }
        }
    }
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surf) return nullptr;
    Text t;
    t.tex = SDL_CreateTextureFromSurface(r_, surf);
    t.w = surf->w;
    t.h = surf->h;
    t.used = ++text_clock_;
    SDL_FreeSurface(surf);
    // Failures are not cached, so the text is tried again the next time it is drawn.
    if (!t.tex) return nullptr;
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    return &(texts_[key] = t);
}

void Renderer::draw_text(const eng::DrawItem& it, float back_x, float back_y) {
    if (it.text.empty() || it.alpha <= 0) return;
    Text* t = text_texture(it.text, std::clamp(it.size, 4, 400));
    if (!t) return;
    float x = float(it.x) - back_x + view::kSceneLeft;
    // Zero centres, positive aligns right and negative left: a text 100 wide at x 200 starts at
    // 150, 100 or 200.
    if (it.align == 0) x -= float(t->w) * 0.5f;
    else if (it.align > 0) x -= float(t->w);
    SDL_FRect dst{x, float(it.y) - back_y + view::kSceneTop, float(t->w), float(t->h)};
    if (!overlaps(dst, clip_)) return;
    SDL_Color c = colour(it.colour);
    Uint8 a = Uint8(std::lround(std::clamp(it.alpha, 0.0, 1.0) * 255.0));
    // A soft shadow keeps the score readable over any background.
    SDL_FRect sh{dst.x + 2, dst.y + 2, dst.w, dst.h};
    // A black colour mod turns the same texture into its own shadow, which has to be drawn first
    // to lie underneath.
    SDL_SetTextureColorMod(t->tex, 0, 0, 0);
    SDL_SetTextureAlphaMod(t->tex, Uint8(a * 0.55f));
    SDL_RenderCopyF(r_, t->tex, nullptr, &sh);
    SDL_SetTextureColorMod(t->tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t->tex, a);
    SDL_RenderCopyF(r_, t->tex, nullptr, &dst);
}

void Renderer::render_scene(const FrameView& f) {
    if (!scene_) return;
    SDL_Texture* old = SDL_GetRenderTarget(r_);
    SDL_SetRenderTarget(r_, scene_);
    // Set before any drawing, because the helpers cull against clip_ as well as being clipped by
    // SDL.
    clip_ = scene_clip(f.view_angle);
    ahead_budget_ = kAheadBudget;
    SDL_RenderSetClipRect(r_, &clip_);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    draw_background(f, clip_);
    if (f.items) {
        // Motion is matched to items by index, so a list of another length is ignored and
        // everything is drawn at its own place.
        const std::vector<Offset>* m = f.motion && f.motion->size() == f.items->size() ? f.motion : nullptr;
        const float back = held_back(f.blend);
        for (size_t i = 0; i < f.items->size(); ++i) {
            const eng::DrawItem& it = (*f.items)[i];
            const float bx = m ? (*m)[i].dx * back : 0.0f, by = m ? (*m)[i].dy * back : 0.0f;
            if (it.kind == eng::DrawItem::Text) draw_text(it, bx, by);
            else draw_sprite(it, bx, by);
        }
    }
    // Last, so the sparks light up sprites and text alike.
    draw_particles();
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderTarget(r_, old);
}

void Renderer::compose(double angle, int out_w, int out_h) {
    view::Port p = view::letterbox(out_w, out_h);
    // Clearing the whole target makes the letterbox bars; without a scene texture the output stays
    // black.
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    if (!scene_) return;
    double a = normal_angle(angle);
    // Linear filtering only where the picture is scaled: at 1:1 it would
    // only cost time (a lot of it in the software renderer).
    SDL_SetTextureScaleMode(scene_, p.scale == 1.0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_FRect port{float(p.x), float(p.y), float(p.w()), float(p.h())};
    // Must be called with the angle the scene was rendered for, or it copies areas that were not
    // drawn for this frame.
    SDL_Rect src = scene_clip(a);
    if (a == 0) {
        SDL_RenderCopyF(r_, scene_, &src, &port);
    } else if (software_ && a == 180) {
        compose_turned_in_software(a, src, port);
    } else if (a == 180) {
        SDL_RenderCopyExF(r_, scene_, &src, &port, 0, nullptr, SDL_RendererFlip(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL));
    } else if (software_ && (a == 90 || a == 270)) {
        compose_turned_in_software(a, src, port);
    } else {
        float cx = port.x + port.w * 0.5f, cy = port.y + port.h * 0.5f;
        float s = float(p.scale);
        // Sized as before the turn and centred on the port, since SDL turns about the centre. For
        // a quarter turn the tall clip then lands exactly on the wide port.
        SDL_FRect dst{cx - float(src.w) * s * 0.5f, cy - float(src.h) * s * 0.5f, float(src.w) * s, float(src.h) * s};
        SDL_Rect clip{int(std::floor(port.x)), int(std::floor(port.y)), int(std::ceil(port.w)), int(std::ceil(port.h))};
        bool right = a == 90 || a == 270;
        // At a slant the square scene reaches beyond the port, and the clip keeps it off the bars.
        if (!right) SDL_RenderSetClipRect(r_, &clip);
        SDL_RenderCopyExF(r_, scene_, &src, &dst, a, nullptr, SDL_FLIP_NONE);
        if (!right) SDL_RenderSetClipRect(r_, nullptr);
    }
}

// The software renderer turns a texture through a general rotation with
// temporary surfaces, which costs several milliseconds a frame; a right-angle
// turn is only a reordering of pixels.
void Renderer::compose_turned_in_software(double a, const SDL_Rect& src, const SDL_FRect& port) {
    const int sw = src.w, sh = src.h;
    // scene_clip has already swapped the sides for a quarter turn, and swapping them back gives
    // kWidth by kHeight in every case, the size of turned_.
    const int tw = a == 180 ? sw : sh, th = a == 180 ? sh : sw;
    if (!turned_) {
        // Made at the first turn: a few milliseconds once, where making it
        // with the renderer would hold its memory in every level.
        turned_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, view::kWidth, view::kHeight);
        if (!turned_) return;
        SDL_SetTextureBlendMode(turned_, SDL_BLENDMODE_NONE);
    }
    read_.resize(size_t(sw) * size_t(sh));
    SDL_Texture* old = SDL_GetRenderTarget(r_);
    SDL_SetRenderTarget(r_, scene_);
    // SDL reads from the current render target, so the scene has to be the target for this call.
    int rc = SDL_RenderReadPixels(r_, &src, SDL_PIXELFORMAT_ARGB8888, read_.data(), sw * 4);
    SDL_SetRenderTarget(r_, old);
    if (rc != 0) return;
    turn_.resize(size_t(tw) * size_t(th));
    const uint32_t* in = read_.data();
    uint32_t* out = turn_.data();
    if (a == 180) {
        const size_t n = size_t(sw) * size_t(sh);
        // A half turn is the pixels in reverse order: in a 3 by 2 picture, the first output pixel
        // is input 5, the bottom right one.
        for (size_t i = 0; i < n; ++i) out[i] = in[n - 1 - i];
    } else {
        // A quarter turn reads the picture down its columns; done in small
        // tiles, both pictures' rows stay in the cache.
        constexpr int kTile = 32;
        auto turn = [&](auto source) {
            for (int y0 = 0; y0 < th; y0 += kTile)
                for (int x0 = 0; x0 < tw; x0 += kTile)
                    for (int y = y0; y < std::min(th, y0 + kTile); ++y) {
                        uint32_t* row = out + size_t(y) * size_t(tw);
                        for (int x = x0; x < std::min(tw, x0 + kTile); ++x) row[x] = in[source(x, y)];
                    }
        };
        // With sw 2 and sh 3, output (0, 0) takes index 2 * 2 + 0 = 4, so the bottom left pixel
        // moves to the top left.
        if (a == 90)   // clockwise: out(x, y) = in(y, sh - 1 - x)
            turn([&](int x, int y) { return size_t(sh - 1 - x) * size_t(sw) + size_t(y); });
        else           // 270: out(x, y) = in(sw - 1 - y, x)
            turn([&](int x, int y) { return size_t(x) * size_t(sw) + size_t(sw - 1 - y); });
    }
    SDL_UpdateTexture(turned_, nullptr, out, tw * 4);
    SDL_SetTextureScaleMode(turned_, port.w == float(tw) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopyF(r_, turned_, nullptr, &port);
}

// Both passes get the same angle, which keeps the part drawn and the part copied the same.
void Renderer::render(const FrameView& f, int out_w, int out_h) {
    render_scene(f);
    compose(f.view_angle, out_w, out_h);
}

}  // namespace sdlfe
