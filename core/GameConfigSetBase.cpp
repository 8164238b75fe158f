/*
 * Gives access to a set's members by name and kind. Each lookup builds a new field list through
 * the virtual AppendFields, so fields of derived classes take part, and then uses the matching
 * entry's closures to read or write the member itself. Names and kinds handed out by
 * GetGameConfigSearchKeys are the ones Find accepts. The entries refer to the live object, so a
 * list must not outlive its set.
 */
#include "core/GameConfigSetBase.h"

#include "platform/engine/Console.h"

namespace Tamblewood::Core {
namespace {
// Marks a text field as a custom string. It is part of the declared name but is removed from the
// listed one.
constexpr std::string_view kCustomStringMark = "_CustomString";
constexpr std::string_view kSetNameField = "gameConfigSetName";
}  // namespace

// Both closures capture the member by reference: reading returns a copy of the text, and writing
// changes the set directly. std::get throws if the value holds another type, so callers have to
// check the type first, as SetFieldValue does.
GameConfigSetBase::FieldRef GameConfigSetBase::TextField(std::string_view name, std::string& field) {
    return {name, StorageType::Text, [&field] { return FieldValue{field}; },
            [&field](const FieldValue& value) { field = std::get<std::string>(value); }};
}

GameConfigSetBase::FieldRef GameConfigSetBase::FlagField(std::string_view name, bool& field) {
    return {name, StorageType::Flag, [&field] { return FieldValue{field}; },
            [&field](const FieldValue& value) { field = std::get<bool>(value); }};
}

void GameConfigSetBase::AppendFields(std::vector<FieldRef>& fields) {
    fields.push_back(TextField("gameConfigSetName", gameConfigSetName));
    fields.push_back(TextField("overrideBundleId", overrideBundleId));
    fields.push_back(EnumField("environment", environment));
    fields.push_back(TextField("baseURL", baseURL));
    fields.push_back(TextField("twLogURL", twLogURL));
    fields.push_back(EnumField("analyticsType", analyticsType));
    fields.push_back(EnumField("androidAppPlatform", androidAppPlatform));
    fields.push_back(FlagField("isUseAssetBundle", isUseAssetBundle));
}

// AppendFields is not const because its entries can write, hence the cast. Using a setter from
// this list on an object declared const would be undefined behaviour.
std::vector<GameConfigSetBase::FieldRef> GameConfigSetBase::Fields() const {
    std::vector<FieldRef> fields;
    // The accessors only write through `set`, which the const callers never call.
    const_cast<GameConfigSetBase*>(this)->AppendFields(fields);
    return fields;
}

// Storage settles enumerations and flags at once. Only texts are divided further by name, with the
// set's own name tested before the custom-string mark.
GameConfigSetBase::GameConfigType GameConfigSetBase::KindOf(const FieldRef& field) {
    switch (field.storage) {
        case StorageType::Enumeration:
            return GameConfigType::Enum;
        case StorageType::Flag:
            return GameConfigType::Bool;
        case StorageType::Text:
            break;
    }
    if (field.name == kSetNameField) return GameConfigType::GameConfigSetName;
    if (field.name.find(kCustomStringMark) != std::string_view::npos) return GameConfigType::CustomString;
    return GameConfigType::String;
}

// Removes the first occurrence of the mark, so "title_CustomString" is listed as "title"; a name
// without it is returned unchanged.
std::string GameConfigSetBase::ListedName(std::string_view declaredName) {
    std::string name(declaredName);
    if (std::size_t mark = name.find(kCustomStringMark); mark != std::string::npos) {
        name.erase(mark, kCustomStringMark.size());
    }
    return name;
}

std::vector<GameConfigSetBase::SearchKey> GameConfigSetBase::GetGameConfigSearchKeys() const {
    std::vector<SearchKey> keys;
    for (const FieldRef& field : Fields()) keys.push_back({ListedName(field.name), KindOf(field)});
    return keys;
}

// The result points into the caller's vector, so that vector must stay alive and unmodified while
// the pointer is used. Name and kind must both match: "baseURL" asked for as Enum gives null and a
// warning.
const GameConfigSetBase::FieldRef* GameConfigSetBase::Find(const std::vector<FieldRef>& fields,
                                                           std::string_view fieldName,
                                                           GameConfigType gameConfigType) const {
    // A custom-string field is listed without its mark and declared with it.
    std::string declared(fieldName);
    // "title" is searched for as "title_CustomString". The mark is added at the end, so a declared
    // name has to carry it there to be found.
    if (gameConfigType == GameConfigType::CustomString) declared += kCustomStringMark;
    for (const FieldRef& field : fields) {
        if (field.name == declared && KindOf(field) == gameConfigType) return &field;
    }
    tw::engine::Console::Warning("GameConfigSet: no field '" + std::string(fieldName) + "' of kind " +
                                 std::to_string(static_cast<int>(gameConfigType)) +
                                 "; use a name from GetGameConfigSearchKeys.");
    return nullptr;
}

std::optional<GameConfigSetBase::FieldValue> GameConfigSetBase::GetFieldValue(
    std::string_view fieldName, GameConfigType gameConfigType) const {
    // Kept in a local variable because the pointer from Find refers to an element of it.
    std::vector<FieldRef> fields = Fields();
    const FieldRef* field = Find(fields, fieldName, gameConfigType);
    if (!field) return std::nullopt;
    return field->get();
}

bool GameConfigSetBase::SetFieldValue(std::string_view fieldName, GameConfigType gameConfigType,
                                      const FieldValue& fieldValue) {
    std::vector<FieldRef> fields = Fields();
    const FieldRef* field = Find(fields, fieldName, gameConfigType);
    if (!field) return false;
    // The value must hold exactly the type the field stores, with no conversion: an int 1 is
    // refused for a flag. Testing this first keeps the std::get in the setters from throwing. For
    // an enumeration, any int passes this test, whatever its range.
    const bool fits =
        (field->storage == StorageType::Text && std::holds_alternative<std::string>(fieldValue)) ||
        (field->storage == StorageType::Enumeration && std::holds_alternative<int>(fieldValue)) ||
        (field->storage == StorageType::Flag && std::holds_alternative<bool>(fieldValue));
    if (!fits) {
        tw::engine::Console::Warning("GameConfigSet: field '" + std::string(fieldName) +
                                     "' refuses a value of another type; the set is unchanged.");
        return false;
    }
    field->set(fieldValue);
    return true;
}

}  // namespace Tamblewood::Core
