#include "ui/StringTableReader.h"

#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>

namespace tw::ui {

StringTableFile StringTableReader::Read(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        StringTableFile result;
        result.status = StringTableFile::Status::Missing;
        result.detail = "no file at " + file.string();
        return result;
    }
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    if (!stream.good() && !stream.eof()) {
        StringTableFile result;
        result.status = StringTableFile::Status::Missing;
        result.detail = "cannot read " + file.string();
        return result;
    }
    return Parse(std::move(text).str());
}

StringTableFile StringTableReader::Parse(std::string content) {
    StringTableFile result;
    result.content = std::move(content);
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(result.content.data(), result.content.size(),
                                                               pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        result.status = StringTableFile::Status::Unreadable;
        result.detail = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return result;
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "Data") {
        result.status = StringTableFile::Status::Unreadable;
        result.detail = "root element is '" + std::string(root.name()) + "', expected 'Data'";
        return result;
    }
    // Every "D" below the root, in document order, however deeply nested.
    for (const pugi::xpath_node& entry : root.select_nodes(".//D")) {
        const pugi::xml_node node = entry.node();
        std::string key = node.attribute("Key").value();
        if (!result.table.emplace(key, node.attribute("String").value()).second) {
            result.duplicateKeys.push_back(std::move(key));
        }
    }
    result.status = StringTableFile::Status::Loaded;
    return result;
}

}  // namespace tw::ui
