// What engines made one after another (a batch of headless plays) may share: caches of what they
// read from files, each keyed so that it answers only what reading the file again would, so no run
// sees anything another run did. One T per share, made on first use. The caller that makes the
// engines owns the share and hands it to each (Engine::Options::shared); an engine given none has
// its own. Main thread only.
#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace tw::engine {

class SharedReads {
public:
    SharedReads() = default;
    SharedReads(const SharedReads&) = delete;
    SharedReads& operator=(const SharedReads&) = delete;

    template <class T>
    T& Get() {
        for (auto& [type, held] : entries) {
            if (type == std::type_index(typeid(T))) return static_cast<Held<T>&>(*held).value;
        }
        auto held = std::make_unique<Held<T>>();
        T& value = held->value;
        entries.emplace_back(std::type_index(typeid(T)), std::move(held));
        return value;
    }

private:
    struct Base {
        virtual ~Base() = default;
    };
    template <class T>
    struct Held : Base {
        T value{};
    };
    std::vector<std::pair<std::type_index, std::unique_ptr<Base>>> entries;
};

}  // namespace tw::engine
