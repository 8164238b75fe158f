// The game-wide service. This part holds its routing rules (the first scene of each edition and
// the game scene of each in-game mode) and the web addresses built from the runtime configuration
// and the current language. Process-wide singleton; main thread only.
#pragma once

#include <string>
#include <string_view>

#include "core/GameDataCtx.h"
#include "core/SceneMapping.h"
#include "core/Singleton.h"

class GameManager : public Tamblewood::Core::Singleton<GameManager> {
public:
    // DUNRA: Login; Classroom: Classroom; any other edition: VerifyAppData.
    static SceneMapping::Scene GetFirstScene();
    // The game scene of the mode; Undefined, after the warning "In Game Game Mode not yet set game
    // scene name", for a mode without one.
    static SceneMapping::Scene GetGameScene(GameDataCtx::InGameGameMode inGameGameMode);
    // Whether the engine's active scene is one of the game scenes.
    static bool CheckIsCurrentSceneGameScene();
    // True unless the active scene is GameConfig.
    static bool GetIsExplicitInitLevelDetails();

    // The web site root, then the current language's web code when asked, then the suffix when
    // non-empty, each joined with one "/".
    static std::string ConstructOrbwickWebURL(std::string_view urlSuffix, bool isNeedToAddLocale);
    // The classroom platform root, the forgot-password code of the current language, the suffix.
    static std::string GetForgetPasswordWebURL();

    // Puts exactly one "/" between the parts: none when the first is empty or ends in "/"; a second
    // part that begins with "/" replaces the first.
    static std::string JoinUrl(std::string_view first, std::string_view second);
};
