// Values supplied with the game that a maintainer edits before a release:
// the interstitial advert unit, the contact number and every web address the
// game opens but the levels' gameplay videos, which stand in each level's row
// of objects/levels.h. Nothing in the game changes them, and no handler
// spells them out itself: change them here and only here.
//
// Web addresses must start with http:// or https:// (the desktop front end
// refuses anything else; a test checks every address below).
#pragma once

#include "objects/levels.h"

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

// Every address the game opens, for checks that they are all openable: the
// pages above and each level's gameplay video.
inline constexpr auto kAllAddresses = [] {
    constexpr std::array pages = {kMicroblogPage, kSocialPage, kVideoChannel, kMoreGamesPage, kCreditProfile};
    std::array<const char*, pages.size() + kLevelCount> all{};
    size_t i = 0;
    for (const char* page : pages) all[i++] = page;
    for (const Level& l : kLevels) all[i++] = l.video;
    return all;
}();

} // namespace game::settings
