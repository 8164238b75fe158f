// Test fixture for the catalogue and progress store: a fresh engine whose level-details folder can
// be filled with the fixture level-stage files of learning/testdata/LevelDetails (a small, stable
// catalogue the lookups are tested on, and the one the ctest game server follows) or with a test's
// own text, and a helper to select a program in the account store. Test support only.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "account/AccountStore.h"
#include "core/files/FrameworkConstant.h"
#include "learning/LCLevelManager.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::learning::testing {

inline std::filesystem::path FixtureLevelDetails() {
    return std::filesystem::path(TW_SOURCE_DIR) / "learning/testdata/LevelDetails";
}

// Installs the fixture level-stage files and question maps in the current engine's level-details
// folder, as the content installer would.
inline void InstallFixtureLevelDetails() {
    const std::filesystem::path folder = LCLevelManager::GetJSONBaseFolderPath();
    std::filesystem::create_directories(folder);
    std::filesystem::copy(
        FixtureLevelDetails(), folder,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

class LearningFixture : public tw::testing::EngineFixture {
protected:
    using ProgramType = core::LCEnum::ProgramType;

    std::filesystem::path LevelDetailsFolder() const { return LCLevelManager::GetJSONBaseFolderPath(); }

    // Replaces one program's installed file with `text`.
    void WriteLevelStageFile(ProgramType programType, const std::string& text) const {
        const std::filesystem::path path =
            std::filesystem::path(Tamblewood::Core::FrameworkConstant::LocalJSONFileFolderPath()) /
            *LCLevelManager::GetLevelDetailsJSONFileName(programType);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    static void SelectProgram(ProgramType programType) {
        account::AccountStore::SetLCSelectedProgramType(programType);
    }
};

}  // namespace tw::learning::testing
