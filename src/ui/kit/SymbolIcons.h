#pragma once
// Symbol images by the names the views use ("magnifyingglass", "speaker.wave.3.fill", ...),
// drawn from the desktop's installed icon themes (Breeze, then Adwaita; see resources/README.md
// for the packages and their licence), or from our own outlines (SymbolShapes) for the names the
// themes lack. Every symbol is a one-colour outline, rasterised once per name, pixel size and
// colour and then kept. A name without a picture draws nothing.

#include "model/renderer/Color.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace fingora::SymbolIcons {

// The icon files that can stand for the symbol, best first; empty for an unknown name.
QStringList candidates(const QString &symbolName);
// The first candidate found under the icon folders, or empty.
QString resolvedPath(const QString &symbolName);
bool has(const QString &symbolName);
// The symbol tinted in `color`, `pixelSize` pixels square (transparent elsewhere); null when
// the symbol has no picture.
QImage image(const QString &symbolName, int pixelSize, const Color &color);
// Draws the symbol centred in `box`, as large as the box's shorter side, in `color`.
void paint(QPainter &painter, const QString &symbolName, const QRectF &box, const Color &color);
// Folders searched for the icon themes: $XDG_DATA_DIRS/icons, else /usr/local/share/icons and
// /usr/share/icons. Tests may set their own.
QStringList iconRoots();
void setIconRootsForTesting(const QStringList &roots);

} // namespace fingora::SymbolIcons
