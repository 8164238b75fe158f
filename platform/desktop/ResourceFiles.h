// Finds the file behind a resource name: an absolute path as it is, otherwise the first
// root/name+extension that exists, trying the name as given first. Pure function of the file system.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace tw::desktop {

// Empty when no candidate exists.
std::filesystem::path FindResourceFile(const std::vector<std::filesystem::path>& roots,
                                       const std::string& name,
                                       std::initializer_list<const char*> extensions);

}  // namespace tw::desktop
