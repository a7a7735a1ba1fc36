#pragma once
// The texts the tour's style, practice and summary pages derive from settings and typing: the
// size as a whole percent, the names of the key looks, the placement fact, and the practice
// word's lit tiles and closing line.

#include "model/renderer/KeyboardLook.h"

#include <QList>
#include <QString>

namespace fingora::TourSummaryTexts {

// The keyboard size as the slider shows it: a stored stop reads as itself (1.15 is "115 %"),
// anything between stops is cut, not rounded (0.6999 is "69 %").
QString scalePercent(double overlayScale);
QString lookName(KeyboardLook look);
QString placement(bool makeRoomInApp);

// The practice word and its evaluation: tile i is lit while the text begins with the word's
// first i + 1 letters (letter case ignored, nothing trimmed).
inline const QString practiceWord = QStringLiteral("fjell");
QList<bool> litTiles(const QString &typed);
QString practiceClosingLine(const QString &typed);

} // namespace fingora::TourSummaryTexts
