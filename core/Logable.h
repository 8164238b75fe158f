// Bases that give a class the five levelled logging operations of the in-memory log. Each prefixes
// the message with the calling class and method ("LanguageManager.GetFont : text"), taken from the
// call site. LogableClass is for plain classes, LogableMonoBahaviour for scene components. No state;
// main thread only, like the log.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

#include "core/Log.h"
#include "platform/engine/Component.h"

namespace Tamblewood {

// The operations shared by both bases.
class LogableOperations {
public:
    using Category = VextelLog::Log::Category;
    using Where = std::source_location;

    static void TWLOG_Trace(std::string_view message, Category category, Where where = Where::current()) {
        Write(VextelLog::Log::Level::Trivial, message, category, where);
    }
    static void TWLOG_Minor(std::string_view message, Category category, Where where = Where::current()) {
        Write(VextelLog::Log::Level::Minor, message, category, where);
    }
    static void TWLOG_Normal(std::string_view message, Category category, Where where = Where::current()) {
        Write(VextelLog::Log::Level::Normal, message, category, where);
    }
    static void TWLOG_Important(std::string_view message, Category category, Where where = Where::current()) {
        Write(VextelLog::Log::Level::Important, message, category, where);
    }
    static void TWLOG_Critical(std::string_view message, Category category, Where where = Where::current()) {
        Write(VextelLog::Log::Level::Critical, message, category, where);
    }

    // "Class.Method : message" for a call site inside a member function; the message unchanged when
    // the site names no class.
    static std::string AddClassMethodToMsg(std::string_view message, Where where = Where::current());
    // The same from a compiler function signature, e.g. "void Ns::LanguageManager::GetFont(int)".
    static std::string AddClassMethodToMsg(std::string_view message, std::string_view functionSignature);

private:
    static void Write(VextelLog::Log::Level level, std::string_view message, Category category,
                      const Where& where);
};

class LogableClass : public LogableOperations {};

class LogableMonoBahaviour : public tw::engine::Component, public LogableOperations {};

}  // namespace Tamblewood
