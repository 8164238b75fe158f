/*
 * Takes the in-memory log from recording to viewing, then checks the class-and-method prefixes of
 * the logging bases. The store tests record through the static operations and read the same store
 * back through Log::Instance(), so what one step leaves behind is the input of the next. Order
 * matters for the queries: FilterLogs builds the view that Current and GetRange then read. The CSV
 * line and the signature table work on plain values and need no entries in the store.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "core/Logable.h"
#include "platform/engine/testing/EngineFixture.h"

// A site outside any class or namespace: its entries carry no prefix.
void LogFromAFreeFunction() {
    // The signature holds no "::" once its return type is cut, so the text passes unchanged;
    // within a namespace, the namespace name would be taken for the class.
    Tamblewood::LogableOperations::TWLOG_Normal("plain", Tamblewood::VextelLog::Log::Category::General);
}

namespace tw::core {
namespace {

using Tamblewood::VextelLog::Log;
using Tamblewood::VextelLog::LogMessage;
using Category = Log::Category;
using Level = Log::Level;

// The store belongs to the fixture's engine, so each test starts it empty and in store mode.
class LogTest : public tw::testing::EngineFixture {
protected:
    Log& TheLog() { return Log::Instance(); }
    static void Add(std::string_view message, Category category = Category::General,
                    Level level = Level::Normal) {
        // One fixed stack text leaves message, category and level as the only differences between
        // entries; a differing stack would keep repeats from folding.
        Log::Record(category, level, message, std::string_view("stack"));
    }
};

TEST_F(LogTest, RepeatsFoldIntoTheNewestEntry) {
    int told = 0;
    Log::SetListener([&told] { ++told; });
    // The first call appends with a count of 1, the next two fold into it: one entry, count 3,
    // listener told twice.
    for (int i = 0; i < 3; ++i) Add("same");
    ASSERT_EQ(TheLog().Count(), 1);
    EXPECT_EQ(TheLog().GetAllLogs().back().occurances, 3);
    EXPECT_EQ(told, 2) << "each fold tells the listener; the first append does not";

    // The next three calls each differ from the newest entry in one property. The fourth equals
    // the very first entry but not the newest, so it is appended too: 1 + 4 = 5.
    Add("same", Category::Sound);                   // another category
    Add("same", Category::Sound, Level::Critical);  // another level
    Log::Record(Category::Sound, Level::Critical, "same", std::string_view("other stack"));
    Add("same");
    EXPECT_EQ(TheLog().Count(), 5);

    // Starting again from zero, the second "a" has "b" before it and stays an entry of its own.
    TheLog().Clear();
    Add("a");
    Add("b");
    Add("a");
    EXPECT_EQ(TheLog().Count(), 3);
}

TEST_F(LogTest, StoreIsBoundedAndDropsTheOldest) {
    int told = 0;
    Log::SetListener([&told] { ++told; });
    // The loop includes its upper bound, so 8197 entries are recorded, numbered to keep them from
    // folding. The last one pushes out "entry 0", which is the single time the listener is told.
    for (int i = 0; i <= Log::DefaultQueueSize; ++i) Add("entry " + std::to_string(i));
    // Written as a number so that a changed DefaultQueueSize fails here.
    EXPECT_EQ(TheLog().Count(), 8196);
    EXPECT_EQ(TheLog().GetAllLogs().front().message, "entry 1");
    EXPECT_EQ(told, 1);
}

TEST_F(LogTest, ConsoleModeWritesToTheConsoleAndStoresNothing) {
    TheLog().SetConsole(true);
    Add("to the console");
    EXPECT_EQ(TheLog().Count(), 0);
    // An entry of level Normal arrives with console severity Info.
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "to the console"));
}

TEST_F(LogTest, EntriesCarryTimeAndFrame) {
    Frames(3);
    Log::Normal("stamped");
    const LogMessage& entry = TheLog().GetAllLogs().back();
    EXPECT_EQ(entry.frame, 3);
    // The expected time counts 30 frames to the second: 3 / 30 = 0.1 s, with a tolerance for float
    // rounding.
    EXPECT_NEAR(entry.time, 3.0 / 30.0, 1e-4);
    EXPECT_EQ(entry.category, Category::Console);
    EXPECT_NE(entry.stack.find("LogTest"), std::string::npos) << entry.stack;
}

TEST_F(LogTest, FilterKeepsCategoryLevelAndKeywordNewestFirst) {
    Add("Load Font", Category::General, Level::Normal);
    Add("play click", Category::Sound, Level::Important);
    Add("font missing", Category::General, Level::Critical);
    Add("trivial font", Category::General, Level::Trivial);

    // The category drops "play click" and the level drops "trivial font"; "FONT" matches both
    // remaining texts whatever their case.
    EXPECT_EQ(TheLog().FilterLogs(static_cast<int>(Category::General), Level::Normal, "FONT", 0), 2);
    EXPECT_EQ(TheLog().Current()[0].message, "font missing");
    EXPECT_EQ(TheLog().Current()[1].message, "Load Font");
    const int generalOrSound = static_cast<int>(Category::General) | static_cast<int>(Category::Sound);
    EXPECT_EQ(TheLog().FilterLogs(generalOrSound, Level::Trivial, std::nullopt, 0), 4);
    // The lock counts from the oldest end, so only "Load Font" and "play click" are looked at. A
    // lock of 50, beyond the four entries held, limits nothing.
    EXPECT_EQ(TheLog().FilterLogs(generalOrSound, Level::Trivial, std::nullopt, 2), 2)
        << "frozen at two entries";
    EXPECT_EQ(TheLog().FilterLogs(generalOrSound, Level::Trivial, std::nullopt, 50), 4);
    EXPECT_EQ(TheLog().FilterLogs(static_cast<int>(Category::Camera), Level::Trivial, "", 0), 0);
}

TEST_F(LogTest, PagesNeverRunPastTheEnd) {
    for (int i = 0; i < 6; ++i) Add("entry " + std::to_string(i));
    ASSERT_EQ(TheLog().FilterLogs(~0, Level::Trivial, "", 0), 6);  // newest first: entry 5 .. entry 0
    struct Case {
        int position, pageSize;
        std::vector<std::string> expected;
    };
    // The start is pulled back until a full page fits: 10 with a page of 4 becomes 6 - 4 = 2, and
    // -3 becomes 0. In the last case the page is as long as the view, so position 1 gives way to
    // the whole view.
    const Case cases[] = {
        {10, 4, {"entry 3", "entry 2", "entry 1", "entry 0"}},  // positions 2 to 5
        {0, 2, {"entry 5", "entry 4"}},
        {-3, 2, {"entry 5", "entry 4"}},
        {1, 6, {"entry 5", "entry 4", "entry 3", "entry 2", "entry 1", "entry 0"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const LogMessage& entry : TheLog().GetRange(c.position, c.pageSize))
            got.push_back(entry.message);
        EXPECT_EQ(got, c.expected) << c.position << "/" << c.pageSize;
    }
}

TEST_F(LogTest, WatchesAndClear) {
    // Keys are upper-cased, so "fps" and "FPS" are one watch and the later value replaces the
    // earlier.
    Log::Watch("fps", "30");
    Log::Watch("missing", std::nullopt);
    Log::Watch("FPS", "29");
    EXPECT_EQ(TheLog().GetAllWatches().at("FPS"), "29");
    EXPECT_EQ(TheLog().GetAllWatches().at("MISSING"), "<null>");

    Add("x");
    // The filter has to run before Clear; the view holds its own copies of the entries and so
    // outlives them.
    TheLog().FilterLogs(~0, Level::Trivial, "", 0);
    TheLog().Clear();
    EXPECT_EQ(TheLog().Count(), 0);
    EXPECT_EQ(TheLog().Current().size(), 1u) << "the current view stays";
}

TEST(LogMessageTest, CsvLine) {
    LogMessage entry(1.234f, 7, Category::Sound, Level::Important, R"(say "hi")", R"(at "here")");
    // 1.234 is written with two decimals, and the inner double quotes become single ones so that
    // they cannot end a quoted column early. The repeat count is not part of the line.
    EXPECT_EQ(entry.ToCSV(), R"(1.23,7,Sound,Important,"say 'hi'","at 'here'")");
}

// Its method bodies are the call sites: the default location argument is evaluated there, so the
// recorded signature names FontLoader.
class FontLoader : public Tamblewood::LogableClass {
public:
    static void GetFont(std::string_view what = "no font") { TWLOG_Normal(what, Category::General); }
    static void Play() { TWLOG_Minor("no sound", Category::Sound); }
};

TEST_F(LogTest, LogableOperationsPrefixClassAndMethod) {
    FontLoader::GetFont();
    const LogMessage& entry = TheLog().GetAllLogs().back();
    EXPECT_EQ(entry.message, "FontLoader.GetFont : no font");
    EXPECT_EQ(entry.level, Level::Normal);
    EXPECT_EQ(entry.category, Category::General);
    // Each site keeps its own prefix however often, and in whatever order, the sites log.
    FontLoader::Play();
    EXPECT_EQ(TheLog().GetAllLogs().back().message, "FontLoader.Play : no sound");
    LogFromAFreeFunction();
    EXPECT_EQ(TheLog().GetAllLogs().back().message, "plain");
    // The second record from GetFont reuses the prefix kept at its first, so just the message may
    // differ.
    FontLoader::GetFont("still no font");
    EXPECT_EQ(TheLog().GetAllLogs().back().message, "FontLoader.GetFont : still no font");

    struct Case {
        const char* signature;
        const char* expected;
    };
    // The rows cover template arguments, return types, a trailing const, a "[with ...]" tail and
    // two spellings of the unnamed namespace. An unnamed namespace serves as the owner when no
    // class encloses the function, as for Helper, while main has no scope and gets no prefix.
    for (const Case& c :
         {Case{"void Tamblewood::UI::LanguageManager::GetFont(int)", "LanguageManager.GetFont : m"},
          Case{"static std::string Sound::Play(std::map<int, int>) const", "Sound.Play : m"},
          Case{"T* Tamblewood::Core::Singleton<T>::Instance() [with T = A::B]", "Singleton<T>.Instance : m"},
          Case{"static void (anonymous namespace)::FontLoader::GetFont()", "FontLoader.GetFont : m"},
          Case{"void {anonymous}::FontLoader::GetFont()", "FontLoader.GetFont : m"},
          Case{"void (anonymous namespace)::Helper()", "(anonymous namespace).Helper : m"},
          Case{"int main()", "m"}}) {
        EXPECT_EQ(Tamblewood::LogableOperations::AddClassMethodToMsg("m", std::string_view(c.signature)),
                  c.expected)
            << c.signature;
    }
}

}  // namespace

}  // namespace tw::core
