// Readers for server records: members with defaults, numbers read leniently (a JSON number or
// a string holding one), never throwing. A missing member, a node of the wrong kind, or a value
// out of the target's range gives the fallback. Stateless; any thread.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tw::json {

// The node itself as a number: a JSON number, or a string whose whole text (surrounding
// ASCII blanks aside) is a decimal number. Integer readers refuse fractions ("2.5", 2.5) and
// accept integral floats (2.0); the double reader refuses "nan" and "inf".
std::optional<int> AsInt(const nlohmann::json& node);
std::optional<int64_t> AsInt64(const nlohmann::json& node);
std::optional<double> AsDouble(const nlohmann::json& node);
// A JSON string as is, or a JSON number as its decimal text (so ids sent either way read alike).
std::optional<std::string> AsString(const nlohmann::json& node);
// Only a JSON boolean counts.
std::optional<bool> AsBool(const nlohmann::json& node);

// The member `key` of an object; null when `node` is not an object or lacks the member.
const nlohmann::json* FindMember(const nlohmann::json& node, std::string_view key);
// The member `key`, or a shared null node when it is missing.
const nlohmann::json& Member(const nlohmann::json& node, std::string_view key);
bool HasMember(const nlohmann::json& node, std::string_view key);

int ReadInt(const nlohmann::json& node, std::string_view key, int fallback = 0);
int64_t ReadInt64(const nlohmann::json& node, std::string_view key, int64_t fallback = 0);
double ReadDouble(const nlohmann::json& node, std::string_view key, double fallback = 0.0);
std::string ReadString(const nlohmann::json& node, std::string_view key, std::string_view fallback = {});
bool ReadBool(const nlohmann::json& node, std::string_view key, bool fallback = false);

}  // namespace tw::json
