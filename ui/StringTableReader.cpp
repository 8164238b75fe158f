#include "ui/StringTableReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <pugixml.hpp>
#include <stdexcept>
#include <system_error>

namespace tw::ui {

namespace {

// The next node after `node` in document order below `root`, or none past the last.
pugi::xml_node NextBelow(pugi::xml_node node, const pugi::xml_node& root) {
    if (pugi::xml_node child = node.first_child()) return child;
    for (; node != root; node = node.parent()) {
        if (pugi::xml_node sibling = node.next_sibling()) return sibling;
    }
    return {};
}

}  // namespace

StringTable::const_iterator StringTable::find(std::string_view key) const {
    const auto entry =
        std::lower_bound(entries.begin(), entries.end(), key,
                         [](const Entry& item, std::string_view wanted) { return item.first < wanted; });
    return entry != entries.end() && entry->first == key ? entry : entries.end();
}

std::string_view StringTable::at(std::string_view key) const {
    const auto entry = find(key);
    if (entry == end()) throw std::out_of_range("no string table entry " + std::string(key));
    return entry->second;
}

StringTableFile StringTableReader::Read(const std::filesystem::path& file) { return Read(file, nullptr); }

StringTableFile StringTableReader::Read(const std::filesystem::path& file, StringTableFile* kept) {
    const auto keep = [kept](const StringTableFile& reading) {
        if (kept) *kept = reading;
    };
    const auto missing = [&](std::string detail) {
        StringTableFile result;
        result.status = StringTableFile::Status::Missing;
        result.detail = std::move(detail);
        if (kept && kept->status != StringTableFile::Status::Missing) keep(result);
        return result;
    };
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return missing("no file at " + file.string());
    // Read whole at its size into a buffer left unfilled (the read fills it), compared with the kept
    // text before any string is made of it.
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    std::size_t size = 0;
    std::unique_ptr<char[]> bytes;
    if (stream) {
        size = static_cast<std::size_t>(stream.tellg());
        bytes.reset(new char[size == 0 ? 1 : size]);
        stream.seekg(0);
        stream.read(bytes.get(), static_cast<std::streamsize>(size));
    }
    if (!stream) return missing("cannot read " + file.string());
    const std::string_view read(bytes.get(), size);
    if (kept && kept->status != StringTableFile::Status::Missing && kept->Content() == read) {
        // The text just read is the kept one: its reading is handed on, the text shared.
        return *kept;
    }
    StringTableFile parsed = Parse(std::string(read));
    keep(parsed);
    return parsed;
}

const std::string& StringTableFile::Content() const {
    static const std::string kNone;
    return content ? *content : kNone;
}

StringTableFile StringTableReader::Parse(std::string content) {
    StringTableFile result;
    // Parsed in place over the table's own copy, which the entries then point into.
    auto text = std::make_shared<std::string>(content);
    result.content = std::make_shared<const std::string>(std::move(content));
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer_inplace(text->data(), text->size(), pugi::parse_default, pugi::encoding_utf8);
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
    struct Found {
        StringTable::Entry entry;
        std::size_t order;
    };
    std::vector<Found> found;
    for (pugi::xml_node node = root.first_child(); node; node = NextBelow(node, root)) {
        if (node.type() != pugi::node_element || std::strcmp(node.name(), "D") != 0) continue;
        found.push_back({{node.attribute("Key").value(), node.attribute("String").value()}, found.size()});
    }
    // By key, the first in the document first, so the later ones of a key are the dropped ones.
    // The keys' first bytes, read as one big-endian number, order most pairs without a string compare.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> order(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        std::uint64_t prefix = 0;
        const std::string_view key = found[i].entry.first;
        for (std::size_t b = 0; b < 8; ++b) {
            prefix = prefix << 8 | (b < key.size() ? static_cast<unsigned char>(key[b]) : 0u);
        }
        order[i] = {prefix, static_cast<std::uint32_t>(i)};
    }
    std::stable_sort(order.begin(), order.end(), [&found](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return found[a.second].entry.first < found[b.second].entry.first;
    });
    std::vector<Found> sorted;
    sorted.reserve(found.size());
    for (const auto& [prefix, index] : order) sorted.push_back(found[index]);
    found.swap(sorted);
    std::vector<const Found*> dropped;
    result.table.entries.reserve(found.size());
    for (const Found& item : found) {
        if (!result.table.entries.empty() && result.table.entries.back().first == item.entry.first) {
            dropped.push_back(&item);
        } else {
            result.table.entries.push_back(item.entry);
        }
    }
    std::sort(dropped.begin(), dropped.end(),
              [](const Found* a, const Found* b) { return a->order < b->order; });
    for (const Found* item : dropped) result.duplicateKeys.emplace_back(item->entry.first);
    result.table.text = std::move(text);
    result.status = StringTableFile::Status::Loaded;
    return result;
}

}  // namespace tw::ui
