/*
 * Runs zbarimg through the shell and collects what it prints, minus the line ends at the close; a
 * missing tool prints nothing, so it gives the same empty text as no code.
 */
#include "platform/desktop/testing/QrReader.h"

#include <array>
#include <cstdio>
#include <memory>

namespace tw::testing {

std::string ReadQRCode(const std::filesystem::path& picture) {
    const std::string command = "zbarimg --raw -q '" + picture.string() + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return "";
    std::string text;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe.get())) text += buffer.data();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace tw::testing
