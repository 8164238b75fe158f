#include "screens/textbook/TextbookSceneUtil.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "classroom/textbook/TextbookDownloadManager.h"
#include "core/files/FrameworkConstant.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "ui/AudioManager.h"

namespace tw::screens::textbook {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* live = object.Get()) live->SetActive(shown);
}

bool IsShown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* live = object.Get();
    return live && live->ActiveSelf();
}

void ConfirmSound() {
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayGeneralConfirmSFX();
}

void ClearChildren(engine::GameObject* parent) {
    if (!parent) return;
    for (engine::GameObject* child : std::vector<engine::GameObject*>(parent->Children())) child->Destroy();
}

std::string CachedPictureSprite(const std::string& file) {
    if (file.empty() || !classroom::TextbookDownloadManager::IsGoodCacheFile(file)) return {};
    const std::filesystem::path folder = Tamblewood::Core::FrameworkConstant::PersistentDataPath();
    engine::ResourceManager& resources = engine::ResourceManager::Get();
    const auto& roots = resources.Roots();
    if (std::find(roots.begin(), roots.end(), folder) == roots.end()) resources.AddRoot(folder);
    return std::filesystem::path(file).lexically_relative(folder).generic_string();
}

}  // namespace tw::screens::textbook
