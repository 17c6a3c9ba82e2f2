// Sound playback by number through SDL2_mixer, on SDL's dummy audio driver
// (no sound card needed; the dummy device still consumes samples in time).
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace {

const std::string kDir = std::string(TEST_DATA_DIR) + "/audio";

// Scores in tests/data/audio: BEEP 0.5 s, LONG 4 s, HUM a 1 s loop.
const eng::SoundInfo kBeep{"BEEP", 1, 15};
const eng::SoundInfo kLong{"LONG", 2, 120};
const eng::SoundInfo kHum{"HUM", 3, 30};
const eng::SoundInfo kCoin{"BEEP", -1, 15};

bool eventually(const std::function<bool()>& f, int ms = 3000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (f()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return f();
}

class AudioPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(audio.open()) << SDL_GetError();
        for (const char* n : {"BEEP", "LONG", "HUM"}) audio.wait_for(n);
    }
    eng::SdlAudio audio{kDir};
};

TEST_F(AudioPlayback, OneShotPlaysByNumberAndEndsByItself) {
    EXPECT_FALSE(audio.playing(1));
    audio.play(kBeep, false);
    EXPECT_TRUE(audio.playing(1));
    EXPECT_FALSE(audio.playing(2));
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(eventually([&] { return !audio.playing(1); }));
}

TEST_F(AudioPlayback, ReplayRestartsRatherThanStacks) {
    audio.play(kLong, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    audio.play(kLong, false);
    EXPECT_TRUE(audio.playing(2));
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.stop(2);
    EXPECT_FALSE(audio.playing(2));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioPlayback, StopAddressesOnlyItsNumber) {
    audio.play(kHum, true);
    audio.play(kLong, false);
    audio.stop(7);  // nothing plays as 7: nothing changes
    EXPECT_TRUE(audio.playing(3));
    EXPECT_TRUE(audio.playing(2));
    audio.stop(3);
    EXPECT_FALSE(audio.playing(3));
    EXPECT_TRUE(audio.playing(2));
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(AudioPlayback, LoopKeepsPlayingUntilStopped) {
    audio.play(kHum, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));  // past its 1 s length
    EXPECT_TRUE(audio.playing(3));
    audio.stop(3);
    EXPECT_FALSE(audio.playing(3));
}

TEST_F(AudioPlayback, UnnumberedSoundsOverlapAndAreNotAskedAbout) {
    audio.play(kCoin, false);
    audio.play(kCoin, false);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio.stop(1);  // the coin has no number: a stop by number leaves it
    EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST(AudioPlaybackEarly, SoundAskedForBeforeItsRenderCountsAsPlaying) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::SdlAudio audio{kDir};
    ASSERT_TRUE(audio.open());
    audio.play(kLong, false);  // the bank renders the game's sounds first; LONG jumps the queue
    EXPECT_TRUE(audio.playing(2));
    EXPECT_TRUE(eventually([&] { return Mix_Playing(-1) == 1; }, 10000));
    EXPECT_TRUE(audio.playing(2));
    audio.stop(2);
    EXPECT_FALSE(audio.playing(2));
}

TEST(AudioPlaybackEarly, MissingScorePlaysNothing) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::SdlAudio audio{kDir};
    ASSERT_TRUE(audio.open());
    audio.play({"NO_SUCH_SOUND", 4, 30}, false);
    EXPECT_TRUE(eventually([&] { return !audio.playing(4); }, 10000));
}

// Only what can be heard stays in memory: a sound rendered on demand is let
// go once another such sound is loaded and nothing plays it; the sounds
// named when the device opened stay.
TEST(AudioPlaybackEarly, KeepsOnlyTheSoundsThatCanBeHeard) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::SdlAudio audio{kDir};
    ASSERT_TRUE(audio.open({"BEEP"}));
    audio.wait_for("BEEP");
    auto loaded = [&](const char* name) { return audio.bank().get(name) != nullptr; };
    audio.play(kBeep, false);
    audio.play(kLong, false);
    ASSERT_TRUE(eventually([&] { return Mix_Playing(-1) >= 1 && loaded("LONG"); }, 10000));
    ASSERT_TRUE(eventually([&] { return !audio.playing(1); }, 10000));   // BEEP over: only LONG sounds
    audio.play(kHum, true);   // LONG still plays: kept
    ASSERT_TRUE(eventually([&] { return loaded("HUM") && Mix_Playing(-1) == 2; }, 10000));
    EXPECT_TRUE(loaded("LONG"));
    audio.stop(2);
    audio.stop(3);
    audio.play(kLong, false);   // loaded again at once: HUM is let go
    EXPECT_TRUE(loaded("LONG"));
    EXPECT_FALSE(loaded("HUM"));
    EXPECT_TRUE(loaded("BEEP"));
    audio.play(kHum, true);     // asked for again, it is rendered again
    EXPECT_TRUE(audio.playing(3));
    EXPECT_TRUE(eventually([&] { return loaded("HUM"); }, 10000));
}

