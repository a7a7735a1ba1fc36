#pragma once
// The answer of a "Check for Updates" the user asked for, in a small window of the program,
// where the desktop has no notification service to show it. One window at a time: a later
// answer replaces the text of one still open. It stays in front of the program's panels until
// its button or Escape closes it.

#include <QString>

class QWidget;

namespace fingora {

class PanelWindowSystem;

namespace UpdateAnswerWindow {

// Shows `answer`; `windows` (may be null) keeps it above the panels.
void present(const QString &answer, PanelWindowSystem *windows);
// The open window, or null.
QWidget *openWindow();

} // namespace UpdateAnswerWindow

} // namespace fingora
