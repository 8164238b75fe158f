/*
 * Keeps one set of three functions per engine and lends them out by const reference. Installing
 * moves the new function over the old one, so passing an empty function unsets that hook. A caller
 * must test what a getter returns, since calling an empty std::function throws.
 */
#include "net/ConverterHooks.h"

#include <utility>

#include "platform/engine/PerEngine.h"

namespace Tamblewood::Networking {
namespace {

struct Hooks {
    ConverterHooks::LevelDetailsReader levelDetailsReader;
    ConverterHooks::ClassroomQuestionUuidSource classroomQuestionUuidSource;
    ConverterHooks::RetryPopupPresenter retryPopupPresenter;
};

Hooks& Installed() { return tw::engine::PerEngine<Hooks>::Get("ConverterHooks"); }

}  // namespace

void ConverterHooks::InstallLevelDetailsReader(LevelDetailsReader reader) {
    Installed().levelDetailsReader = std::move(reader);
}

void ConverterHooks::InstallClassroomQuestionUuidSource(ClassroomQuestionUuidSource source) {
    Installed().classroomQuestionUuidSource = std::move(source);
}

void ConverterHooks::InstallRetryPopupPresenter(RetryPopupPresenter presenter) {
    Installed().retryPopupPresenter = std::move(presenter);
}

// Assigning a fresh set empties the functions in place, so nothing captured by the old ones is
// kept alive by this set.
void ConverterHooks::UninstallAll() { Installed() = Hooks{}; }

const ConverterHooks::LevelDetailsReader& ConverterHooks::GetLevelDetailsReader() {
    return Installed().levelDetailsReader;
}

const ConverterHooks::ClassroomQuestionUuidSource& ConverterHooks::GetClassroomQuestionUuidSource() {
    return Installed().classroomQuestionUuidSource;
}

const ConverterHooks::RetryPopupPresenter& ConverterHooks::GetRetryPopupPresenter() {
    return Installed().retryPopupPresenter;
}

}  // namespace Tamblewood::Networking
