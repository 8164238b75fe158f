/*
 * Answers questions about scenes from four static tables, each built on the first call of its
 * function and handed out by reference. Names are looked up by walking one table in either
 * direction, and membership by searching a list. Both asset bundle tables are empty, so the bundle
 * queries answer false and none for whatever scene is passed.
 */
#include "core/SceneMapping.h"

#include <algorithm>

namespace tw::core {

using Scene = SceneMapping::Scene;

// Both lookups stop at the first match, so scenes and names must each stay unique. A new scene
// needs a row here: without one its name reads as a number and it cannot be found by name.
const std::vector<std::pair<Scene, std::string>>& SceneMapping::SceneNameDict() {
    static const std::vector<std::pair<Scene, std::string>> names = {
        {Scene::GameConfig, "GameConfig"},
        {Scene::VerifyAppData, "VerifyAppData"},
        {Scene::LearningCenterLevel, "LearningCenterLevel"},
        {Scene::InAppReport, "InAppReport"},
        {Scene::LearningKit, "LearningKit"},
        {Scene::CollaborativeClassroom, "CollaborativeClassroom"},
        {Scene::Login, "Login"},
        {Scene::LevelMap, "LevelMap"},
        {Scene::StageMap, "StageMap"},
        {Scene::Classroom, "Classroom"},
        {Scene::ClassroomSelectLevel, "ClassroomSelectLevel"},
        {Scene::InteractiveLessons, "InteractiveLessons"},
        {Scene::CreativeSpace, "CreativeSpace"},
        {Scene::ARGameMode_Single, "ARGameMode_Single"},
        {Scene::ARGameMode_Collaboration, "ARGameMode_Collaboration"},
        {Scene::ARGameMode_Single_InteractiveLesson, "ARGameMode_Single_InteractiveLesson"},
        {Scene::ARGameMode_Collaboration_Classroom, "ARGameMode_ClassroomCollab"},
        {Scene::ARGameMode_CreativeSpace, "ARGameMode_CreativeSpace"},
    };
    return names;
}

// CheckIsGameScene consults this list and not the numeric range, so a new game scene must be added
// here as well as to the name table.
const std::vector<Scene>& SceneMapping::GameSceneList() {
    static const std::vector<Scene> scenes = {
        Scene::ARGameMode_Single, Scene::ARGameMode_Collaboration, Scene::ARGameMode_Single_InteractiveLesson,
        Scene::ARGameMode_Collaboration_Classroom, Scene::ARGameMode_CreativeSpace};
    return scenes;
}

const std::vector<Scene>& SceneMapping::SceneFromAssetBundleList() {
    static const std::vector<Scene> none;
    return none;
}

// Independent of the list above: a scene entered only there would count as bundled yet have no
// bundle name.
const std::vector<std::pair<Scene, std::string>>& SceneMapping::SceneAssetBundleNameDict() {
    static const std::vector<std::pair<Scene, std::string>> none;
    return none;
}

std::string SceneMapping::GetSceneName(Scene scene) {
    for (const auto& [listed, name] : SceneNameDict()) {
        if (listed == scene) return name;
    }
    // Undefined has no row, so its name is supplied here. Another unlisted value, say 42, gives
    // "42".
    if (scene == Scene::Undefined) return "Undefined";
    return std::to_string(static_cast<int>(scene));
}

Scene SceneMapping::GetSceneBySceneName(std::string_view sceneName) {
    for (const auto& [scene, name] : SceneNameDict()) {
        if (name == sceneName) return scene;
    }
    // The text "Undefined" also ends here, so a caller cannot tell it from an unknown name.
    return Scene::Undefined;
}

bool SceneMapping::GetIsFromAssetBundle(Scene scene) {
    const std::vector<Scene>& listed = SceneFromAssetBundleList();
    return std::find(listed.begin(), listed.end(), scene) != listed.end();
}

std::optional<std::string> SceneMapping::GetAssetBundleName(Scene scene) {
    for (const auto& [listed, name] : SceneAssetBundleNameDict()) {
        if (listed == scene) return name;
    }
    return std::nullopt;
}

bool SceneMapping::CheckIsGameScene(Scene scene) {
    const std::vector<Scene>& games = GameSceneList();
    return std::find(games.begin(), games.end(), scene) != games.end();
}

}  // namespace tw::core
