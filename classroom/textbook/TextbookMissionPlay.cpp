/*
 * Works out from the cross-scene state which textbook mission the running game belongs to. The
 * path needs the id and the id needs a marked book, so one failed condition empties every later
 * answer. Nothing is stored here: the installed functions read the state at each call, so they can
 * be installed before a book or mission exists.
 */
#include "classroom/textbook/TextbookMissionPlay.h"

#include "classroom/textbook/TextbookDownloadManager.h"
#include "classroom/textbook/TextbookRecords.h"
#include "core/GameDataCtx.h"
#include "net/ConverterHooks.h"
#include "session/SessionHooks.h"

namespace tw::classroom {

bool IsBackFromTextbookGame() {
    const auto& book = core::GameDataCtx::Current().InteractiveLessonReadingBook;
    return book && book->isBackFromGame;
}

std::optional<std::string> PlayedTextbookMissionUuid() {
    const auto& mission = core::GameDataCtx::Current().SelectedClassroomQuestionDetails;
    // The id check comes last because it reads the mission, which may be null.
    if (!IsBackFromTextbookGame() || !mission || !TextbookDownloadManager::IsValidId(mission->uuid))
        return std::nullopt;
    return mission->uuid;
}

std::optional<std::string> PlayedTextbookMissionMapPath() {
    const std::optional<std::string> uuid = PlayedTextbookMissionUuid();
    if (!uuid) return std::nullopt;
    return TextbookDownloadManager::GetJsonFilResourcerPath(*uuid, *uuid + ".json");
}

void InstallTextbookMissionGameHooks() {
    session::SessionHooks& hooks = session::SessionHooks::Get();
    hooks.classroomQuestionMapPath = PlayedTextbookMissionMapPath;
    hooks.classroomQuestionUuid = PlayedTextbookMissionUuid;
    Tamblewood::Networking::ConverterHooks::InstallClassroomQuestionUuidSource(PlayedTextbookMissionUuid);
}

}  // namespace tw::classroom
