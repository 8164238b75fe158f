// Test fixture for the catalogue and progress store: a fresh engine whose level-details folder can
// be filled with the fixture level-stage files of learning/testdata/LevelDetails (a small, stable
// catalogue the lookups are tested on) or with a test's own text, and a helper to select a program
// in the account store. Test support only.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "account/AccountManager.h"
#include "core/files/FrameworkConstant.h"
#include "learning/LCLevelManager.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::testing {

class LearningFixture : public EngineFixture {
protected:
    using ProgramType = LCEnum::ProgramType;

    static std::filesystem::path FixtureLevelDetails() {
        return std::filesystem::path(TW_SOURCE_DIR) / "learning/testdata/LevelDetails";
    }

    std::filesystem::path LevelDetailsFolder() const { return LCLevelManager::GetJSONBaseFolderPath(); }

    // Installs the fixture level-stage files and question maps as the content installer would.
    void InstallFixtureLevelDetails() const {
        std::filesystem::create_directories(LevelDetailsFolder());
        std::filesystem::copy(
            FixtureLevelDetails(), LevelDetailsFolder(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    // Replaces one program's installed file with `text`.
    void WriteLevelStageFile(ProgramType programType, const std::string& text) const {
        const std::filesystem::path path =
            std::filesystem::path(Tamblewood::Core::FrameworkConstant::LocalJSONFileFolderPath()) /
            *LCLevelManager::GetLevelDetailsJSONFileName(programType);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    static void SelectProgram(ProgramType programType) {
        AccountManager::SetLCSelectedProgramType(programType);
    }
};

}  // namespace tw::testing
