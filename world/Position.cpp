/*
 * Writes a position as text for logs and path listings.
 */
#include "world/Position.h"

namespace tw::world {

std::string Position::ToString() const {
    return "{" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + "}";
}

}  // namespace tw::world
