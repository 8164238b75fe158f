#include "analytics/hosted/CallStack.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace tw::analytics {
namespace {

bool IsOpening(char c) { return c == '<' || c == '(' || c == '{' || c == '['; }
bool IsClosing(char c) { return c == '>' || c == ')' || c == '}' || c == ']'; }

// The text without its trailing qualifiers and its last top-level parenthesised list (the
// parameters of the function named before it).
std::string_view WithoutParameters(std::string_view name) {
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (std::string_view suffix : {" const", " volatile", " &&", " &", " noexcept"}) {
            if (name.ends_with(suffix)) {
                name.remove_suffix(suffix.size());
                trimmed = true;
            }
        }
    }
    if (!name.ends_with(')')) return name;
    int depth = 0;
    for (std::size_t i = name.size(); i-- > 0;) {
        if (IsClosing(name[i])) ++depth;
        if (IsOpening(name[i]) && --depth == 0) {
            // "operator()" keeps its own brackets: the parameters follow them.
            return name.substr(0, i);
        }
    }
    return name;
}

// The top-level parts between "::", with a leading return type (templates) dropped.
std::vector<std::string_view> Components(std::string_view name) {
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (IsOpening(c)) ++depth;
        if (IsClosing(c) && depth > 0) --depth;
        if (depth != 0) continue;
        if (c == ' ' && !name.substr(start, i - start).starts_with("operator")) {
            start = i + 1;  // "void Foo<int>": the type before the name
            parts.clear();
        } else if (c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            parts.push_back(name.substr(start, i - start));
            start = i + 2;
            ++i;
        }
    }
    parts.push_back(name.substr(start));
    return parts;
}

// A part without its template arguments and parameters: "Foo<int>" -> "Foo", "Run()" -> "Run";
// "operator()" and "{lambda(int)#1}" stay as they are.
std::string Simple(std::string_view part) {
    if (part.starts_with("operator") || part.starts_with('{') || part.starts_with('('))
        return std::string(part);
    const std::size_t bracket = part.find_first_of("<(");
    return std::string(part.substr(0, bracket));
}

std::string DescribeAddress(void* address) {
    Dl_info info{};
    void* entry = nullptr;
    const bool found = dladdr1(address, &info, &entry, RTLD_DL_SYMENT) != 0;
    const auto* symbol = static_cast<const ElfW(Sym)*>(entry);
    // dladdr names the nearest exported symbol below the address, which is another function's
    // when this one is not exported; its size tells.
    bool inside = found && info.dli_sname && info.dli_saddr && symbol;
    if (inside && symbol->st_size != 0) {
        inside = static_cast<std::size_t>(static_cast<char*>(address) - static_cast<char*>(info.dli_saddr)) <
                 symbol->st_size;
    }
    if (!inside) {
        const std::string module = found && info.dli_fname
                                       ? std::filesystem::path(info.dli_fname).filename().string()
                                       : std::string("?");
        return module + ".?";
    }
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), &std::free);
    return CallStack::DescribeSymbol(status == 0 && demangled ? demangled.get() : info.dli_sname);
}

}  // namespace

std::string CallStack::DescribeSymbol(std::string_view demangled) {
    std::vector<std::string_view> parts = Components(WithoutParameters(demangled));
    const std::string method = Simple(parts.back());
    if (parts.size() < 2) return method;
    return Simple(parts[parts.size() - 2]) + "." + method;
}

// Not inlined, so that its own frame is the one skipped. A sanitizer's interceptor of backtrace
// adds frames before this one, so every frame up to this function's own is skipped, found by the
// symbol each return address lies in.
[[gnu::noinline]] std::vector<std::string> CallStack::Capture(int maxFrames) {
    if (maxFrames <= 0) return {};
    constexpr int kSpare = 4;  // room for this frame and any interceptor's
    std::vector<void*> addresses(static_cast<std::size_t>(maxFrames) + kSpare);
    const int count = backtrace(addresses.data(), static_cast<int>(addresses.size()));
    Dl_info self{};
    const bool selfKnown = dladdr(reinterpret_cast<void*>(&CallStack::Capture), &self) != 0;
    int first = 1;
    for (int i = 0; selfKnown && i < count && i < kSpare; ++i) {
        Dl_info frame{};
        if (dladdr(static_cast<char*>(addresses[static_cast<std::size_t>(i)]) - 1, &frame) != 0 &&
            frame.dli_saddr == self.dli_saddr) {
            first = i + 1;
            break;
        }
    }
    std::vector<std::string> lines;
    for (int i = first; i < count && static_cast<int>(lines.size()) < maxFrames; ++i) {
        // Return addresses point after the call; one byte back lies inside the calling function.
        lines.push_back(DescribeAddress(static_cast<char*>(addresses[static_cast<std::size_t>(i)]) - 1));
    }
    return lines;
}

}  // namespace tw::analytics
