#include "model/tour/TourSummaryTexts.h"

#include "model/settings/SettingsFormats.h"

namespace fingora::TourSummaryTexts {

QString scalePercent(double overlayScale)
{
    return QString::number(SettingsFormats::wholePercentOf(overlayScale)) + QStringLiteral(" %");
}

QString lookName(KeyboardLook look)
{
    switch (look) {
    case KeyboardLook::flat:
        return QStringLiteral("Flatt");
    case KeyboardLook::raised3D:
        return QStringLiteral("3D");
    case KeyboardLook::raised3DTall:
        return QStringLiteral("3D Høy");
    case KeyboardLook::glass:
        return QStringLiteral("Glass");
    }
    return QStringLiteral("3D");
}

QString placement(bool makeRoomInApp)
{
    return makeRoomInApp ? QStringLiteral("Egen plass") : QStringLiteral("Over vinduet");
}

QList<bool> litTiles(const QString &typed)
{
    const QString t = typed.toLower();
    QList<bool> lit;
    for (int i = 0; i < practiceWord.size(); ++i)
        lit.append(t.size() > i && t.left(i + 1) == practiceWord.left(i + 1));
    return lit;
}

QString practiceClosingLine(const QString &typed)
{
    return typed.toLower() == practiceWord
        ? QStringLiteral("Der satt den! Du kan fortsette å skrive eller gå videre.")
        : QStringLiteral("Ta det rolig. Du trenger ikke skrive fort for å komme videre.");
}

} // namespace fingora::TourSummaryTexts
