#include "model/renderer/KeyHighlightMode.h"

#include "model/keymodel/L10n.h"

namespace fingora::KeyHighlightModes {

QString tipKey(KeyHighlightMode m)
{
    switch (m) {
    case KeyHighlightMode::off:
        return QStringLiteral("highlight.tip.off");
    case KeyHighlightMode::glow:
        return QStringLiteral("highlight.tip.glow");
    case KeyHighlightMode::finger:
        return QStringLiteral("highlight.tip.finger");
    case KeyHighlightMode::custom:
        return QStringLiteral("highlight.tip.custom");
    }
    return {};
}

QString tip(KeyHighlightMode m)
{
    return L10n::shared().string(tipKey(m));
}

} // namespace fingora::KeyHighlightModes
