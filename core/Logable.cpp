#include "core/Logable.h"

#include <unordered_map>

namespace Tamblewood {
namespace {

// Clang's name of an unnamed namespace, which holds the only parentheses of a qualified name.
constexpr std::string_view kClangAnonymous = "(anonymous namespace)";

// Drops the parameter list and the return type: "void A::B<int>::C(int) const" -> "A::B<int>::C".
std::string_view QualifiedName(std::string_view signature) {
    int depth = 0;
    std::size_t end = signature.size();
    for (std::size_t i = 0; i < signature.size(); ++i) {
        char c = signature[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (c == '(' && signature.substr(i).starts_with(kClangAnonymous)) {
            i += kClangAnonymous.size() - 1;
            continue;
        }
        if (c == '(' && depth == 0) {
            end = i;
            break;
        }
    }
    std::string_view head = signature.substr(0, end);
    depth = 0;
    for (std::size_t i = head.size(); i > 0; --i) {
        char c = head[i - 1];
        if (c == '>' || c == ')') ++depth;
        if (c == '<' || c == '(') --depth;
        if (c == ' ' && depth == 0) return head.substr(i);
    }
    return head;
}

// The last "::" outside template brackets, or npos.
std::size_t LastScope(std::string_view name) {
    int depth = 0;
    for (std::size_t i = name.size(); i > 1; --i) {
        char c = name[i - 1];
        if (c == '>') ++depth;
        if (c == '<') --depth;
        if (depth == 0 && c == ':' && name[i - 2] == ':') return i - 2;
    }
    return std::string_view::npos;
}

}  // namespace

std::string LogableOperations::AddClassMethodToMsg(std::string_view message, Where where) {
    return AddClassMethodToMsg(message, std::string_view(where.function_name()));
}

std::string LogableOperations::AddClassMethodToMsg(std::string_view message,
                                                   std::string_view functionSignature) {
    std::string_view name = QualifiedName(functionSignature);
    std::size_t methodScope = LastScope(name);
    if (methodScope == std::string_view::npos) return std::string(message);
    std::string_view method = name.substr(methodScope + 2);
    std::string_view owner = name.substr(0, methodScope);
    if (std::size_t ownerScope = LastScope(owner); ownerScope != std::string_view::npos) {
        owner = owner.substr(ownerScope + 2);
    }
    if (owner.empty() || method.empty()) return std::string(message);
    return std::string(owner) + "." + std::string(method) + " : " + std::string(message);
}

void LogableOperations::Write(VextelLog::Log::Level level, std::string_view message, Category category,
                              const Where& where) {
    // A call site's "Class.Method : " prefix is worked out once: some sites log for every label made.
    // A function's name is one string for its whole run, so its address stands for its text.
    thread_local std::unordered_map<const char*, std::string> prefixes;
    auto [site, added] = prefixes.try_emplace(where.function_name());
    if (added) site->second = AddClassMethodToMsg("", where);
    std::string text;
    text.reserve(site->second.size() + message.size());
    text.append(site->second).append(message);
    VextelLog::Log::Record(category, level, text, where);
}

}  // namespace Tamblewood
