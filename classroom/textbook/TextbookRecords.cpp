/*
 * Turns the text of a book's detail reply into page records and finds pages by number. Read parses
 * without exceptions and gives nothing unless it finds an object holding a contentLists array.
 * Inside that array it is forgiving: entries that are not objects are skipped, and unusable
 * members become empty text or order 0.
 */
#include "classroom/textbook/TextbookRecords.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace tw::classroom {
namespace {

std::string TextOf(const nlohmann::json& page, const char* key) {
    const auto found = page.find(key);
    return found != page.end() && found->is_string() ? found->get<std::string>() : std::string();
}

int OrderOf(const nlohmann::json& page) {
    const auto found = page.find("order");
    if (found == page.end()) return 0;
    if (found->is_number_integer()) {
        const auto value = found->get<long long>();
        // The range test comes before the cast, so a number too large for int becomes 0 and is
        // never cut down to a wrong page.
        return value > 0 && value <= 1'000'000 ? static_cast<int>(value) : 0;
    }
    if (!found->is_string()) return 0;
    const std::string& text = found->get_ref<const std::string&>();
    int value = 0;
    // The whole string must be consumed: "12" gives 12, but "12a" and " 12" give 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0 ? value : 0;
}

}  // namespace

std::optional<MaterialDetailsJson> MaterialDetailsJson::Read(const std::string& text) {
    const nlohmann::json node = nlohmann::json::parse(text, nullptr, false);
    if (!node.is_object()) return std::nullopt;
    const auto lists = node.find("contentLists");
    if (lists == node.end() || !lists->is_array()) return std::nullopt;
    MaterialDetailsJson details;
    for (const nlohmann::json& page : *lists) {
        if (!page.is_object()) continue;
        MaterialDetailContent content;
        content.order = OrderOf(page);
        content.type = TextOf(page, "type");
        content.content = TextOf(page, "content");
        content.imageUrl = TextOf(page, "imageUrl");
        // Without a slash, npos + 1 wraps to 0 and the whole text becomes the name.
        content.imageName = content.imageUrl.substr(content.imageUrl.find_last_of('/') + 1);
        content.thumbnailUrl = TextOf(page, "thumbnailUrl");
        details.contentLists.push_back(std::move(content));
    }
    return details;
}

const MaterialDetailContent* MaterialDetailsJson::FindPage(int order) const {
    for (const MaterialDetailContent& page : contentLists) {
        if (page.order == order) return &page;
    }
    return nullptr;
}

}  // namespace tw::classroom
