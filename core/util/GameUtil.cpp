// GameUtil: the service's start, downloads, scene loading, overlays, popups and children.
#include "core/util/GameUtil.h"

#include <algorithm>
#include <filesystem>

#include "core/GameConfig.h"
#include "core/GameDataConstant.h"
#include "core/download/DownloadHandler.h"
#include "core/files/FrameworkConstant.h"
#include "core/util/LocalPaths.h"
#include "core/util/ScreenTemplates.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/anim/Animator.h"

namespace Tamblewood::Core {
namespace {

using Networking::DownloadEnum;
using Networking::DownloadHandler;
using tw::engine::Console;
using tw::engine::GameObject;

// ShowLoadingCanvas gives this name to the overlay it makes, and FindDefaultLoadingCanvas searches
// by it; the two must agree, or each call would make another overlay.
constexpr std::string_view kDefaultLoadingCanvasName = "LCGeneralLoadingCanvas";

const char* Flag(bool value) { return value ? "True" : "False"; }

LoadingCanvas* FindDefaultLoadingCanvas() {
    GameObject* object = tw::engine::Engine::Current().Find(kDefaultLoadingCanvasName);
    return object ? object->GetComponentInChildren<LoadingCanvas>(true) : nullptr;
}

}  // namespace

// Puts the download handler on the service's own object, once. The download methods use the
// pointer without a check, so they may be called only after this has run.
void GameUtil::Awake() {
    if (!downloadHandlerInstance) downloadHandlerInstance = &Owner().AddComponent<DownloadHandler>();
}

// Downloads one file and, when asked, unpacks it into destPath. The returned number identifies the
// request for GetDownloadProgress and ForceStopDownload.
int GameUtil::DownlaodFile(const std::string& sourcePath, const std::string& destPath, bool isNeedUnzip,
                           std::function<void(DownloadResultType)> onFinished,
                           std::function<void()> onBeforeUnzipAction, int64_t expectedSize,
                           const std::string& expectedMd5, tw::archive::EntryFilter mayWrite) {
    // An archive goes to a temporary file first, and destPath is then where its entries are
    // unpacked; a plain file is written to destPath directly.
    const std::string downloadPath = isNeedUnzip ? GetBeforeUnzipTempFilePath() : destPath;
    // The address is logged only in the form LoggableAddress gives, not as passed in. Keep it that
    // way when changing this text.
    const std::string description = "\nsourcePath : " + DownloadHandler::LoggableAddress(sourcePath) +
                                    "\ndestPath : " + downloadPath + "\nisNeedUnzip : " + Flag(isNeedUnzip);
    Console::Log("Start download file : " + description);
    // Captures copies because the completion can run after this method has returned and its
    // parameters are gone.
    auto completion = [=](DownloadResultType result) {
        // Logs the result of the download alone; a later failure to unpack changes what the caller
        // hears but not this line.
        Console::Log("Download file Completed : " + description + "\nDownloadResultType" +
                     DownloadEnum::ResultName(result));
        if (result == DownloadResultType::Success && isNeedUnzip) {
            // Runs only after a successful archive download and just before the first entry is
            // written, the last moment to prepare the target folder.
            if (onBeforeUnzipAction) onBeforeUnzipAction();
            // A failed unpack turns Success into Failure, so onFinished hears Success only when
            // the files have been unpacked too.
            if (!UnzipWithDelete(downloadPath, destPath, mayWrite).Ok()) result = DownloadResultType::Failure;
        }
        if (onFinished) onFinished(result);
    };
    return downloadHandlerInstance->DownloadFile(sourcePath, downloadPath, std::move(completion),
                                                 expectedSize, expectedMd5);
}

float GameUtil::GetDownloadProgress(int downloadRequestId) const {
    return downloadHandlerInstance->GetDownloadProgress(downloadRequestId);
}

void GameUtil::ForceStopDownload(int downloadRequestId) {
    downloadHandlerInstance->ForceStopDownload(downloadRequestId);
}

void GameUtil::ForceStopDownloadAll() { downloadHandlerInstance->ForceStopDownloadAll(); }

// Returns false without touching the current scene when the scene is Undefined or would need an
// asset bundle; otherwise the result is that of the engine's scene loader.
bool GameUtil::LoadScene(tw::core::SceneMapping::Scene scene) {
    if (scene == tw::core::SceneMapping::Scene::Undefined) {
        Console::Warning("LoadScene: Undefined is not a scene; nothing is loaded.");
        return false;
    }
    if (tw::core::GameConfig::IsUseAssetBundle() && tw::core::SceneMapping::GetIsFromAssetBundle(scene)) {
        // This build reads no asset bundles; the catalogue marks no scene as coming from one.
        Console::Error("LoadScene: " + tw::core::SceneMapping::GetSceneName(scene) +
                       " comes from an asset bundle, which this build cannot load.");
        return false;
    }
    return tw::engine::Engine::Current().Scenes().Load(tw::core::SceneMapping::GetSceneName(scene));
}

tw::core::SceneMapping::Scene GameUtil::GetCurrentSceneMappingScene() {
    return ConvertToSceneMappingScene(tw::engine::Engine::Current().Scenes().ActiveScene());
}

tw::core::SceneMapping::Scene GameUtil::ConvertToSceneMappingScene(const std::string& sceneName) {
    return tw::core::SceneMapping::GetSceneBySceneName(sceneName);
}

std::optional<std::string> GameUtil::GetLocalAssetBundleFileFullPath(const std::string& assetBundleName) {
    // The name is joined to the folder below, so it must be a plain file name: one with folder
    // parts could lead out of the bundle folder.
    if (!LocalPaths::IsBareFileName(assetBundleName)) {
        Console::Error(
            "GetLocalAssetBundleFileFullPath: refused a bundle name that is not a plain file name.");
        return std::nullopt;
    }
    // Only builds the path; whether the file exists is for the caller to find out.
    return FrameworkConstant::LocalAssetBundleFileFolderPath() + "/" + assetBundleName;
}

// Picks the overlay in order: the one passed in, the default one already in the scene, then a new
// one from the template. Repeated calls therefore reuse one default overlay.
void GameUtil::ShowLoadingCanvas(LoadingCanvas* loadingCanvas, bool isBlockRaycast) {
    if (!loadingCanvas) loadingCanvas = FindDefaultLoadingCanvas();
    if (!loadingCanvas) {
        GameObject* made =
            ScreenTemplates::Instantiate(tw::core::GameDataConstant::DefaultLoadingCanvasResourcesFileName);
        loadingCanvas = made ? made->GetComponentInChildren<LoadingCanvas>(true) : nullptr;
        if (!loadingCanvas) {
            // A template without a LoadingCanvas has still made an object; it is destroyed so that
            // it doesn't stay in the scene.
            if (made) made->Destroy();
            Console::Error("ShowLoadingCanvas: the default loading overlay template cannot be made.");
            return;
        }
        // From now on FindDefaultLoadingCanvas finds this object, which is how HideLoadingCanvas
        // and the next show reach it.
        made->SetName(std::string(kDefaultLoadingCanvasName));
    }
    if (!isBlockRaycast) loadingCanvas->SetCatchesTouches(false);
    loadingCanvas->SetCanvasEnabled(true);
}

// Only disables the canvas, so the overlay stays for the next show. When there is none, nothing
// happens and none is made.
void GameUtil::HideLoadingCanvas(LoadingCanvas* loadingCanvas) {
    if (!loadingCanvas) loadingCanvas = FindDefaultLoadingCanvas();
    if (loadingCanvas) loadingCanvas->SetCanvasEnabled(false);
}

AlertPopupController* GameUtil::GetDefaultAlertPopupViewController() {
    // Templates are factories here, so the default one is built once and kept inactive; a scene
    // change removes it like any scene object, and the next call builds it again. Kept by the
    // service, which lives as long as its engine, so a handle never outlives the engine it names.
    GameUtil* service = Instance();
    if (!service) return nullptr;  // quitting
    // A reference to the service's own field, so the assignment further down is what the next call
    // finds.
    tw::engine::Ref<AlertPopupController>& defaultController = service->defaultAlertPopupTemplate;
    if (AlertPopupController* kept = defaultController.Get()) return kept;
    GameObject* made =
        ScreenTemplates::Instantiate(tw::core::GameDataConstant::DefaultAlertPopupResourcesFileName);
    auto* controller = made ? made->GetComponentInChildren<AlertPopupController>(true) : nullptr;
    if (!controller) {
        // Removes an object that was made but has no controller, so failed attempts don't pile up
        // in the scene.
        if (made) made->Destroy();
        Console::Error("GetDefaultAlertPopupViewController: the default popup template cannot be made.");
        return nullptr;
    }
    // The template itself must not appear on screen; a caller that wants a visible popup has to
    // activate it or make its own.
    made->SetActive(false);
    defaultController = tw::engine::Ref<AlertPopupController>(controller);
    return controller;
}

// Makes a new popup on each call and hands it the details. An empty path means the default
// template. Returns null when no popup could be made, so callers must check.
AlertPopupController* GameUtil::CreateAlertPopupInstance(const UI::AlertPopup::AlertPopupDetails& details,
                                                         const std::string& templateResourcesPath) {
    const std::string defaultPath(tw::core::GameDataConstant::DefaultAlertPopupResourcesFileName);
    GameObject* made =
        ScreenTemplates::Instantiate(templateResourcesPath.empty() ? defaultPath : templateResourcesPath);
    // A template that can't be made ends the call here; the fallback to the default covers only a
    // template that was made but lacks a controller.
    if (!made) {
        Console::Error("CreateAlertPopupInstance: no popup template at '" + templateResourcesPath + "'.");
        return nullptr;
    }
    auto* controller = made->GetComponentInChildren<AlertPopupController>(true);
    // With an empty path the default template has just been tried, so a second attempt is made
    // only for a caller's own template.
    if (!controller && !templateResourcesPath.empty()) {
        made->Destroy();
        made = ScreenTemplates::Instantiate(defaultPath);
        controller = made ? made->GetComponentInChildren<AlertPopupController>(true) : nullptr;
    }
    if (!controller) {
        if (made) made->Destroy();
        Console::Error("CreateAlertPopupInstance: the popup template has no popup controller.");
        return nullptr;
    }
    controller->Init(details, true);
    return controller;
}

// Moves the children under the parent in list order and gives them all the first child's local
// scale. They take consecutive places from startSiblingIndex if that is a valid place; otherwise
// their sibling order is left as SetParent made it. With three children already there, inserting
// two at 1 gives them places 1 and 2, while a start of 3 or -1 places nothing.
void GameUtil::InsertChildrenListToParentTransform(GameObject& parent,
                                                   const std::vector<GameObject*>& children, bool isZPosZero,
                                                   int startSiblingIndex, bool isWorldPositionStay) {
    // Decided before anything moves, on the parent's children as they are now.
    const bool placeSiblings =
        startSiblingIndex >= 0 && startSiblingIndex < static_cast<int>(parent.Children().size());
    // The first child supplies the scale, so a null first entry means that nothing is inserted,
    // even if later entries are valid.
    if (children.empty() || !children.front()) return;
    // Read before any SetParent call, since keeping the world position can change a child's local
    // scale.
    const tw::engine::Vec3 scale = children.front()->GetTransform().LocalScale();
    int siblingIndex = startSiblingIndex;
    for (GameObject* child : children) {
        // A null child, or one the parent doesn't accept, is skipped without using up a sibling
        // index, so the placed ones stay without gaps.
        if (!child || !child->SetParent(&parent, isWorldPositionStay)) continue;
        tw::engine::Transform& transform = child->GetTransform();
        transform.SetLocalScale(scale);
        if (isZPosZero) {
            tw::engine::Vec3 position = transform.LocalPosition();
            position.z = 0;
            transform.SetLocalPosition(position);
        }
        if (placeSiblings) child->SetSiblingIndex(siblingIndex++);
    }
}

// Turns a file path in the data folder into a name relative to that folder, with forward slashes:
// with the folder /data, /data/pics/a.png becomes pics/a.png. The folder is registered as a
// resource root so that such names can be resolved.
std::string GameUtil::DataFolderPictureName(const std::string& file) {
    const std::filesystem::path folder = FrameworkConstant::PersistentDataPath();
    tw::engine::ResourceManager& resources = tw::engine::ResourceManager::Get();
    const auto& roots = resources.Roots();
    // Adds the root only when it isn't listed yet, so repeated calls don't add duplicates.
    if (std::find(roots.begin(), roots.end(), folder) == roots.end()) resources.AddRoot(folder);
    // Works on the path text alone and doesn't look at the disk; a file outside the folder would
    // give a name starting with "..".
    return std::filesystem::path(file).lexically_relative(folder).generic_string();
}

void GameUtil::DestroyChildren(GameObject& parent) {
    // Iterates over a copy, because SetParent below takes each child out of the parent's own list.
    const std::vector<GameObject*> children = parent.Children();
    for (GameObject* child : children) {
        // Detached first, so the parent has no children left on return, whenever Destroy takes
        // effect.
        child->SetParent(nullptr);
        child->Destroy();
    }
}

// Starts the routine and returns at once. The animator is passed as a Ref, which lets the routine
// notice that it was destroyed while playing.
void GameUtil::StartSingleAnim(tw::engine::Animator& animator, const std::string& stateName,
                               std::function<void()> onAnimationFinished) {
    StartRoutine(StartAnimCoroutine(tw::engine::Ref<tw::engine::Animator>(&animator), stateName,
                                    std::move(onAnimationFinished)));
}

// The parameters are taken by value so that they live in the coroutine's frame; references could
// dangle once it is suspended.
tw::engine::Routine GameUtil::StartAnimCoroutine(tw::engine::Ref<tw::engine::Animator> animator,
                                                 std::string stateName,
                                                 std::function<void()> onAnimationFinished) {
    tw::engine::Animator* playing = animator.Get();
    // If the state can't be started, the routine ends without calling onAnimationFinished, so
    // callers must not rely on the call for necessary cleanup.
    if (!playing || !playing->IsActiveAndEnabled() || !playing->Play(stateName)) co_return;
    // Counted after Play and before the wait, so that only an end of this run counts. If it is 2
    // here, a finished run makes it 3 and the callback runs; a state left early leaves it at 2 and
    // the callback is skipped.
    const int endsBefore = playing->EndCount(stateName);
    co_await playing->WaitForStateEnd(stateName);
    // The wait also ends when the state is left early or the animator is gone: no call then.
    playing = animator.Get();
    if (!playing || playing->EndCount(stateName) <= endsBefore) co_return;
    if (onAnimationFinished) onAnimationFinished();
}

}  // namespace Tamblewood::Core
