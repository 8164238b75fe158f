/*
 * Passes the screens' events on to the tracker, the usage recorder and the audio manager, each
 * looked up at the moment of the call. Records of a game's start, end and reset first copy the
 * programs out of the editor, then hand the recorder pointers into that copy. Chosen-question
 * records read the account store when called, so the choice must be stored beforehand.
 */
#include "screens/game/GameSceneRecords.h"

#include <optional>

#include "account/AccountStore.h"
#include "analytics/hosted/TWLogManager.h"
#include "editor/CommandManagerBase.h"
#include "session/CodingGameManagerBase.h"
#include "ui/AudioManager.h"

namespace tw::screens::records {

namespace {

using Panel = commands::CommandManagerDetails::PanelType;
using Answer = commands::CommandManagerDetails::EntireAnswerJSON;

// The three panels' programs of the first bound editor; none without a game or an editor.
struct Programs {
    std::optional<Answer> main, functionOne, functionTwo;
    // Null stands for a program that was not read. The pointer aims into this struct and is valid
    // only while the struct lives.
    const Answer* Main() const { return main ? &*main : nullptr; }
    const Answer* One() const { return functionOne ? &*functionOne : nullptr; }
    const Answer* Two() const { return functionTwo ? &*functionTwo : nullptr; }
};

Programs ProgramsOnScreen(const session::CodingGameManagerBase* game) {
    Programs programs;
    editor::CommandManagerBase* editor = game != nullptr ? game->GetFirstInUseCommandManager() : nullptr;
    // Without a game or an editor all three programs stay empty, and the record is still added
    // with null pointers.
    if (editor == nullptr) return programs;
    programs.main = editor->GetAnswerJson(Panel::MainPanel);
    programs.functionOne = editor->GetAnswerJson(Panel::FunctionOne);
    programs.functionTwo = editor->GetAnswerJson(Panel::FunctionTwo);
    return programs;
}

}  // namespace

void Track(Trackers tracker) {
    if (auto* tracking = analytics::TWLogManager::Instance()) tracking->LogEvent(tracker);
}

void GeneralAction(Usage::InGameActionType action) {
    if (Usage* usage = Usage::instance()) usage->AddGeneralActionLog(action);
}

// The member pointer picks which record is added; the values go as id then name, for level,
// chapter and stage in that order.
void ChosenQuestion(ChosenQuestionRecord record) {
    if (Usage* usage = Usage::instance()) {
        (usage->*record)(account::AccountStore::ChosenLevelId(), account::AccountStore::ChosenLevelName(),
                         account::AccountStore::ChosenChapterId(), account::AccountStore::ChosenChapterName(),
                         account::AccountStore::ChosenStageId(), account::AccountStore::ChosenStageName());
    }
}

void StartEndGame(const session::CodingGameManagerBase* game, Usage::StartEndStatus status) {
    Usage* usage = Usage::instance();
    if (usage == nullptr) return;
    // Read only once a recorder is known to exist, and held in a local so the pointers stay valid
    // throughout the call below.
    const Programs programs = ProgramsOnScreen(game);
    usage->AddStartEndGameLog(status, programs.Main(), programs.One(), programs.Two());
}

void ResetPanels(const session::CodingGameManagerBase* game) {
    Usage* usage = Usage::instance();
    if (usage == nullptr) return;
    const Programs programs = ProgramsOnScreen(game);
    usage->AddResetPanelLog(programs.Main(), programs.One(), programs.Two());
}

void PlayConfirmSound() {
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayGeneralConfirmSFX();
}

}  // namespace tw::screens::records
