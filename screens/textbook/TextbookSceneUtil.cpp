/*
 * Each helper first checks that its object, parent, audio manager or file is there, and otherwise
 * does nothing or returns false or an empty string, so callers need no check of their own.
 */
#include "screens/textbook/TextbookSceneUtil.h"

#include <vector>

#include "classroom/textbook/TextbookDownloadManager.h"
#include "core/util/GameUtil.h"
#include "platform/engine/GameObject.h"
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
    // The loop walks a copy of the list, so a child that leaves its parent while being destroyed
    // cannot upset the iteration.
    for (engine::GameObject* child : std::vector<engine::GameObject*>(parent->Children())) child->Destroy();
}

std::string CachedPictureSprite(const std::string& file) {
    if (file.empty() || !classroom::TextbookDownloadManager::IsGoodCacheFile(file)) return {};
    return Tamblewood::Core::GameUtil::DataFolderPictureName(file);
}

}  // namespace tw::screens::textbook
