// The catalogue of every scene: its enumeration value, its name in the build, whether it comes
// from an asset bundle and whether a coding game runs in it. Scenes are loaded by value, never by
// a name typed at the call site. Static tables built once; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::core {

class SceneMapping {
public:
    enum class Scene {
        Undefined = 0,
        GameConfig = 1,
        VerifyAppData = 2,
        LearningCenterLevel = 3,
        InAppReport = 4,
        LearningKit = 5,
        CollaborativeClassroom = 6,
        Login = 7,
        LevelMap = 8,
        StageMap = 9,
        Classroom = 10,
        ClassroomSelectLevel = 11,
        InteractiveLessons = 12,
        CreativeSpace = 13,
        ARGameMode_Single = 14,
        ARGameMode_Collaboration = 15,
        ARGameMode_Single_InteractiveLesson = 16,
        ARGameMode_Collaboration_Classroom = 17,  // scene name "ARGameMode_ClassroomCollab"
        ARGameMode_CreativeSpace = 18,
    };

    SceneMapping() = delete;

    // The scene's name in the build; a value without an entry gives its enumeration name
    // ("Undefined" for 0), or its number when it has none.
    static std::string GetSceneName(Scene scene);
    // The first scene, in table order, whose name equals sceneName exactly; Undefined when none.
    static Scene GetSceneBySceneName(std::string_view sceneName);
    static bool GetIsFromAssetBundle(Scene scene);
    // None when the scene is not listed.
    static std::optional<std::string> GetAssetBundleName(Scene scene);
    static bool CheckIsGameScene(Scene scene);

    // Scene to name, in table order (Undefined has no entry).
    static const std::vector<std::pair<Scene, std::string>>& SceneNameDict();
    // The game scenes 14 to 18, in order.
    static const std::vector<Scene>& GameSceneList();
    // Empty in this build.
    static const std::vector<Scene>& SceneFromAssetBundleList();
    static const std::vector<std::pair<Scene, std::string>>& SceneAssetBundleNameDict();
};

}  // namespace tw::core
