// Tables from string-table keys to the English display names under which the server sends
// curriculum names (stage skills, level names, chapter names), and the reverse lookup that turns
// a server name back into a key. Static, read-only; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw::ui {

class OWJLocaleUtil {
public:
    using Table = std::vector<std::pair<std::string, std::string>>;  // key -> display name, ordered

    static const Table& stageLocalDic();
    static const Table& levelNameLocalDic();
    static const Table& chapterNameDic();

    // The first key, in table order, whose display name equals `value`; none when none does.
    static std::optional<std::string> getLanKey(std::string_view value, const Table& table);
};

}  // namespace tw::ui
