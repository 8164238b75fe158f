// The framework's part of a configuration set: a plain record of the set's name, application id,
// environment, API and log roots, analytics, store and bundle switch, with access to its fields by
// name for the developer chooser. Plain value; main thread or any.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/GameConfigEnum.h"

namespace Tamblewood::Core {

class GameConfigBaseEnum {
public:
    // Kind of a set field as the chooser edits it.
    enum class GameConfigType { GameConfigSetName = 0, String = 1, Enum = 2, Bool = 3, CustomString = 4 };
};

class GameConfigSetBase {
public:
    using GameConfigType = GameConfigBaseEnum::GameConfigType;
    // A boxed field value: text for text fields, the integer value for an enumeration, a flag.
    using FieldValue = std::variant<std::string, int, bool>;

    struct SearchKey {
        std::string fieldName;  // "_CustomString" already removed
        GameConfigType type;
        friend bool operator==(const SearchKey&, const SearchKey&) = default;
    };

    GameConfigSetBase() = default;
    GameConfigSetBase(const GameConfigSetBase&) = default;
    GameConfigSetBase& operator=(const GameConfigSetBase&) = default;
    virtual ~GameConfigSetBase() = default;

    // The listed fields in order: those a derived set adds first, then these, each group in
    // declaration order.
    std::vector<SearchKey> GetGameConfigSearchKeys() const;
    // None, with a warning, for a field that is not listed under that name and kind.
    std::optional<FieldValue> GetFieldValue(std::string_view fieldName, GameConfigType gameConfigType) const;
    // False, with a warning, for an unlisted field or a value of the wrong type; the set is unchanged.
    bool SetFieldValue(std::string_view fieldName, GameConfigType gameConfigType,
                       const FieldValue& fieldValue);

    std::string gameConfigSetName;
    std::string overrideBundleId;
    tw::core::GameConfigEnum::Environment environment = tw::core::GameConfigEnum::Environment::Dev;
    std::string baseURL;   // scheme and host of the API server, no trailing slash
    std::string twLogURL;  // root of the usage-log service
    tw::core::GameConfigEnum::AnalyticsType analyticsType = tw::core::GameConfigEnum::AnalyticsType::None;
    tw::core::GameConfigEnum::AndroidAppPlatform androidAppPlatform =
        tw::core::GameConfigEnum::AndroidAppPlatform::GooglePlay;
    bool isUseAssetBundle = false;

protected:
    enum class StorageType { Text, Enumeration, Flag };
    // One field, reached through accessors bound to this object for the duration of one call.
    struct FieldRef {
        std::string_view name;  // the declared name
        StorageType storage;
        std::function<FieldValue()> get;
        std::function<void(const FieldValue&)> set;  // called only with a value of the storage type
    };

    static FieldRef TextField(std::string_view name, std::string& field);
    static FieldRef FlagField(std::string_view name, bool& field);
    template <class E>
    static FieldRef EnumField(std::string_view name, E& field) {
        return {name, StorageType::Enumeration, [&field] { return FieldValue{static_cast<int>(field)}; },
                [&field](const FieldValue& value) { field = static_cast<E>(std::get<int>(value)); }};
    }

    // Appends the fields in listing order; a derived set appends its own and then calls this.
    virtual void AppendFields(std::vector<FieldRef>& fields);

private:
    std::vector<FieldRef> Fields() const;
    static GameConfigType KindOf(const FieldRef& field);
    static std::string ListedName(std::string_view declaredName);
    const FieldRef* Find(const std::vector<FieldRef>& fields, std::string_view fieldName,
                         GameConfigType gameConfigType) const;
};

}  // namespace Tamblewood::Core
