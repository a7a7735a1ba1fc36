#include "model/hub/HubColors.h"

namespace fingora {

const char *gradeSymbol(PracticeLevel level)
{
    switch (level) {
    case PracticeLevel::beginner:
        return "leaf.fill";
    case PracticeLevel::intermediate:
        return "hare.fill";
    case PracticeLevel::advanced:
        return "bolt.fill";
    case PracticeLevel::master:
        return "crown.fill";
    }
    return "leaf.fill";
}

} // namespace fingora
