// The textbook mission a game is playing, as the game scenes read it: before it loads a game the
// reader marks its book as left for a game and keeps the mission; the games then take the map from
// the mission's cached file, send the result under the mission's id and go back to the reader.
// Reads the cross-scene state; main thread only.
#pragma once

#include <optional>
#include <string>

namespace tw::classroom {

// Whether the reading book was left for a mission game (and the reader is where to go back to).
bool IsBackFromTextbookGame();
// The id of the mission being played: none unless the reading book is marked, a mission is kept
// and its id can name a cache file.
std::optional<std::string> PlayedTextbookMissionUuid();
// The cached map file of the mission being played (whether or not it is there yet).
std::optional<std::string> PlayedTextbookMissionMapPath();

// Hands the three answers above to the game sessions and the result request, which cannot see the
// classroom: called once at start-up.
void InstallTextbookMissionGameHooks();

}  // namespace tw::classroom
