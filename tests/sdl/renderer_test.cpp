// The real renderer, drawing a tiny room through a World, read back as
// pixels: what a player would see.
#include "tests/sdl/sdl_fixture.h"

#include "platform/art/art.h"
#include "platform/art/view.h"
#include "platform/headless/headless_services.h"

#include <cmath>

namespace {

using sdltest::Pixel;

constexpr int32_t kRed = 255;   // the game's colours: red in the low byte
constexpr int32_t kNavy = 8388608;   // dark blue, as a dark theme paints spikes

struct TinyRoom : ::testing::Test {
    eng::Registry reg;
    eng::HeadlessServices svc;
    std::unique_ptr<eng::World> world;
    std::unique_ptr<sdlfe::Renderer> renderer;
    SDL_Renderer* r = nullptr;

    void SetUp() override {
        SDLTEST_NEED_DISPLAY();
        r = sdltest::display()->renderer();
        // A plain ground block look, used twice: tinted red and untinted.
        eng::SpriteId block = sdltest::add_sprite(reg, "O_PON_CENTRO", 64, 64);
        eng::TypeDef& red = reg.define("RED_BLOCK");
        red.sprite = block;
        red.on[size_t(eng::Ev::Create)] = [](eng::World& w, eng::Id self, eng::Id) { w.at(self).set_blend(kRed); };
        eng::TypeDef& plain = reg.define("PLAIN_BLOCK");
        plain.sprite = block;
        eng::TypeDef& spike = reg.define("NAVY_SPIKE");
        spike.sprite = sdltest::add_sprite(reg, "O_PICO_02", 64, 64);
        spike.on[size_t(eng::Ev::Create)] = [](eng::World& w, eng::Id self, eng::Id) { w.at(self).set_blend(kNavy); };
        reg.define("WAVE").sprite = sdltest::add_sprite(reg, "S_PLAYER_05", 40, 40);
        eng::TypeDef& score = reg.define("SCORE");
        score.on[size_t(eng::Ev::Draw)] = [](eng::World& w, eng::Id self, eng::Id) {
            const eng::Instance& in = w.at(self);
            w.draw_text("88", in.x(), in.y(), 65280, 60, -1);
        };

        eng::RoomDef room;
        room.name = "TINY";
        room.background = 5;
        room.colour = 0;
        room.placements = {{reg.find("RED_BLOCK"), 560, 300, 1},
                           {reg.find("PLAIN_BLOCK"), 100, 100, 2},
                           {reg.find("SCORE"), 1000, 560, 3},
                           {reg.find("NAVY_SPIKE"), 200, 420, 4},
                           {reg.find("WAVE"), 900, 200, 5}};
        world = std::make_unique<eng::World>(reg, std::vector<eng::RoomDef>{room}, svc);
        world->start();
        world->frame({});
        renderer = std::make_unique<sdlfe::Renderer>(r, reg, sdltest::fonts());
        ASSERT_TRUE(renderer->ok());
    }

    sdltest::Shot draw(double angle = 0) {
        world->view_angle = angle;
        renderer->render(sdlfe::frame_of(*world), 1280, 720);
        return sdltest::read_back(r, 1280, 720);
    }

    // What the background shows at a view pixel with nothing on it.
    static Pixel expected_background(int image, int32_t colour, int x, int y) {
        gfx::Canvas bg = gfx::paint_background(image, view::kSceneSize, view::kSceneSize, view::kSceneTop);
        gfx::Rgba p = bg.pixel(x, y + view::kSceneTop);
        auto over = [&](float c, int under) { return int(std::lround((c * p.a + (under / 255.0f) * (1 - p.a)) * 255)); };
        return {over(p.r, eng::colour_red(colour)), over(p.g, eng::colour_green(colour)), over(p.b, eng::colour_blue(colour))};
    }
};

bool close(Pixel a, Pixel b, int tol = 6) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
bool reddish(Pixel p) { return p.r > 110 && p.g < 60 && p.b < 60; }

TEST_F(TinyRoom, ShowsTheBackgroundImageOverTheRoomColour) {
    sdltest::Shot s = draw();
    // Not a blank picture: many colours.
    std::vector<uint32_t> seen;
    for (int y = 0; y < 720; y += 37)
        for (int x = 0; x < 1280; x += 41) seen.push_back(s.px[size_t(y) * 1280 + size_t(x)] & 0xFFFFFF);
    std::sort(seen.begin(), seen.end());
    EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 20);

