#pragma once
// Makes a top-level widget one of our floating panels: frameless, above other windows, never
// taking the keyboard focus or activating the application, translucent, and, where a window
// manager would put a frame round it (the frame swallows clicks), outside the manager's care.

#include <QString>

class QWidget;

namespace fingora::FloatingPanel {

void configure(QWidget &window, bool bypassWindowManager, const QString &title);

} // namespace fingora::FloatingPanel