// A sound prepared for the next room plays at once when asked for; one
// prepared and never played is let go when another is prepared.
TEST(AudioPlaybackEarly, APreparedSoundPlaysAtOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::SdlAudio audio{kDir};
    ASSERT_TRUE(audio.open());
    audio.prepare("LONG");
    ASSERT_TRUE(eventually([&] { return audio.bank().settled("LONG"); }, 10000));
    audio.play(kLong, false);
    EXPECT_EQ(Mix_Playing(-1), 1) << "no render to wait for";
    audio.stop(2);
    audio.prepare("HUM");   // LONG no longer plays: let go
    EXPECT_FALSE(audio.bank().get("LONG"));
    audio.prepare("BEEP");  // HUM was never played: let go, rendered or not
    EXPECT_TRUE(eventually([&] { return audio.bank().settled("BEEP"); }, 10000));
    EXPECT_TRUE(eventually([&] { return !audio.bank().settled("HUM"); }, 10000));
    audio.play(kBeep, false);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

// A song keeps to the frames the game has run: it plays on as the frames
// come in time, and when the game has run on without it (the whole process
// was held up, sound and all), it moves to where the game is.
TEST_F(AudioPlayback, SongKeepsToTheFramesTheGameRan) {
    audio.play(kLong, false);
    ASSERT_GE(audio.position(2), 0.0);
    const auto t0 = std::chrono::steady_clock::now();
    int frames = 0;
    auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
    while (seconds() < 0.6) {   // frames in time: nothing to mend
        if (frames < seconds() * 30) {
            audio.frame_end();
            ++frames;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_NEAR(audio.position(2), seconds(), 0.15);
    for (int i = 0; i < 30; ++i) audio.frame_end();   // a second of game the song never heard
    frames += 30;
    EXPECT_NEAR(audio.position(2), seconds(), 0.15) << "a burst of frames is not mended at once";
    std::this_thread::sleep_for(std::chrono::milliseconds(eng::SdlAudio::kDriftHoldMs + 20));
    audio.frame_end();
    ++frames;
    EXPECT_NEAR(audio.position(2), (frames - 1) / 30.0, 0.15) << "the song moved to the game";
    EXPECT_TRUE(audio.playing(2));
}

// A song asked to start partway (a resumed level) starts there, and the
// check against the frames the game runs keeps it there.
TEST_F(AudioPlayback, ASongStartsWhereItIsAskedTo) {
    audio.play(kLong, false, 2.5);
    EXPECT_NEAR(audio.position(2), 2.5, 0.05);
    for (int i = 0; i < 9; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000 / 30));
        audio.frame_end();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(eng::SdlAudio::kDriftHoldMs + 20));
    audio.frame_end();
    EXPECT_NEAR(audio.position(2), 2.5 + 10 / 30.0, 0.2) << "moved away from where it was asked to start";
    EXPECT_TRUE(eventually([&] { return !audio.playing(2); }, 3000)) << "1.5 s were left of it";
}

// A song asked for before its render is done is pending, and sounds from
// the frame that asked for it: the time its render took is not skipped,
// only the frames the game ran meanwhile are.
TEST(AudioPlaybackEarly, ASongStillBeingMadeIsPendingAndStartsAtTheFrameThatAskedForIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (int frames_meanwhile : {0, 30}) {
        SCOPED_TRACE(frames_meanwhile);
        eng::SdlAudio audio{kDir};
        ASSERT_TRUE(audio.open({"HUM"}));   // the bank is busy with HUM first
        audio.play(kLong, false);
        EXPECT_TRUE(audio.pending());
        for (int i = 0; i < frames_meanwhile; ++i) audio.frame_end();
        ASSERT_TRUE(eventually([&] { return !audio.pending(); }, 10000));
        EXPECT_NEAR(audio.position(2), frames_meanwhile / 30.0, 0.1);
        audio.play(kHum, true);   // a loop is never pending
        EXPECT_FALSE(audio.pending());
    }
}

TEST(AudioWithoutDevice, IsPlayingFollowsTheSoundsLength) {
    eng::SdlAudio audio{kDir};  // never opened
    audio.play({"BEEP", 1, 3}, false);  // 3 frames: 100 ms
    audio.play(kHum, true);
    EXPECT_TRUE(audio.playing(1));
    EXPECT_TRUE(eventually([&] { return !audio.playing(1); }, 2000));
    EXPECT_TRUE(audio.playing(3));
    audio.stop(3);
    EXPECT_FALSE(audio.playing(3));
}

} // namespace
