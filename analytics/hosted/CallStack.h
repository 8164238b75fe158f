// The call stack of the calling thread, read with the platform's backtrace facility and described
// one line a frame as "Class.Method" (the simple name of the class or namespace that owns the
// function, a point, the function's name). Names come from the executable's exported symbols, so
// a frame whose function is not exported (internal linkage, lambdas) or was inlined reads as its
// module's file name and "?". Stateless; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw::analytics {

class CallStack {
public:
    CallStack() = delete;

    // The frames from the caller of Capture outwards, innermost first, at most maxFrames.
    static std::vector<std::string> Capture(int maxFrames);
    // "LogMessageManager.OnHandleLogCallback" of a demangled name such as
    // "tw::analytics::LogMessageManager::OnHandleLogCallback(std::basic_string_view<char>) const";
    // a name without an owner gives the function's name alone.
    static std::string DescribeSymbol(std::string_view demangled);
};

}  // namespace tw::analytics
