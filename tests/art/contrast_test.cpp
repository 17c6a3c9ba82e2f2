// Hazards and player forms must stand out whatever a theme does to their
// colour and whatever background is behind them: the luminance contrast
// between a sprite's edge and the background around it is at least 3:1
// under every theme, over every background image, at several spots of the
// view. The figures of the worst case per theme are printed.
#include "objects/game.h"
#include "objects/themes/themes.h"
#include "platform/art/art.h"
#include "platform/art/looks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using gfx::Art;
using gfx::Canvas;
using gfx::Rgba;

constexpr double kMinContrast = 3.0;

double linear(float c) {
    return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(float r, float g, float b) {
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

uint32_t rgb_of(int32_t game_colour) {
    return uint32_t(eng::colour_red(game_colour)) << 16 | uint32_t(eng::colour_green(game_colour)) << 8 |
           uint32_t(eng::colour_blue(game_colour));
}

// A background as a room shows it: one of the images over a colour.
struct Backdrop {
    int image;
    uint32_t rgb;
};

// Every image over black (the default), over each colour a room file opens
// with, and over a spread of the random colour trigger's colours.
std::vector<Backdrop> backdrops() {
    std::set<std::pair<int, uint32_t>> seen;
    for (int i = 0; i < gfx::kBackgroundCount; ++i) {
        seen.insert({i, 0});
        for (int hue : {0, 30, 60, 90, 120, 150}) seen.insert({i, rgb_of(eng::hsv_colour(hue, 180, 180))});
    }
    for (const auto& f : std::filesystem::directory_iterator(game::asset_dir() + "/rooms")) {
        if (f.path().extension() != ".room") continue;
        std::ifstream in(f.path());
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream ls(line);
            std::string word, colour;
            int image = -1;
            if (!(ls >> word >> image >> colour) || word != "background" || colour.size() != 7 || colour[0] != '#') continue;
            seen.insert({image, uint32_t(std::stoul(colour.substr(1), nullptr, 16))});
        }
    }
    std::vector<Backdrop> v;
    for (auto [image, rgb] : seen) v.push_back({image, rgb});
    return v;
}

const Canvas& image(int i) {
    static std::map<int, Canvas> painted;
    auto it = painted.find(i);
    if (it == painted.end()) it = painted.emplace(i, gfx::paint_background(i, 1280, 720, 0)).first;
    return it->second;
}

// The background pixel at (x, y) of the view, straight colour.
Rgba backdrop_pixel(const Backdrop& b, int x, int y) {
    const Canvas& img = image(b.image);
    x = std::clamp(x, 0, img.width() - 1);
    y = std::clamp(y, 0, img.height() - 1);
    const Rgba& p = img.raw()[size_t(y) * size_t(img.width()) + size_t(x)];
    Rgba c = gfx::hex(b.rgb);
    return {c.r * (1 - p.a) + p.r, c.g * (1 - p.a) + p.g, c.b * (1 - p.a) + p.b, 1};
}

// Where a drawn sprite's edge is: the band of its own pixels within a few
// pixels of the outside, and the ring of background just around it.
struct Edge {
    std::vector<std::pair<int, int>> band, ring;
};
constexpr int kReach = 4;

Edge edge_of(const Canvas& drawn) {
    const int w = drawn.width(), h = drawn.height();
    auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && drawn.raw()[size_t(y) * size_t(w) + size_t(x)].a >= 0.5f;
    };
    Edge e;
    for (int y = -kReach; y < h + kReach; ++y)
        for (int x = -kReach; x < w + kReach; ++x) {
            bool in = inside(x, y), near_other = false;
            for (int dy = -kReach; dy <= kReach && !near_other; ++dy)
                for (int dx = -kReach; dx <= kReach && !near_other; ++dx)
                    if (dx * dx + dy * dy <= kReach * kReach && inside(x + dx, y + dy) != in) near_other = true;
            if (near_other) (in ? e.band : e.ring).push_back({x, y});
        }
    return e;
}

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    size_t i = std::min(v.size() - 1, size_t(q * double(v.size())));
    std::nth_element(v.begin(), v.begin() + long(i), v.end());
    return v[i];
}

// The edge's contrast with the background at view spot (x0, y0): the
// background is the median of the ring around the sprite; the edge offers
// its light tone and its dark tone (each at least a fifth of the band), and
// the better of the two counts.
double edge_contrast(const Canvas& drawn, const Edge& e, const Backdrop& b, int x0, int y0) {
    std::vector<double> band, ring;
    for (auto [x, y] : e.ring) {
        Rgba p = backdrop_pixel(b, x0 + x, y0 + y);
        ring.push_back(luminance(p.r, p.g, p.b));
    }
    for (auto [x, y] : e.band) {
        const Rgba& s = drawn.raw()[size_t(y) * size_t(drawn.width()) + size_t(x)];
        Rgba p = backdrop_pixel(b, x0 + x, y0 + y);
        band.push_back(luminance(s.r + p.r * (1 - s.a), s.g + p.g * (1 - s.a), s.b + p.b * (1 - s.a)));
    }
    double bg = percentile(ring, 0.5);
    return std::max(contrast(percentile(band, 0.2), bg), contrast(percentile(band, 0.8), bg));
}

// A sprite to check and the blends it is drawn with: -1 for no theme.
struct Subject {
    std::string type, sprite;
    std::vector<std::pair<int, uint32_t>> blends;
};

