#include "ui/kit/FloatingPanel.h"

#include <QWidget>

namespace fingora::FloatingPanel {

void configure(QWidget &window, bool bypassWindowManager, const QString &title)
{
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
        | Qt::WindowDoesNotAcceptFocus;
    if (bypassWindowManager)
        flags |= Qt::X11BypassWindowManagerHint;
    window.setWindowFlags(flags);
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setAttribute(Qt::WA_X11DoNotAcceptFocus);
    window.setWindowTitle(title);
    window.setFocusPolicy(Qt::NoFocus);
}

} // namespace fingora::FloatingPanel
