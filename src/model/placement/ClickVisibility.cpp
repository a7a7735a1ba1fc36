#include "model/placement/ClickVisibility.h"

#include "model/placement/ScreenGeometry.h"
#include "platform/ports/AccessibilityElements.h"

namespace fingora::ClickVisibility {

Target target(const MouseClickSnapshot &click, AccessibilityElements &ax, std::int64_t ownPid,
    const std::function<double()> &uptime)
{
    if (click.targetPID && *click.targetPID == ownPid)
        return Target::overlay;
    const double start = uptime();
    const auto over = [&] { return uptime() >= start + budget; };

    if (auto element = ax.elementAtPoint(click.locationAX, hitTestTimeout)) {
        for (int examined = 0; examined < maxExamined; ++examined) {
            if (over())
                return Target::outside;
            const std::int64_t pid = ax.processId(*element, elementTimeout).value_or(0);
            if (pid == ownPid)
                return Target::overlay;
            if (isEditable(ax, *element))
                return Target::editable;
            auto parent = ax.parent(*element, elementTimeout);
            if (!parent)
                return Target::outside;
            element = std::move(parent);
        }
        return Target::outside;
    }

    if (over())
        return Target::unavailable;
    const auto focused = ax.focusedElement(std::nullopt, hitTestTimeout);
    if (!focused)
        return Target::unavailable;
    const auto pid = ax.processId(*focused, elementTimeout);
    if (pid.value_or(0) == ownPid)
        return Target::unavailable;
    const bool sameProcess = !click.targetPID || (pid && *pid == *click.targetPID);
    if (sameProcess) {
        const auto f = frame(ax, *focused);
        if (f && f->width() > 0 && f->height() > 0 && Rects::containsPoint(*f, click.locationAX))
            return isEditable(ax, *focused) ? Target::editable : Target::outside;
    }
    return Target::outside;
}

bool isEditable(AccessibilityElements &ax, const AccessibilityElement &element)
{
    const QString role = ax.role(element, elementTimeout);
    if (role == QLatin1String("AXTextField") || role == QLatin1String("AXTextArea")
        || role == QLatin1String("AXComboBox") || role == QLatin1String("AXSearchField"))
        return true;
    if (const auto editable = ax.editable(element, elementTimeout))
        return *editable;
    if (ax.selectedTextRange(element, elementTimeout))
        return ax.valueSettable(element, elementTimeout);
    return false;
}

std::optional<QRectF> frame(AccessibilityElements &ax, const AccessibilityElement &element)
{
    return ax.frame(element, elementTimeout);
}

} // namespace fingora::ClickVisibility
