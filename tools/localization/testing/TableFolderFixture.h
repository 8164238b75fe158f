// Test fixture for the string-table checks: a fresh folder per test with a "tables" folder for the
// seven tables and helpers to write files into it. Lives inside one test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace tw::tools::testing {

class TableFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Parameterised tests are named "Case/Param": one folder name all the same.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        folder = std::filesystem::temp_directory_path() /
                 ("tw_tablecheck_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  name);
        std::filesystem::create_directories(folder / "tables");
        std::filesystem::create_directories(folder / "src");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void Write(const std::filesystem::path& relative, const std::string& text) {
        std::filesystem::create_directories((folder / relative).parent_path());
        std::ofstream(folder / relative, std::ios::binary) << text;
    }
    void WriteTable(const std::string& suffix, const std::string& entries) {
        Write("tables/LangString_" + suffix + ".xml", "<Data>" + entries + "</Data>");
    }
    void WriteTables(const std::string& entries) {
        for (const char* suffix : {"en", "tc", "sc", "es", "th", "kr", "ar"}) WriteTable(suffix, entries);
    }

    std::filesystem::path folder;
};

}  // namespace tw::tools::testing
