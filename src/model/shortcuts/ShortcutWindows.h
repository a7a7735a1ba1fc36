#pragma once
// What the shortcut overlays ask of the program's windows and of the desktop: the shortcut
// pocket shown (built on first need, placed, ordered front, following the front window) and put
// away, the hidden-shortcut hint shown and hidden, an application's icon, and a tool's key
// pressed in an application. The program's shortcuts host implements it. Main thread.

#include "platform/ports/RunningApplication.h"

#include <QImage>
#include <QString>

namespace fingora {

class ShortcutWindows {
public:
    virtual ~ShortcutWindows() = default;

    // False when the pocket has no panel.
    virtual bool showPocket() = 0;
    virtual void hidePocket() = 0;
    virtual void showHint() = 0;
    virtual void hideHint() = 0;
    // A null image when the application has none.
    virtual QImage iconOf(const RunningApplication &app) const = 0;
    // Brings the application to the front and presses the key (a canonical key name) without
    // modifiers in it.
    virtual void pressToolKey(const RunningApplication &app, const QString &keyName) = 0;
};

} // namespace fingora
