/*
 * Gives each panel a fixed name, returned as a view of a string literal that needs no owner.
 */
#include "commands/CommandManagerDetails.h"

namespace tw::commands {

std::string_view CommandManagerDetails::PanelTypeName(PanelType panel) {
    switch (panel) {
        case PanelType::MainPanel:
            return "MainPanel";
        case PanelType::FunctionOne:
            return "FunctionOne";
        case PanelType::FunctionTwo:
            return "FunctionTwo";
    }
    // Reached only by a value cast from outside the enumeration, such as 3.
    return "UnknownPanel";
}

}  // namespace tw::commands
