// Values supplied with the game that a maintainer edits before a release:
// the interstitial advert unit, the contact number and every web address the
// game opens. Nothing in the game changes them, and no handler spells them
// out itself: change them here and only here.
//
// Web addresses must start with http:// or https:// (the desktop front end
// refuses anything else; a test checks every address below).
#pragma once

#include <array>

namespace game::settings {

// The advert network's unit for the interstitial, the same on every system.
inline constexpr const char* kAdvertUnit = "cube-cadence-interstitial";

// Shown in the contact message after the prompt.
inline constexpr const char* kContactNumber = "+1 202 555 0143";

// The maker's pages, opened by the link buttons.
inline constexpr const char* kMicroblogPage = "https://example.com/cube-cadence/news";
inline constexpr const char* kSocialPage = "https://example.com/cube-cadence/page";
inline constexpr const char* kVideoChannel = "https://example.com/cube-cadence/videos";
inline constexpr const char* kMoreGamesPage = "https://example.com/cube-cadence/more-games";
// The credited person's profile, on the same network as kSocialPage.
inline constexpr const char* kCreditProfile = "https://example.com/cube-cadence/credits/artist";

// A gameplay video per level, levels 1 to 10 in order.
inline constexpr std::array<const char*, 10> kLevelVideos = {
    "https://example.com/cube-cadence/videos/level-01",
    "https://example.com/cube-cadence/videos/level-02",
    "https://example.com/cube-cadence/videos/level-03",
    "https://example.com/cube-cadence/videos/level-04",
    "https://example.com/cube-cadence/videos/level-05",
    "https://example.com/cube-cadence/videos/level-06",
    "https://example.com/cube-cadence/videos/level-07",
    "https://example.com/cube-cadence/videos/level-08",
    "https://example.com/cube-cadence/videos/level-09",
    "https://example.com/cube-cadence/videos/level-10",
};

// Every address above, for checks that they are all openable.
inline constexpr std::array<const char*, 15> kAllAddresses = {
    kMicroblogPage, kSocialPage, kVideoChannel, kMoreGamesPage, kCreditProfile,
    kLevelVideos[0], kLevelVideos[1], kLevelVideos[2], kLevelVideos[3], kLevelVideos[4],
    kLevelVideos[5], kLevelVideos[6], kLevelVideos[7], kLevelVideos[8], kLevelVideos[9],
};

} // namespace game::settings
