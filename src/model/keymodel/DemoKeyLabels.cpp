#include "model/keymodel/DemoKeyLabels.h"

#include "model/keymodel/LayoutHotkeys.h"

#include <utility>

namespace fingora {

std::optional<DemoKeyLabels::Labels> &DemoKeyLabels::storage()
{
    static std::optional<Labels> labels;
    return labels;
}

const DemoKeyLabels::Labels &DemoKeyLabels::current(const KeyboardLayoutSource &source)
{
    std::optional<Labels> &labels = storage();
    if (!labels)
        labels = LayoutHotkeys::currentKeyLabels(source);
    return *labels;
}

void DemoKeyLabels::setCurrent(Labels labels)
{
    storage() = std::move(labels);
}

void DemoKeyLabels::reset()
{
    storage().reset();
}

} // namespace fingora