    for (auto [x, y] : {std::pair{1270, 20}, std::pair{700, 650}, std::pair{20, 700}})
        EXPECT_TRUE(close(s.at(x, y), expected_background(5, 0, x, y))) << "at " << x << "," << y;

    // Another image and a colour change what is seen where nothing stands.
    world->background = 0;
    world->background_colour = eng::make_colour(0, 0, 200);
    sdltest::Shot t = draw();
    EXPECT_TRUE(close(t.at(1270, 20), expected_background(0, world->background_colour, 1270, 20)));
    EXPECT_FALSE(close(t.at(1270, 20), s.at(1270, 20), 20));
}

TEST_F(TinyRoom, BlendColourMultipliesTheSprite) {
    sdltest::Shot s = draw();
    Pixel tinted = s.mean(592, 332);
    Pixel plain = s.mean(132, 132);
    EXPECT_TRUE(reddish(tinted)) << tinted.r << " " << tinted.g << " " << tinted.b;
    // Untinted, the block keeps its own light, nearly grey colours.
    EXPECT_GT(plain.r, 110);
    EXPECT_GT(plain.g, 110);
    EXPECT_GT(plain.b, 110);
    EXPECT_LT(std::abs(plain.r - tinted.r), 60);   // red survives the tint

    // Opacity 0 leaves the background.
    world->for_each(reg.find("RED_BLOCK"), [](eng::Instance& in) { in.set_alpha(0); });
    world->frame({});
    sdltest::Shot t = draw();
    EXPECT_TRUE(close(t.at(592, 332), expected_background(5, 0, 592, 332)));
}

