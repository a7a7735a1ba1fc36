#pragma once
// What every gallery does per picture: let the event loop settle, grab, write, name the file.

#include <QApplication>
#include <QImage>
#include <QString>
#include <QTextStream>
#include <QWidget>

namespace fingora::gallery {

// Layouts, deferred repaints and one-turn-later wiring need a few turns before a grab shows them.
inline void settle()
{
    for (int i = 0; i < 6; ++i)
        QApplication::processEvents();
}

// Writes the widget's picture and prints the path, so a run lists what it made.
inline bool save(QWidget &widget, const QString &path)
{
    settle();
    const QImage image = widget.grab().toImage();
    if (!image.save(path)) {
        QTextStream(stderr) << "cannot write " << path << "\n";
        return false;
    }
    QTextStream(stdout) << path << "\n";
    return true;
}

} // namespace fingora::gallery
