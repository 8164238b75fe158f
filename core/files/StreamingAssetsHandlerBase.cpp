/*
 * Runs the preparation as one routine that waits for the databases and then for the subclass's
 * installer, which runs as a nested routine. The public success flag links the stages: the
 * database result sets it, the installer may clear it, and the callback reports it.
 */
#include "core/files/StreamingAssetsHandlerBase.h"

#include "core/database/DBCommonManager.h"
#include "platform/engine/Console.h"

namespace Tamblewood::Core {
namespace {

using Database::DBCommonManager;
using Database::DBEnum;
using tw::engine::Console;

constexpr double kStatusPollSeconds = 0.1;

const char* Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

void StreamingAssetsHandlerBase::HandleStreamingAssets(std::function<void(bool)> onFinished) {
    StartRoutine(HandleStreamingAssetsRoutine(std::move(onFinished)));
}

tw::engine::Routine StreamingAssetsHandlerBase::HandleStreamingAssetsRoutine(
    std::function<void(bool)> onFinished) {
    Console::Log("Start handling streaming assets");
    IsHandleStreamingAssetsSuccess = true;
    DBCommonManager::InitDB();
    // Only NotReady keeps the loop going, and there is no time limit, so InitDB must at some point
    // lead to another status. Any status but Ready then counts as failure.
    while (DBCommonManager::GetCurrentDBStatus() == DBEnum::DBStatus::NotReady) {
        co_await tw::engine::WaitSecondsUnscaled{kStatusPollSeconds};
    }
    IsHandleStreamingAssetsSuccess = DBCommonManager::GetCurrentDBStatus() == DBEnum::DBStatus::Ready;
    Console::Log(std::string("Finished handling framework streaming assets. Is Success = ") +
                 Flag(IsHandleStreamingAssetsSuccess));
    if (!IsHandleStreamingAssetsSuccess) {
        if (onFinished) onFinished(false);
        co_return;
    }
    tw::engine::RoutineHandle project = StartRoutine(HandleProjectStreamingAssets());
    // The installer returns no value, so the flag may be read only after this wait.
    co_await tw::engine::WaitRoutine{project};
    Console::Log(std::string("Finished handling streaming assets. Is Success = ") +
                 Flag(IsHandleStreamingAssetsSuccess));
    if (onFinished) onFinished(IsHandleStreamingAssetsSuccess);
}

}  // namespace Tamblewood::Core
