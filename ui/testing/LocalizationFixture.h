// Test helpers for the localization classes: a label that records what it was given, and a
// fixture that writes small string tables and starts a LanguageManager on them.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"
#include "ui/LanguageManager.h"
#include "ui/LocalizedLabel.h"

namespace tw::ui::testing {

class RecordingLabel : public LocalizedLabel {
public:
    void SetText(std::string_view value) override { text = value; }
    void SetFontName(std::string_view value) override { font = value; }
    void SetRightToLeft(bool value) override { rightToLeft = value; }
    void SetColour(const tw::engine::Colour& value) override { colour = value; }

    std::string text = "template text";
    std::string font;
    bool rightToLeft = false;
    tw::engine::Colour colour;
};

using Entries = std::vector<std::pair<std::string, std::string>>;

inline std::string TableXml(const Entries& entries) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Data>\n";
    for (const auto& [key, text] : entries) xml += "  <D Key=\"" + key + "\" String=\"" + text + "\"/>\n";
    return xml + "</Data>\n";
}

// The localization service writes to the levelled in-memory log, not the console.
inline bool LoggedAt(Tamblewood::VextelLog::Log::Level level, std::string_view fragment) {
    for (const auto& entry : Tamblewood::VextelLog::Log::Instance().GetAllLogs()) {
        if (entry.level == level && entry.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

inline int CountAt(Tamblewood::VextelLog::Log::Level level) {
    int count = 0;
    for (const auto& entry : Tamblewood::VextelLog::Log::Instance().GetAllLogs()) {
        if (entry.level == level) count += entry.occurances;
    }
    return count;
}

class LocalizationFixture : public tw::testing::EngineFixture {
protected:
    using Level = Tamblewood::VextelLog::Log::Level;

    bool LoggedImportant(std::string_view fragment) const { return LoggedAt(Level::Important, fragment); }
    bool LoggedCritical(std::string_view fragment) const { return LoggedAt(Level::Critical, fragment); }

    std::filesystem::path TableDir() const { return DataDir() / "tables"; }

    // Writes LangString_<suffix>.xml (suffixes en, tc, sc, es, th, kr, ar).
    void WriteTable(const std::string& suffix, const Entries& entries) {
        WriteRaw(suffix, TableXml(entries));
    }
    void WriteRaw(const std::string& suffix, const std::string& content) {
        std::filesystem::create_directories(TableDir());
        std::ofstream(TableDir() / ("LangString_" + suffix + ".xml"), std::ios::binary) << content;
    }
    // Every language gets a one-entry table so that only the entries a test writes matter.
    void WriteMinimalTables() {
        for (const char* suffix : {"en", "tc", "sc", "es", "th", "kr", "ar"})
            WriteTable(suffix, {{"NAME", suffix}});
    }
    LanguageManager& StartManager() {
        engine::GameObject& holder = engine::GameObject::Create("Localization", nullptr);
        manager = &holder.AddComponent<LanguageManager>(TableDir());
        return *manager;
    }

    LanguageManager* manager = nullptr;
};

}  // namespace tw::ui::testing
