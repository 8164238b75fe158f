// Field-by-field access to a plain record, standing in for reflection: a record lists its public
// fields in declaration order in `void DescribeFields(Tamblewood::Core::RecordFields& fields)`,
// e.g. `fields("id", id)("status", status);`. Supported field types: bool, int, int64_t, float,
// double, std::string, a nested record that has DescribeFields, and std::vector of any of these.
// The bindings point into one object and live no longer than the call that made them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Tamblewood::Core {

class RecordFields;

template <class T>
concept DescribedRecord = requires(T& record, RecordFields& fields) { record.DescribeFields(fields); };

// One field, or one element of a list field.
struct FieldBinding {
    using Scalar = std::variant<bool*, int*, std::int64_t*, float*, double*, std::string*>;
    struct List {
        std::function<std::size_t()> size;
        std::function<void(std::size_t)> resize;
        std::function<FieldBinding(std::size_t)> element;
    };

    std::string name;
    Scalar scalar{static_cast<bool*>(nullptr)};  // used when neither nested nor list is set
    std::function<RecordFields()> nested;        // a nested record's fields
    std::function<List()> list;                  // a list's accessors

    bool IsScalar() const { return !nested && !list; }
};

class RecordFields {
public:
    template <class T>
    RecordFields& operator()(std::string_view name, T& field) {
        bindings.push_back(Bind(name, field));
        return *this;
    }

    const std::vector<FieldBinding>& Bindings() const { return bindings; }

    template <DescribedRecord T>
    static RecordFields Of(T& record) {
        RecordFields fields;
        record.DescribeFields(fields);
        return fields;
    }

    template <class T>
    static FieldBinding Bind(std::string_view name, T& field) {
        FieldBinding binding;
        binding.name = std::string(name);
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::int64_t> ||
                      std::is_same_v<T, float> || std::is_same_v<T, double> ||
                      std::is_same_v<T, std::string>) {
            binding.scalar = &field;
        } else if constexpr (DescribedRecord<T>) {
            binding.nested = [&field] { return Of(field); };
        } else if constexpr (IsVector<T>::value) {
            binding.list = [&field] {
                return FieldBinding::List{[&field] { return field.size(); },
                                          [&field](std::size_t size) { field.resize(size); },
                                          [&field](std::size_t i) { return Bind("", field[i]); }};
            };
        } else {
            static_assert(sizeof(T) == 0, "RecordFields: unsupported field type");
        }
        return binding;
    }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    std::vector<FieldBinding> bindings;
};

}  // namespace Tamblewood::Core