// A dark theme colour darkens a spike's body but not its rim: the light
// outline is still there, in its own colour.
TEST_F(TinyRoom, BlendLeavesTheRimOfAHazardLight) {
    sdltest::Shot s = draw();
    int light = 0;
    for (int y = 420; y < 484; ++y)
        for (int x = 200; x < 264; ++x) {
            Pixel p = s.at(x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++light;
        }
    EXPECT_GT(light, 60);
    Pixel body = s.at(232, 470);   // red, untinted
    EXPECT_LT(body.r, 60);
}

TEST_F(TinyRoom, DrawsInstancesBetweenTheLastTwoLogicFrames) {
    sdlfe::Motion motion;
    motion.logic_frame(world->draw_list());
    world->for_each(reg.find("RED_BLOCK"), [](eng::Instance& in) { in.set_position(in.x() - 64, in.y()); });
    world->frame({});
    motion.logic_frame(world->draw_list());
    auto at = [&](double blend) {
        sdlfe::FrameView f = sdlfe::frame_of(*world);
        f.motion = &motion.offsets();
        f.blend = blend;
        renderer->render(f, 1280, 720);
        return sdltest::read_back(r, 1280, 720);
    };
    // The block spans 560..624 before the move and 496..560 after it.
    sdltest::Shot before = at(0), half = at(0.5), after = at(1);
    EXPECT_TRUE(reddish(before.mean(610, 332)));
    EXPECT_FALSE(reddish(before.mean(510, 332)));
    EXPECT_TRUE(reddish(half.mean(584, 332))) << "halfway: 528..592";
    EXPECT_FALSE(reddish(half.mean(605, 332)));
    EXPECT_FALSE(reddish(half.mean(515, 332)));
    EXPECT_TRUE(reddish(after.mean(510, 332)));
    EXPECT_FALSE(reddish(after.mean(610, 332)));
}

// A small form shines beyond its own box.
TEST_F(TinyRoom, SmallFormsGlowBeyondTheirBox) {
    sdltest::Shot s = draw();
    for (auto [x, y] : {std::pair{886, 220}, std::pair{920, 254}}) {
        Pixel lit = s.at(x, y), bare = expected_background(5, 0, x, y);
        EXPECT_GT(lit.g + lit.b, bare.g + bare.b + 30) << x << "," << y;
    }
}

TEST_F(TinyRoom, ViewRotationTurnsThePictureAboutItsCentre) {
    sdltest::Shot upright = draw(0);
    ASSERT_TRUE(reddish(upright.mean(592, 332)));
    // Turned half way round, the red block is mirrored through the centre.
    sdltest::Shot half = draw(180);
    EXPECT_TRUE(reddish(half.mean(1280 - 592, 720 - 332)));
    EXPECT_FALSE(reddish(half.mean(592, 332)));
    // A quarter turn: room (592, 332) is 48 left and 28 above the centre;
    // turned clockwise it shows 28 right of and 48 above the centre.
    sdltest::Shot quarter = draw(90);
    EXPECT_TRUE(reddish(quarter.mean(640 + 28, 360 - 48)));
    EXPECT_FALSE(reddish(quarter.mean(592, 332)));
    sdltest::Shot three = draw(270);
    EXPECT_TRUE(reddish(three.mean(640 - 28, 360 + 48)));
    // Every right angle fills the whole view: no black corners.
    for (const sdltest::Shot* sh : {&half, &quarter, &three})
        for (auto [x, y] : {std::pair{2, 2}, std::pair{1277, 2}, std::pair{2, 717}, std::pair{1277, 717}}) {
            Pixel p = sh->at(x, y);
            EXPECT_GT(p.r + p.g + p.b, 10) << x << "," << y;
        }
}

// What a quarter turn brings into sight (the room above and below the view)
// and what the scroll brings next is painted while the view is upright, a
// little each frame: the frame of the turn paints nothing.
TEST_F(TinyRoom, ATurnFindsWhatItShowsAlreadyPainted) {
    eng::RoomDef room;
    room.name = "AROUND";
    room.placements = {{reg.find("RED_BLOCK"), 560, -200, 1},    // above the view
                       {reg.find("NAVY_SPIKE"), 600, 900, 2},   // below it
                       {reg.find("WAVE"), 1700, 300, 3}};       // to its right
    eng::World around(reg, std::vector<eng::RoomDef>{room}, svc);
    around.start();
    around.frame({});
    sdlfe::Renderer fresh(r, reg, sdltest::fonts());
    for (int i = 0; i < 30; ++i) fresh.render(sdlfe::frame_of(around), 1280, 720);
    const uint64_t painted = fresh.paints();
    EXPECT_EQ(painted, 4u) << "the block, the spike plain and tinted, the wave";
    for (double angle : {90.0, 270.0}) {
        around.view_angle = angle;
        fresh.render(sdlfe::frame_of(around), 1280, 720);
        EXPECT_EQ(fresh.paints(), painted) << angle;
    }
}

TEST_F(TinyRoom, TextIsDrawnInTheFontAndItsColour) {
    if (!sdltest::fonts().ok()) GTEST_SKIP() << "no font on this system";
    sdltest::Shot s = draw();
    int green = 0;
    for (int y = 560; y < 640; ++y)
        for (int x = 1000; x < 1100; ++x) {
            Pixel p = s.at(x, y);
            if (p.g > 200 && p.r < 80 && p.b < 80) ++green;
        }
    EXPECT_GT(green, 150);
}

TEST_F(TinyRoom, FireworksGoOnWhileTheLevelIsFrozen) {
    sdltest::Shot before = draw();
    renderer->add_effects({{640, 360, eng::Effect::Large, kRed}});
    EXPECT_GT(renderer->particle_count(), 40u);
    // No logic frame runs; only drawn frames pass.
    renderer->step_particles(0.1);
    renderer->step_particles(0.1);
    EXPECT_GT(renderer->particle_count(), 40u);
    sdltest::Shot during = draw();
    int changed = 0;
    for (int y = 200; y < 520; y += 2)
        for (int x = 480; x < 800; x += 2)
            if (!close(during.at(x, y), before.at(x, y), 30)) ++changed;
    EXPECT_GT(changed, 30);
    for (int i = 0; i < 40; ++i) renderer->step_particles(0.1);
    EXPECT_EQ(renderer->particle_count(), 0u);
}

TEST_F(TinyRoom, LetterboxKeepsTheAspectWithBlackBars) {
    // A wider output than 16:9: bars left and right.
    SDL_Texture* wide = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1600, 720);
    ASSERT_NE(wide, nullptr);
    SDL_SetRenderTarget(r, wide);
    renderer->render(sdlfe::frame_of(*world), 1600, 720);
    sdltest::Shot s = sdltest::read_back(r, 1600, 720);
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(wide);
    Pixel bar = s.at(80, 360), bar2 = s.at(1520, 360);
    EXPECT_EQ(bar.r + bar.g + bar.b, 0);
    EXPECT_EQ(bar2.r + bar2.g + bar2.b, 0);
    // The view sits 160 pixels in, unscaled: the red block is there.
    EXPECT_TRUE(reddish(s.mean(160 + 592, 332)));
}

}  // namespace
