/*
 * Turns text keys into display text. A lookup finds the language's table, reading its file on the
 * first request, puts in line breaks and parameters, and tries again in the root language when the
 * table or the key is missing. Awake has to run before the first lookup, because it fixes the
 * folder and takes the starting language from the settings. Listeners and the owner of the
 * address-code source are kept per engine rather than in the manager, so a subscription needs no
 * manager and outlasts one. Tables stay in the manager once read, so it does not see later changes
 * to a file.
 */
#include "ui/LanguageManager.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "core/GameConfig.h"
#include "core/GameSetting.h"
#include "core/GameUtilConversions.h"
#include "core/LanguageCodeSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PerEngine.h"
#include "platform/engine/SharedReads.h"
#include "ui/LocalizedLabel.h"

namespace tw::ui {

namespace {

using LangType = LanguageManager::LangType;
using Category = Tamblewood::VextelLog::Log::Category;

struct TableFile {
    LangType lang;
    const char* resource;  // below the shipped folder, without the ".xml" extension
};

// A language has a table only through a row here, and LoadTable relies on finding that row.
// Portuguese has none, so its lookups go on to the root language.
constexpr TableFile kTableFiles[] = {
    {LangType::English, "Localization/LangString_en"},
    {LangType::TraditionalChinese, "Localization/LangString_tc"},
    {LangType::SimplifiedChinese, "Localization/LangString_sc"},
    {LangType::Spanish, "Localization/LangString_es"},
    {LangType::Thai, "Localization/LangString_th"},
    {LangType::Korean, "Localization/LangString_kr"},
    {LangType::Arab, "Localization/LangString_ar"},
};

// The current engine's language-change listeners, and the manager whose codes the core's address
// builders read (a second copy that goes away leaves the source alone).
struct ChangeListeners {
    // Counts up without reuse, so an id kept after removal does not name a later listener. Ids
    // start at 1, which leaves 0 free to mean "not subscribed".
    int nextId = 1;
    // Kept in the order of subscription, which is also the order of the calls.
    std::vector<std::pair<int, std::function<void()>>> entries;
    engine::Ref<LanguageManager> codeSourceOwner;
};

// Makes the state at its first use in an engine. Removal has to go through Find instead, since it
// must not bring the state back.
ChangeListeners& Listeners() { return engine::PerEngine<ChangeListeners>::Get("LanguageManager"); }

// The tables read by the engines sharing this cache, by file: a file read again with the same text
// is not parsed again.
struct ReadTables {
    std::map<std::filesystem::path, StringTableFile> files;
};

// Calls the listeners from a snapshot but checks each one against the live list just before its
// turn. If listener 1 removes listener 2, the snapshot still holds 2 while the live list does not,
// so 2 is not called. A listener added during the run is missing from the snapshot and first hears
// of the next change.
void RaiseLangChange() {
    // A copy, so that callbacks may subscribe or unsubscribe while the event runs.
    const auto entries = Listeners().entries;
    for (const auto& [id, listener] : entries) {
        const auto& live = Listeners().entries;
        const bool stillSubscribed =
            std::any_of(live.begin(), live.end(), [id = id](const auto& entry) { return entry.first == id; });
        // Calling an empty std::function would throw std::bad_function_call, hence the second
        // test.
        if (stillSubscribed && listener) listener();
    }
}

// The placeholder replacement shared with the rest of the program; every parameter is present.
std::string ReplacePlaceholders(const std::string& text, const std::vector<std::string>& items) {
    const std::vector<std::optional<std::string>> present(items.begin(), items.end());
    return Tamblewood::Core::GameUtilConversions::TWStringReplace(text, present);
}

}  // namespace

// Only keeps the path. `folder` stays empty until Awake fills it.
LanguageManager::LanguageManager(std::filesystem::path folder) : tableFolder(std::move(folder)) {}

// Sets curLang directly instead of through SetLang, so waking up raises no change event and writes
// nothing back to the settings.
void LanguageManager::Awake() {
    curLang = core::GameSetting::Language();
    // The core's address builders name the current language through this source.
    Tamblewood::Core::LanguageCodeSource::Install({
        .currentLangCodeForWeb = [](bool hasFallback) { return GetCurrentLangCodeForWeb(hasFallback); },
        .currentLangCodeForForgetPassword =
            [](bool hasFallback) { return GetCurrentLangCodeForForgetPassword(hasFallback); },
    });
    // The latest manager to wake becomes the owner. An earlier one then no longer matches in
    // OnDestroy and leaves the source installed.
    Listeners().codeSourceOwner = engine::Ref<LanguageManager>(this);
    // Tables are read when first asked for: most runs need one or two of the seven.
    if (tableFolder) {
        folder = *tableFolder;
    } else if (const engine::Engine* engine = engine::Engine::TryCurrent()) {
        folder = engine->GetFolders().shipped;
    }
}

void LanguageManager::OnDestroy() {
    ChangeListeners& listeners = Listeners();
    if (listeners.codeSourceOwner.Get() == this) {
        Tamblewood::Core::LanguageCodeSource::Uninstall();
        listeners.codeSourceOwner.Reset();
    }
    // Stands outside the test, because a manager that does not own the source still needs the base
    // class's part.
    Singleton::OnDestroy();
}

// Asks for each language's file at most once per manager. A failure is stored too, as an entry
// without a table, so a missing file is tried and logged once and later calls return null at once.
// std::map does not move its elements on insertion, so a table handed out by GetDic stays in place
// while other languages load.
const LanguageManager::StringTable* LanguageManager::Table(LangType lang) const {
    auto table = languagesSelection.find(lang);
    if (table == languagesSelection.end()) {
        // A language without a row must not reach LoadTable, whose search has to succeed. It is
        // stored as having no table, without a load warning.
        const bool shipped = std::any_of(std::begin(kTableFiles), std::end(kTableFiles),
                                         [lang](const TableFile& file) { return file.lang == lang; });
        std::optional<StringTable> loaded;
        if (shipped) {
            loaded = LoadTable(lang);
            if (!loaded) TWLOG_Important(" Fail to load language = " + LangTypeName(lang), Category::General);
        }
        // The search above found nothing, so emplace does insert, and `.first` is the new element.
        table = languagesSelection.emplace(lang, std::move(loaded)).first;
    }
    return table->second ? &*table->second : nullptr;
}

// Precondition: `lang` has a row in kTableFiles, as the search result is used unchecked. A missing
// file and one that cannot be parsed each log their own reason and give nullopt. Duplicate keys
// are only warned about, and the table is still returned.
std::optional<LanguageManager::StringTable> LanguageManager::LoadTable(LangType lang) const {
    const auto entry = std::find_if(std::begin(kTableFiles), std::end(kTableFiles),
                                    [lang](const TableFile& file) { return file.lang == lang; });
    // For Thai this is "Localization/LangString_th". The path becomes
    // folder/Localization/LangString_th.xml, or folder/LangString_th.xml when the table folder was
    // given, since substr starts just after the slash.
    const std::string resource = entry->resource;
    // A table folder given directly holds the files without the "Localization/" prefix.
    const std::filesystem::path path = tableFolder
                                           ? folder / (resource.substr(resource.find('/') + 1) + ".xml")
                                           : folder / (resource + ".xml");
    StringTableFile file;
    if (engine::Engine* engine = engine::Engine::TryCurrent()) {
        // Hands the reader the entry kept for this path, which is where engines sharing the cache
        // meet. The full path is the key, so equal file names in two folders stay apart. The
        // pointer remains valid because map elements do not move.
        file = StringTableReader::Read(path, &engine->Shared().Get<ReadTables>().files[path]);
    } else {
        file = StringTableReader::Read(path);
    }
    // Tested before the content is taken, so a missing file leaves txtAssetContent as the last
    // file that was found set it.
    if (file.status == StringTableFile::Status::Missing) {
        TWLOG_Important("Fail to load the text Asset. Asset name = " + resource, Category::General);
        return std::nullopt;
    }
    txtAssetContent = std::move(file.content);
    if (!file.Loaded()) {
        TWLOG_Important("Fail to create XmlReader. Asset name = " + resource + " (" + file.detail + ")",
                        Category::General);
        return std::nullopt;
    }
    for (const std::string& key : file.duplicateKeys) {
        TWLOG_Important(
            "Duplicate LangKey kept at its first entry. Asset name = " + resource + " ; LangKey : " + key,
            Category::General);
    }
    // A member of a local is not moved implicitly on return. Without std::move the whole table
    // would be copied.
    return std::move(file.table);
}

// The new language is in place before the event, so listeners that call GetWord already get the
// new texts. The setting is written after the last listener has returned.
void LanguageManager::SetLang(LangType lang) {
    const LangType previous = curLang;
    curLang = lang;
    if (previous != lang) RaiseLangChange();
    core::GameSetting::SetLanguage(lang);
}

// Takes the codes in order of preference. With {"fr-FR", "zh-TW", "en"} the first names no
// supported language, the second gives TraditionalChinese, and the third is not looked at. An
// empty list ends in English. Each path calls SetLang once, so the choice is stored even when
// nothing changes.
void LanguageManager::SetLangByLangCodes(const std::vector<std::string>& langCodes) {
    for (const std::string& code : langCodes) {
        const LangType lang = GetLangTypeFromBrowserLangCode(code);
        if (lang != LangType::Undefined) {
            SetLang(lang);
            return;
        }
    }
    SetLang(LangType::English);
}

// The caller must keep the id, as std::function objects cannot be compared and nothing else
// identifies the entry.
int LanguageManager::AddLangChangeListener(std::function<void()> listener) {
    ChangeListeners& listeners = Listeners();
    const int id = listeners.nextId++;
    listeners.entries.emplace_back(id, std::move(listener));
    return id;
}

// An id that is unknown or already removed matches no entry, so removing twice has no effect.
void LanguageManager::RemoveLangChangeListener(int id) {
    // Never makes the list: removal runs from destructors, also while the engine tears down.
    if (ChangeListeners* listeners = engine::PerEngine<ChangeListeners>::Find())
        std::erase_if(listeners->entries, [id](const auto& entry) { return entry.first == id; });
}

// The null list makes Compose leave the placeholders alone: "{1}" stays in the text, and the kind
// is not looked at.
std::string LanguageManager::GetWord(std::string_view key) {
    return LookUp(curLang, key, nullptr, ParamKind::PlainText);
}

std::string LanguageManager::GetWord(std::string_view key, const std::vector<std::string>& params,
                                     ParamKind kind) {
    return LookUp(curLang, key, &params, kind);
}

std::string LanguageManager::GetWord(LangType lang, std::string_view key) {
    return LookUp(lang, key, nullptr, ParamKind::PlainText);
}

std::string LanguageManager::GetWord(LangType lang, std::string_view key,
                                     const std::vector<std::string>& params, ParamKind kind) {
    return LookUp(lang, key, &params, kind);
}

// Tries `lang`, then calls itself with the root language. That second call has `lang` equal to the
// root, so another miss ends in "" instead of a further round. With Thai current and English as
// root, an unknown key logs a warning for each of the two and then the final error. A missing key
// is logged as Important, a missing table as Critical.
std::string LanguageManager::LookUp(LangType lang, std::string_view key,
                                    const std::vector<std::string>* params, ParamKind kind) {
    if (const StringTable* table = Table(lang)) {
        if (const auto entry = table->find(key); entry != table->end()) {
            return Compose(entry->second, params, kind);
        }
        TWLOG_Important("The localization xml file does not contain required LangKey. LangType : " +
                            LangTypeName(lang) + " ; LangKey : " + std::string(key),
                        Category::General);
    } else {
        TWLOG_Critical("The localization xml file does not exist. LangType : " + LangTypeName(lang),
                       Category::General);
    }
    const LangType root = core::GameSetting::GetRootLanguage();
    // The parameters and their kind go along unchanged, so the fallback text is filled in just as
    // the first would have been.
    if (lang != root) return LookUp(root, key, params, kind);
    TWLOG_Critical("Error when getting LangKey. LangType : " + LangTypeName(lang) +
                       " ; LangKey : " + std::string(key) + " Return empty string.",
                   Category::General);
    return "";
}

// Line breaks go in before the parameters, so that a "~" inside a parameter stays as it is.
std::string LanguageManager::Compose(std::string_view text, const std::vector<std::string>* params,
                                     ParamKind kind) {
    std::string composed = AddLineBreakFromString(text);
    if (params == nullptr) return composed;
    if (kind == ParamKind::PlainText) return ReplacePlaceholders(composed, *params);
    // Each parameter key gets a full lookup with its own fallback, in the current language even
    // when the outer text was asked for in another. The null list in that lookup makes the inner
    // Compose return early, so the nesting stops after one level.
    std::vector<std::string> texts;
    texts.reserve(params->size());
    for (const std::string& paramKey : *params)
        texts.push_back(LookUp(curLang, paramKey, nullptr, ParamKind::PlainText));
    return ReplacePlaceholders(composed, texts);
}

// The font and direction follow the current language, also for a label whose text had to come from
// the root language. Null labels are skipped, so a list may contain labels that are not set.
void LanguageManager::SetWord(const LabelKeyList& labelToKey, const LabelParamsMap* labelToParams,
                              ParamKind kind) {
    const std::string font = GetFont();
    for (const auto& [label, key] : labelToKey) {
        if (label == nullptr) continue;
        label->SetFontName(font);
        label->SetRightToLeft(IsRTL());
        const std::vector<std::string>* params = nullptr;
        if (labelToParams != nullptr) {
            // A label without an entry keeps the null list, and its placeholders stay as written.
            if (const auto found = labelToParams->find(label); found != labelToParams->end())
                params = &found->second;
        }
        label->SetText(LookUp(curLang, key, params, kind));
    }
}

// Returns a reference, so the empty case needs a static string to refer to. The reference may end
// when the next table is loaded, because that replaces the shared pointer.
const std::string& LanguageManager::TextAssetContent() const {
    static const std::string kNone;
    return txtAssetContent ? *txtAssetContent : kNone;
}

// Unlike LookUp, this does not turn to the root language. Its error is logged at each call, while
// a failed load is logged once.
const LanguageManager::StringTable& LanguageManager::GetDic(LangType lang) const {
    static const StringTable kEmpty;
    if (const StringTable* table = Table(lang)) return *table;
    TWLOG_Critical("No string table for LangType : " + LangTypeName(lang), Category::General);
    return kEmpty;
}

// Returns string literals, which last for the whole program; GetFont depends on that when it keeps
// the pointers. Korean shares the Simplified Chinese font, and English, Portuguese and values
// outside the enumeration take the default.
const char* LanguageManager::FontName(LangType lang) {
    switch (lang) {
        case LangType::TraditionalChinese:
            return "NotoSansTC-Regular";
        case LangType::SimplifiedChinese:
        case LangType::Korean:
            return "NotoSansSC-Regular";
        case LangType::Spanish:
            return "NotoSans-Regular";
        case LangType::Thai:
            return "NotoSansThai-Regular";
        case LangType::Arab:
            return "Rubik-VariableFont_wght";
        default:
            return "Nunito-SemiBold";
    }
}

// Glyphs are rasterised on demand by the renderer, so preparing them for txtAssetContent is free.
std::string LanguageManager::GetFont(LangType lang) const {
    const char* name = FontName(lang);
    // Every label asks; the trace's text depends on the font alone, so each font's is made once.
    thread_local std::unordered_map<const char*, std::string> traces;
    // The map compares addresses, not characters. That works because FontName returns the same
    // literal for a font each time. A new entry starts empty and gets its text on the next line.
    auto [trace, added] = traces.try_emplace(name);
    if (added) trace->second = std::string("fontName = ") + name + " requestFont = Font/" + name;
    TWLOG_Trace(trace->second, Category::General);
    return name;
}

// Does no lookup: the argument is treated as text, so "GREETING" comes back as "GREETING".
std::string LanguageManager::AddLineBreakFromKey(std::string_view text) {
    return AddLineBreakFromString(text);
}

// Works byte by byte, which is sound for UTF-8: the byte of "~" does not occur inside a multi-byte
// character, so Thai or Chinese text stays whole.
std::string LanguageManager::AddLineBreakFromString(std::string_view text) {
    std::string result(text);
    std::replace(result.begin(), result.end(), '~', '\n');
    return result;
}

LanguageManager::LangType LanguageManager::GetFallbackLang(bool hasFallback) {
    return hasFallback ? core::GameSetting::GetRootLanguage() : LangType::Undefined;
}

// The first three languages are the same in each mode, and LearningCenter appends the other four
// that have tables.
std::vector<LanguageManager::LangType> LanguageManager::GetSupportedLangType() {
    std::vector<LangType> langs = {LangType::English, LangType::TraditionalChinese,
                                   LangType::SimplifiedChinese};
    if (core::GameConfig::GameMode() == core::GameConfigEnum::GameMode::LearningCenter) {
        langs.insert(langs.end(), {LangType::Spanish, LangType::Thai, LangType::Korean, LangType::Arab});
    }
    return langs;
}

// The switch has no default, so a compiler can warn when a new enumerator is left out. A value
// outside the enumeration drops through to its number: 42 gives "42".
std::string LanguageManager::LangTypeName(LangType lang) {
    switch (lang) {
        case LangType::Undefined:
            return "Undefined";
        case LangType::English:
            return "English";
        case LangType::TraditionalChinese:
            return "TraditionalChinese";
        case LangType::SimplifiedChinese:
            return "SimplifiedChinese";
        case LangType::Spanish:
            return "Spanish";
        case LangType::Portuguese:
            return "Portuguese";
        case LangType::Thai:
            return "Thai";
        case LangType::Korean:
            return "Korean";
        case LangType::Arab:
            return "Arab";
    }
    return std::to_string(static_cast<int>(lang));
}

}  // namespace tw::ui
