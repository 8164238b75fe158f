/*
 * Turns JSON nodes into plain C++ values, with an empty optional wherever the node does not fit
 * the target. The As functions hold the conversion rules: integers go through FitInteger, and
 * numeric strings go on to from_chars after trimming. The Read functions look a member up with
 * Member, hand it to the matching As function and replace an empty result with the fallback. A
 * missing member becomes a shared null node on the way, so absence and a wrong kind take the same
 * path.
 */
#include "platform/json/JsonRead.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace tw::json {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // Cannot be npos here, because a non-blank character was found above. For " -7 " first is 1
    // and last is 2, which gives a length of 2.
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// from_chars refuses a leading '+', which people do write; accept it once.
std::string_view WithoutPlus(std::string_view text) {
    // The sign is dropped only when no second sign follows. Otherwise "+-1" would turn into "-1"
    // and be read as a number.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

template <typename Integer>
std::optional<Integer> ParseInteger(std::string_view text) {
    text = WithoutPlus(TrimBlanks(text));
    Integer value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars succeeds on a numeric prefix, so the end pointer must reach the end of the text:
    // "12abc" stops after "12" and "2.5" stops at the dot, and both are refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseDouble(std::string_view text) {
    text = WithoutPlus(TrimBlanks(text));
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reads "nan" and "inf" as doubles without an error, hence the separate finiteness
    // check.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

template <typename Integer>
std::optional<Integer> FitInteger(const nlohmann::json& node) {
    using Limits = std::numeric_limits<Integer>;
    // Must come before the is_number_integer branch, which is also true for unsigned nodes: read
    // as int64, 18446744073709551615 would become -1 and pass the range check.
    if (node.is_number_unsigned()) {
        const auto value = node.get<uint64_t>();
        if (value > static_cast<uint64_t>(Limits::max())) {
            return std::nullopt;
        }
        return static_cast<Integer>(value);
    }
    if (node.is_number_integer()) {
        const auto value = node.get<int64_t>();
        if (value < static_cast<int64_t>(Limits::min()) || value > static_cast<int64_t>(Limits::max())) {
            return std::nullopt;
        }
        return static_cast<Integer>(value);
    }
    // Limits::min() is a negative power of two, so its negation is exactly one above the maximum.
    // For int the upper bound is 2147483648.0: 2147483647.0 passes and 2147483648.0 does not.
    if (node.is_number_float()) {
        const double value = node.get<double>();
        // Bounds as doubles: Limits::max() of int64 rounds up to 2^63, hence the strict '<'.
        if (!std::isfinite(value) || std::trunc(value) != value ||
            value < static_cast<double>(Limits::min()) || value >= -static_cast<double>(Limits::min())) {
            return std::nullopt;
        }
        return static_cast<Integer>(value);
    }
    if (node.is_string()) {
        // Stricter than the float branch: the number 2.0 is accepted, but the string "2.0" is not,
        // as integer parsing stops at the dot.
        return ParseInteger<Integer>(node.get_ref<const std::string&>());
    }
    return std::nullopt;
}

const nlohmann::json& NullNode() {
    // Static, so that Member can return a reference that outlives the call.
    static const nlohmann::json null;
    return null;
}

}  // namespace

std::optional<int> AsInt(const nlohmann::json& node) { return FitInteger<int>(node); }

std::optional<int64_t> AsInt64(const nlohmann::json& node) { return FitInteger<int64_t>(node); }

std::optional<double> AsDouble(const nlohmann::json& node) {
    if (node.is_number()) {
        return node.get<double>();
    }
    if (node.is_string()) {
        return ParseDouble(node.get_ref<const std::string&>());
    }
    return std::nullopt;
}

std::optional<std::string> AsString(const nlohmann::json& node) {
    if (node.is_string()) {
        return node.get<std::string>();
    }
    if (node.is_number()) {
        // dump gives the number's JSON text, so 123 becomes "123".
        return node.dump();
    }
    return std::nullopt;
}

std::optional<bool> AsBool(const nlohmann::json& node) {
    if (node.is_boolean()) {
        return node.get<bool>();
    }
    return std::nullopt;
}

const nlohmann::json* FindMember(const nlohmann::json& node, std::string_view key) {
    if (!node.is_object()) {
        return nullptr;
    }
    const auto found = node.find(key);
    // The pointer refers into `node` and is good only as long as the node keeps that member.
    return found == node.end() ? nullptr : &*found;
}

const nlohmann::json& Member(const nlohmann::json& node, std::string_view key) {
    const nlohmann::json* member = FindMember(node, key);
    return member ? *member : NullNode();
}

// A member whose value is null counts as present, although the Read functions give the fallback
// for it.
bool HasMember(const nlohmann::json& node, std::string_view key) { return FindMember(node, key) != nullptr; }

int ReadInt(const nlohmann::json& node, std::string_view key, int fallback) {
    return AsInt(Member(node, key)).value_or(fallback);
}

int64_t ReadInt64(const nlohmann::json& node, std::string_view key, int64_t fallback) {
    return AsInt64(Member(node, key)).value_or(fallback);
}

double ReadDouble(const nlohmann::json& node, std::string_view key, double fallback) {
    return AsDouble(Member(node, key)).value_or(fallback);
}

std::string ReadString(const nlohmann::json& node, std::string_view key, std::string_view fallback) {
    if (auto value = AsString(Member(node, key))) {
        return std::move(*value);
    }
    return std::string(fallback);
}

bool ReadBool(const nlohmann::json& node, std::string_view key, bool fallback) {
    return AsBool(Member(node, key)).value_or(fallback);
}

}  // namespace tw::json
