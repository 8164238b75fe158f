/*
 * Decides which scene comes first and which belongs to an in-game mode, and builds web addresses
 * from configured roots and language codes. LoadGameScene relies on GetGameScene and records the
 * mode in the shared GameDataCtx before it asks GameUtil to load. The questions about the running
 * scene go through ActiveScene, and both address builders go through JoinUrl.
 */
#include "core/GameManager.h"

#include "core/GameConfig.h"
#include "core/GameDataConstant.h"
#include "core/LanguageCodeSource.h"
#include "core/util/GameUtil.h"
#include "platform/engine/Console.h"

namespace tw::core {

using Scene = SceneMapping::Scene;
using Mode = GameDataCtx::InGameGameMode;

namespace {

// Without a running engine the answer is Undefined, so GetIsExplicitInitLevelDetails is then true.
Scene ActiveScene() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine ? SceneMapping::GetSceneBySceneName(engine->Scenes().ActiveScene()) : Scene::Undefined;
}

}  // namespace

Scene GameManager::GetFirstScene() {
    switch (GameConfig::GameMode()) {
        case GameConfigEnum::GameMode::DUNRA:
            return Scene::Login;
        case GameConfigEnum::GameMode::Classroom:
            return Scene::Classroom;
        default:
            return Scene::VerifyAppData;
    }
}

Scene GameManager::GetGameScene(Mode inGameGameMode) {
    switch (inGameGameMode) {
        case Mode::Single:
            return Scene::ARGameMode_Single;
        case Mode::Collaboration:
            return Scene::ARGameMode_Collaboration;
        case Mode::ClassroomMultiplayer:
            return Scene::ARGameMode_Collaboration_Classroom;
        case Mode::CreativeSpace:
            return Scene::ARGameMode_CreativeSpace;
        case Mode::ClassroomQuestion:
            return Scene::ARGameMode_Single_InteractiveLesson;
        default:
            engine::Console::Warning("In Game Game Mode not yet set game scene name");
            return Scene::Undefined;
    }
}

bool GameManager::LoadGameScene(Mode inGameGameMode) {
    const Scene scene = GetGameScene(inGameGameMode);
    if (scene == Scene::Undefined) return false;
    Tamblewood::Core::GameUtil* util = Tamblewood::Core::GameUtil::Instance();
    if (!util) return false;
    // Written only after the scene and the loader are known to exist, and before the load, so the
    // new scene finds its mode already in the context.
    GameDataCtx::Current().CurrentInGameGameMode = inGameGameMode;
    return util->LoadScene(scene);
}

bool GameManager::CheckIsCurrentSceneGameScene() { return SceneMapping::CheckIsGameScene(ActiveScene()); }

bool GameManager::GetIsExplicitInitLevelDetails() { return ActiveScene() != Scene::GameConfig; }

// "root" and "en" give "root/en", as do "root/" and "en", while "root" and "/en" give "/en". The
// empty tests come first because front() and back() need at least one character.
std::string GameManager::JoinUrl(std::string_view first, std::string_view second) {
    if (second.empty()) return std::string(first);
    if (first.empty() || second.front() == '/') return std::string(second);
    if (first.back() == '/') return std::string(first) + std::string(second);
    return std::string(first) + "/" + std::string(second);
}

std::string GameManager::ConstructOrbwickWebURL(std::string_view urlSuffix, bool isNeedToAddLocale) {
    std::string url = GameConfig::OrbwickWebBaseURL();
    if (isNeedToAddLocale) {
        // A missing language code becomes an empty part, which JoinUrl drops: root "root" with
        // suffix "help" then gives "root/help" instead of "root/en/help".
        url = JoinUrl(url, Tamblewood::Core::LanguageCodeSource::GetCurrentLangCodeForWeb(true).value_or(""));
    }
    if (!urlSuffix.empty()) url = JoinUrl(url, urlSuffix);
    return url;
}

std::string GameManager::GetForgetPasswordWebURL() {
    std::string url =
        JoinUrl(GameConfig::QuillspaceURL(),
                Tamblewood::Core::LanguageCodeSource::GetCurrentLangCodeForForgetPassword(true).value_or(""));
    return JoinUrl(url, GameDataConstant::ForgetPasswordSuffix());
}

}  // namespace tw::core
