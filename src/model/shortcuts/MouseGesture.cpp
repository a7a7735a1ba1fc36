#include "model/shortcuts/MouseGesture.h"

#include "model/shortcuts/ToolFocusHotkey.h"

namespace fingora {

namespace {

QString gestureButtonName(GestureButton b)
{
    switch (b) {
    case GestureButton::left:
        return QStringLiteral("left");
    case GestureButton::right:
        return QStringLiteral("right");
    case GestureButton::scroll:
        return QStringLiteral("scroll");
    }
    return {};
}

QString gestureMotionName(GestureMotion m)
{
    switch (m) {
    case GestureMotion::click:
        return QStringLiteral("click");
    case GestureMotion::drag:
        return QStringLiteral("drag");
    case GestureMotion::scroll:
        return QStringLiteral("scroll");
    }
    return {};
}

} // namespace

QString MouseGestureContexts::caseName(MouseGestureContext context)
{
    return rawValue(context).toLower();
}

QString MouseGestureContexts::rawValue(MouseGestureContext context)
{
    switch (context) {
    case MouseGestureContext::object:
        return QStringLiteral("Object");
    case MouseGestureContext::scale:
        return QStringLiteral("Scale");
    case MouseGestureContext::drag:
        return QStringLiteral("Drag");
    case MouseGestureContext::view:
        return QStringLiteral("View");
    case MouseGestureContext::canvas:
        return QStringLiteral("Canvas");
    case MouseGestureContext::brush:
        return QStringLiteral("Brush");
    case MouseGestureContext::tool:
        return QStringLiteral("Tool");
    }
    return {};
}

std::optional<MouseGestureContext> MouseGestureContexts::fromRawValue(const QString &raw)
{
    for (const MouseGestureContext c : allCases) {
        if (rawValue(c) == raw)
            return c;
    }
    return std::nullopt;
}

QString MouseGesture::id() const
{
    return MouseGestureContexts::caseName(context) + u'|' + gestureButtonName(button) + u'|'
        + gestureMotionName(motion) + u'|' + label;
}

QString ToolFocusHotkey::id() const
{
    return MouseGestureContexts::caseName(context) + u'|' + combo + u'|' + label;
}

} // namespace fingora
