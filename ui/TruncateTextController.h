// Cuts labels longer than a number of characters and ends them with a tail ("..."), for lists
// whose labels come from players. A scene component; its labels are on the same screen. Main
// thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class GameObject;
class Text;
}  // namespace tw::engine

namespace tw::ui {

class TruncateTextController : public engine::Component {
public:
    struct TruncateSet {
        TruncateSet() = default;
        TruncateSet(engine::Ref<engine::Text> targeText, int maxCharNum, std::string tailString)
            : targetText(targeText), maxCharNum(maxCharNum), tailString(std::move(tailString)) {}

        engine::Ref<engine::Text> targetText;
        int maxCharNum = 35;  // characters (code points)
        std::string tailString = "...";
    };

    // Every active truncator on rootParent or below it cuts its labels.
    static void TruncateText(engine::GameObject& rootParent);
    void CheckAndReplaceTailString();
    // The first set of this truncator on the label, or none.
    TruncateSet* GetTruncateSetByText(const engine::Text* text);

    std::vector<TruncateSet> truncateSets;
};

}  // namespace tw::ui
