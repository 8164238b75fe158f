/*
 * Tries candidates root by root, so an earlier root wins with any of its extensions over an exact
 * name in a later one.
 */
#include "platform/desktop/ResourceFiles.h"

namespace tw::desktop {

std::filesystem::path FindResourceFile(const std::vector<std::filesystem::path>& roots,
                                       const std::string& name,
                                       std::initializer_list<const char*> extensions) {
    // Passed to each check so that an unreadable path counts as no match instead of throwing.
    std::error_code error;
    std::filesystem::path given(name);
    if (given.is_absolute())
        return std::filesystem::is_regular_file(given, error) ? given : std::filesystem::path();
    for (const auto& root : roots) {
        if (std::filesystem::is_regular_file(root / given, error)) return root / given;
        for (const char* extension : extensions) {
            // Appends rather than replaces: "a.b" with ".png" gives "a.b.png".
            std::filesystem::path candidate = root / (name + extension);
            if (std::filesystem::is_regular_file(candidate, error)) return candidate;
        }
    }
    return {};
}

}  // namespace tw::desktop
