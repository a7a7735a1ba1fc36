#include "model/renderer/KeyFeedbackBadge.h"

#include "model/renderer/FingerColors.h"
#include "model/renderer/SystemColors.h"

namespace fingora {

Color KeyFeedbackBadge::fingerColor(std::optional<Finger> f) const
{
    if (!f)
        return withOpacity(SystemColors::gray, 0.3);
    if (!useColors)
        return Color::gray(1.0, 0.7);
    return FingerColors::palette()[*f];
}

Color KeyFeedbackBadge::fingerTextColor() const
{
    if (fingerShown())
        return useColors ? FingerColors::palette()[*finger] : Color::gray(1.0);
    return Color::gray(1.0, 0.4);
}

Color KeyFeedbackBadge::tileFill() const
{
    if (fingerShown())
        return withOpacity(fingerColor(finger), useColors ? 0.3 : 0.2);
    return Color::gray(1.0, 0.1);
}

QString KeyFeedbackBadge::tileText() const
{
    if (showFeedback && event)
        return event->displayName();
    return QStringLiteral("?");
}

Color KeyFeedbackBadge::tileTextColor() const
{
    return showFeedback && event ? Color::gray(1.0) : Color::gray(1.0, 0.3);
}

QString KeyFeedbackBadge::fingerName() const
{
    if (fingerShown())
        return Fingers::displayName(*finger);
    return QStringLiteral("—");
}

} // namespace fingora
