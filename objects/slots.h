// Save slots and the globals that hold the game's progress, by name. Saves
// and the trace use these names as they are.
#pragma once

namespace game::slot {

// The whole game, kept on disk between runs: loaded at game start, stored at
// game end.
inline constexpr const char* kGame = "GAMEX";
// The level as it stood when the player left it, or finished it, or bought
// something.
inline constexpr const char* kLevel = "FO";
// The automatic checkpoint, one for the whole game; the reload wall brings it
// back after a death.
inline constexpr const char* kCheckpoint = "SAVEG";
// The practice checkpoint.
inline constexpr const char* kPractice = "lol";

} // namespace game::slot

namespace game::global {

// Array by level number: 1 once the level has been finished.
inline constexpr const char* kCompleted = "niveles";
// Arrays by unlock flag: 1 once the level's tile opens to the Enter key
// (kUnlocked) or to a click (kClickUnlocked).
inline constexpr const char* kUnlocked = "nivel";
inline constexpr const char* kClickUnlocked = "enivel";
// 1 while an advert is being loaded.
inline constexpr const char* kAdvertLoading = "interLoading";

} // namespace game::global
