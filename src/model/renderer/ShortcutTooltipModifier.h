#pragma once
// The hover behaviour of a key that has a help text: a bubble appears once the pointer has
// rested on the key for a moment, and goes at once when the pointer leaves. Quick passes over
// several keys never show one. The host widget reports hover changes; the painter draws the
// bubble while `isShown()`.

#include "runtime/Published.h"
#include "runtime/Scheduler.h"

#include <QString>

#include <optional>

namespace fingora {

class ShortcutTooltipModifier {
public:
    static constexpr double showDelay = 0.28;
    // The bubble sits this far above the top of the key, in unscaled points.
    static constexpr double bubbleOffsetY = -34;

    ShortcutTooltipModifier(Scheduler &scheduler, std::optional<QString> text = std::nullopt);
    ShortcutTooltipModifier(const ShortcutTooltipModifier &) = delete;
    ShortcutTooltipModifier &operator=(const ShortcutTooltipModifier &) = delete;

    // The key was rebuilt with another help text; the hover state carries over.
    void setText(std::optional<QString> text) { m_text = std::move(text); }
    const std::optional<QString> &text() const { return m_text; }

    // Every hover change of the key.
    void hoverChanged(bool inside);

    Published<bool> visible {false};
    bool hasPendingShow() const { return m_showWork.isPending(); }
    bool isShown() const { return visible() && m_text.has_value(); }

private:
    std::optional<QString> m_text;
    WorkItem m_showWork;
};

} // namespace fingora
