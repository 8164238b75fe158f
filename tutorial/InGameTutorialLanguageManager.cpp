/*
 * Maps nine label slots, 0 to 8, to word keys: TURN_RIGHT fills three, FORWARD and TURN_LEFT two
 * each.
 */
#include "tutorial/InGameTutorialLanguageManager.h"

namespace tw::tutorial {

LabelArrayLanguageManager::Positions InGameTutorialLanguageManager::KeyedPositions() const {
    return {{0, "NORTH"},   {1, "SOUTH"},     {2, "FORWARD"},   {3, "TURN_RIGHT"}, {4, "TURN_RIGHT"},
            {5, "FORWARD"}, {6, "TURN_LEFT"}, {7, "TURN_LEFT"}, {8, "TURN_RIGHT"}};
}

}  // namespace tw::tutorial
