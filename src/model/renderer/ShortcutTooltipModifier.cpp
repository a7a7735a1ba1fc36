#include "model/renderer/ShortcutTooltipModifier.h"

namespace fingora {

ShortcutTooltipModifier::ShortcutTooltipModifier(Scheduler &scheduler, std::optional<QString> text)
    : m_text(std::move(text))
    , m_showWork(scheduler, [this] { visible = true; })
{ }

void ShortcutTooltipModifier::hoverChanged(bool inside)
{
    m_showWork.cancel();
    if (inside && m_text) {
        m_showWork.schedule(showDelay);
        return;
    }
    visible = false;
}

} // namespace fingora
