/*
 * Stores the picture names of the two function blocks; each call replaces all four, and nothing is
 * redrawn here, so pictures already shown stay as they are.
 */
#include "editor/CommandUIManagerBase.h"

namespace tw::editor {

void CommandUIManagerBase::SetFunctionBlockSprites(std::string functionOne, std::string functionOneDim,
                                                   std::string functionTwo, std::string functionTwoDim) {
    functionOneBlockSprite = std::move(functionOne);
    functionOneBlockDimSprite = std::move(functionOneDim);
    functionTwoBlockSprite = std::move(functionTwo);
    functionTwoBlockDimSprite = std::move(functionTwoDim);
}

}  // namespace tw::editor
