// What the request converters need from subsystems that are built on top of the server layer,
// handed over at start-up so that the server layer depends on none of them: the catalogue's
// reader of a level-details file, the classroom's selected textbook question, and the UI shell's
// retry popup. Each hook is installed by its owner at start-up and may be replaced or removed. The
// hooks belong to the current engine: a new engine starts with none. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Result.h"

// The catalogue's record of one program's level-details file; the catalogue defines it.
namespace tw::learning {
struct LCLevelDetailsCollection;
}  // namespace tw::learning

namespace Tamblewood::Networking {

class ConverterHooks {
public:
    // Reads a level-details file's text; a failure with the reason when it does not read.
    using LevelDetailsReader =
        std::function<tw::Result<std::shared_ptr<tw::learning::LCLevelDetailsCollection>>(
            const std::string& text)>;
    // The uuid of the textbook question being played; none when no question is selected.
    using ClassroomQuestionUuidSource = std::function<std::optional<std::string>()>;

    // A localized alert popup with a retry button and, when closeButtonTextKey is set, a close
    // button after it; pressing either hides the popup and runs its callback.
    struct RetryPopup {
        std::string titleKey;
        std::string contentKey;
        std::string buttonTextKey;
        std::function<void()> onRetry;
        std::string closeButtonTextKey;
        std::function<void()> onClose;
    };
    using RetryPopupPresenter = std::function<void(RetryPopup popup)>;

    ConverterHooks() = delete;

    static void InstallLevelDetailsReader(LevelDetailsReader reader);
    static void InstallClassroomQuestionUuidSource(ClassroomQuestionUuidSource source);
    static void InstallRetryPopupPresenter(RetryPopupPresenter presenter);
    static void UninstallAll();

    // Empty functions when nothing is installed.
    static const LevelDetailsReader& GetLevelDetailsReader();
    static const ClassroomQuestionUuidSource& GetClassroomQuestionUuidSource();
    static const RetryPopupPresenter& GetRetryPopupPresenter();
};

}  // namespace Tamblewood::Networking