bool is_hazard(Art a) {
    return a == Art::Spike || a == Art::SpikyBall || a == Art::Saw || a == Art::Goo || a == Art::Pacman ||
           a == Art::Ghost || a == Art::Pellet || a == Art::Square;
}
bool is_form(Art a) {
    return a == Art::Cube || a == Art::Saucer || a == Art::Wave || a == Art::Ship || a == Art::Ball ||
           a == Art::Hold || a == Art::Eyes || a == Art::Teleport;
}

std::vector<Subject> subjects(bool (*kind)(Art)) {
    const eng::Registry& reg = game::registry();
    std::map<std::string, std::vector<std::pair<int, uint32_t>>> themed;
    for (int t = 0; t < game::kThemeCount; ++t)
        for (const game::ThemeBlend& b : game::theme_palette(t)) themed[b.type].push_back({t, rgb_of(b.colour)});
    std::vector<Subject> v;
    std::set<std::string> sprites;
    for (int t = 0; t < reg.type_count(); ++t) {
        const eng::TypeDef& d = reg.def(t);
        if (!d.visible || d.sprite == eng::kNoSprite) continue;
        const std::string& sprite = reg.sprite(d.sprite).name;
        if (!kind(gfx::look_for(sprite).art)) continue;
        Subject s{d.name, sprite, {{-1, 0xFFFFFF}}};
        for (auto b : themed[d.name]) s.blends.push_back(b);
        // Forms carry no theme: one check a sprite is enough.
        if (themed[d.name].empty() && !sprites.insert(sprite).second) continue;
        v.push_back(s);
    }
    return v;
}

const char* theme_name(int t) {
    static const char* names[] = {"purple", "black", "green", "red", "yellow", "lilac", "blue", "pink"};
    return t < 0 ? "no theme" : names[t];
}

// Checks every subject under each of its blends over every backdrop; prints
// the worst contrast per theme and fails with the worst cases below 3:1.
void check(const std::vector<Subject>& all, const char* what) {
    ASSERT_FALSE(all.empty());
    const eng::Registry& reg = game::registry();
    const std::vector<Backdrop> bds = backdrops();
    std::map<int, double> worst;
    std::map<int, std::string> worst_case;
    std::vector<std::pair<double, std::string>> failures;
    for (const Subject& s : all) {
        const eng::SpriteDef& sd = reg.sprite(reg.find_sprite(s.sprite));
        const gfx::Look& look = gfx::look_for(s.sprite);
        int w = std::min(sd.width, 256), h = std::min(sd.height, 256);
        std::vector<int> frames{0};
        if (gfx::animated(look) && sd.frames > 1) frames.push_back(sd.frames / 2);
        for (int f : frames) {
            gfx::Layers layers = gfx::paint_layers(look, s.sprite, w, h, f, sd.frames, nullptr);
            for (auto [theme, rgb] : s.blends) {
                Canvas drawn = gfx::tinted(layers, rgb);
                Edge e = edge_of(drawn);
                double low = 1e9;
                std::string at;
                for (const Backdrop& b : bds)
                    for (auto [sx, sy] : {std::pair{160, 120}, std::pair{600, 330}, std::pair{1000, 500}, std::pair{300, 560}}) {
                        double c = edge_contrast(drawn, e, b, std::min(sx, 1280 - w), std::min(sy, 720 - h));
                        if (c < low) {
                            low = c;
                            char buf[96];
                            std::snprintf(buf, sizeof buf, "image %d over #%06X at (%d, %d)", b.image, b.rgb, sx, sy);
                            at = buf;
                        }
                    }
                std::string label = s.type + " (" + s.sprite + ", frame " + std::to_string(f) + ") under " +
                                    theme_name(theme) + ", " + at;
                if (!worst.count(theme) || low < worst[theme]) {
                    worst[theme] = low;
                    worst_case[theme] = label;
                }
                if (low < kMinContrast) failures.push_back({low, label});
            }
        }
    }
    for (auto [theme, c] : worst)
        std::printf("%s, %-8s: worst edge contrast %.2f:1 (%s)\n", what, theme_name(theme), c, worst_case[theme].c_str());
    std::sort(failures.begin(), failures.end());
    std::string list;
    for (size_t i = 0; i < failures.size() && i < 15; ++i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "\n  %.2f:1 ", failures[i].first);
        list += buf + failures[i].second;
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " " << what << " cases below 3:1, the worst:" << list;
}

TEST(Contrast, HazardsStandOutUnderEveryThemeOverEveryBackground) {
    check(subjects(&is_hazard), "hazards");
}

TEST(Contrast, FormsStandOutOverEveryBackground) {
    check(subjects(&is_form), "forms");
}

// The edge measure itself, on shapes whose answer is known.
TEST(Contrast, EdgeMeasureSeesTheOutline) {
    Backdrop black{6, 0x000000};
    Canvas plain(40, 40);
    plain.fill(gfx::sdf::rect(8, 8, 32, 32), gfx::hex(0x101010));
    EXPECT_LT(edge_contrast(plain, edge_of(plain), black, 600, 330), 1.5);
    Canvas outlined = plain;
    outlined.stroke(gfx::sdf::grow(gfx::sdf::rect(8, 8, 32, 32), -1.5f), 3.0f, gfx::hex(0xFFFFFF));
    EXPECT_GT(edge_contrast(outlined, edge_of(outlined), black, 600, 330), 5.0);
}

}  // namespace
