// The localization service: the seven string tables (each read when first asked for), the current language
// (persisted through the user settings), the language-change event that screens relabel on, lookup by key
// with the root-language fallback, the font and reading direction of each language, and the language codes
// and localized dates sent to servers and shown to players. Every text it holds and gives out is in
// logical order; right-to-left text is put into visual order only where it is drawn, once numbers
// and parameters are in. One instance per process (Singleton: found in the scene or created on a
// surviving object); main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"
#include "core/LangType.h"
#include "core/Singleton.h"
#include "ui/StringTableReader.h"

namespace tw::ui {
class LocalizedLabel;
}

namespace tw::ui {

class LanguageManager : public Tamblewood::Core::Singleton<LanguageManager> {
public:
    // Undefined -1, English 0 ... Arab 7, as the user settings store it.
    using LangType = core::LangType;
    using LocalizedLabel = ui::LocalizedLabel;
    using StringTable = ui::StringTable;
    // How GetWord treats its parameters: as finished texts, or as keys to look up first.
    enum class ParamKind { PlainText, StringKey };
    enum class DateTimeDisplayUnit { Minute = 1, Hour = 2, Day = 3 };

    // Label -> key in relabelling order; each label at most once.
    using LabelKeyList = std::vector<std::pair<LocalizedLabel*, std::string>>;
    using LabelParamsMap = std::map<const LocalizedLabel*, std::vector<std::string>>;

    static constexpr const char* kTableFolder = "Localization";

    // Reads the tables from the shipped folder's "Localization", or from `tableFolder` when given.
    LanguageManager() = default;
    explicit LanguageManager(std::filesystem::path tableFolder);

    // The current language. Setting it persists it every time and raises the language-change
    // event only when it differs from the current one.
    LangType Lang() const { return curLang; }
    void SetLang(LangType lang);
    // Sets the language of the first code that names one (see GetLangTypeFromBrowserLangCode),
    // English when none does.
    void SetLangByLangCodes(const std::vector<std::string>& langCodes);

    // The language-change event of the current engine: callbacks without arguments. Returns an id
    // for removal; a component holds its subscription as a ui::LanguageListener.
    static int AddLangChangeListener(std::function<void()> listener);
    static void RemoveLangChangeListener(int id);

    // Text of `key` in the current language (or `lang`), with "~" turned into line breaks and the
    // placeholders "{1}", "{2}" ... replaced by `params` in order. A key the language lacks is
    // taken from the root language after a warning; missing there too it gives "".
    std::string GetWord(std::string_view key);
    std::string GetWord(std::string_view key, const std::vector<std::string>& params,
                        ParamKind kind = ParamKind::PlainText);
    std::string GetWord(LangType lang, std::string_view key);
    std::string GetWord(LangType lang, std::string_view key, const std::vector<std::string>& params,
                        ParamKind kind = ParamKind::PlainText);
    // Relabels every label with the current font, reading direction and its key's text; parameters
    // per label from `labelToParams` when given.
    void SetWord(const LabelKeyList& labelToKey, const LabelParamsMap* labelToParams = nullptr,
                 ParamKind kind = ParamKind::PlainText);
    // The whole table of a language; a language without a table gives an empty table and an error.
    const StringTable& GetDic(LangType lang) const;
    bool HasTable(LangType lang) const { return Table(lang) != nullptr; }

    // Font resource names ("Font/" + name): the current language's, or `lang`'s.
    std::string GetFont() const { return GetFont(curLang); }
    std::string GetFont(LangType lang) const;
    static const char* FontName(LangType lang);

    static std::string AddLineBreakFromKey(std::string_view text);
    static std::string AddLineBreakFromString(std::string_view text);

    // True in Arabic: its labels read right to left.
    bool IsRTL() const { return curLang == LangType::Arab; }

    // The root language when `hasFallback`, else Undefined.
    static LangType GetFallbackLang(bool hasFallback);
    // The languages the settings panels offer, in display order.
    static std::vector<LangType> GetSupportedLangType();
    static LangType GetLangTypeFromBrowserLangCode(std::string_view langCode);
    // The enumeration name as the logs write it ("Thai", "TraditionalChinese", or the number).
    static std::string LangTypeName(LangType lang);

    // Language codes (see LanguageManagerCodes.cpp). Without a code of its own a language gives
    // the root language's code when `hasFallback`, else none; Undefined always gives none.
    static std::optional<std::string> GetLangCodeForAPI(LangType lang, bool hasFallback);
    static std::optional<std::string> GetCurrentLangCodeForAPI(bool hasFallback);
    static LangType GetLangTypeByLangCodeForAPI(std::string_view code);
    static std::optional<std::string> GetLangCodeForWeb(LangType lang, bool hasFallback);
    static std::optional<std::string> GetCurrentLangCodeForWeb(bool hasFallback);
    static std::optional<std::string> GetLangCodeForForgetPassword(LangType lang, bool hasFallback);
    static std::optional<std::string> GetCurrentLangCodeForForgetPassword(bool hasFallback);
    static std::optional<std::string> GetLangCodeForTNCPP(LangType lang, bool hasFallback);
    static std::optional<std::string> GetShortLangCode(LangType lang, bool hasFallback);

    // Localized dates in the current language: year-month-day with the "YEAR", "MONTH", "DAY"
    // words in Chinese and Korean, "MMM d, yyyy" with the language's own short month names elsewhere.
    std::string GetLocalizedDateString(const Tamblewood::Core::DateTime& dateTime);
    // "<value> <unit word>", the value optionally wrapped in a rich-text colour tag.
    std::string GetLocalizedDateTimeInUnit(DateTimeDisplayUnit displayUnit, int displayValueInUnit,
                                           bool isSingularUnitOnly, std::string_view numberCustomColorCode);

    // The text of the last table file read, for glyph preparation.
    const std::string& TextAssetContent() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The table of `lang`, read from its file the first time the language is asked for; null when
    // the language has none or its file did not load.
    const StringTable* Table(LangType lang) const;
    std::optional<StringTable> LoadTable(LangType lang) const;
    std::string LookUp(LangType lang, std::string_view key, const std::vector<std::string>* params,
                       ParamKind kind);
    std::string Compose(std::string_view text, const std::vector<std::string>* params, ParamKind kind);

    std::optional<std::filesystem::path> tableFolder;  // set by tests; else the shipped folder
    std::filesystem::path folder;                      // the tables' folder, fixed at Awake
    // Every language asked for so far, without a table when its file did not load. Filled from
    // const lookups too: a table is only a cache of its file.
    mutable std::map<LangType, std::optional<StringTable>> languagesSelection;
    LangType curLang = LangType::English;
    mutable std::shared_ptr<const std::string> txtAssetContent;  // shared with the engines' kept reading
};

}  // namespace tw::ui
