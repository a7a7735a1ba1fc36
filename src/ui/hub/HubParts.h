#pragma once
// Pieces several practice screens share: labels and symbols in the practice palette's roles,
// the back button, capsule pills and buttons, and the header's Escape hint.

#include "model/counter/CounterPalette.h"
#include "model/renderer/TextStyle.h"
#include "ui/hub/HubBox.h"
#include "ui/hub/HubLabel.h"
#include "ui/hub/HubSymbol.h"

#include <functional>

namespace fingora {

class AppState;

namespace HubParts {

// A palette role, read afresh from the state's current look.
using Role = Color CounterPalette::*;
std::function<Color()> role(const AppState &state, Role r, double opacity = 1);
inline std::function<Color()> fixed(Color c)
{
    return [c] { return c; };
}

HubLabel *label(const QString &text, double size, FontWeight weight, std::function<Color()> color,
    QWidget *parent = nullptr);
HubLabel *text(const QString &key, double size, FontWeight weight, std::function<Color()> color,
    QWidget *parent = nullptr);
HubSymbol *symbol(
    const QString &name, double size, std::function<Color()> color, QWidget *parent = nullptr);

// "‹ Back" in the system font at 12 points, textSecondary; the whole label takes the click.
HubBox *backButton(const AppState &state, std::function<void()> action, QWidget *parent = nullptr);
// A capsule of a symbol and a text in one tint on the tint at `fillOpacity`.
HubBox *tintPill(const QString &icon, std::function<QString()> text, Color tint, double spacing,
    double iconSize, FontWeight iconWeight, double textSize, FontWeight textWeight, double padH,
    double padV, double fillOpacity, QWidget *parent = nullptr);
// A screen's header row: the back button, the title centred between two stretches; the caller
// adds what goes at the trailing end.
HubBox *screenHeader(const AppState &state, const QString &titleKey, std::function<void()> onClose);
// The ink of a choice: accentText while chosen, else textSecondary.
std::function<Color()> choiceInk(const AppState &state, std::function<bool()> chosen);
// A capsule of choices lit (accent) while chosen, else on the inactive surface; the whole
// capsule takes the click.
HubBox *choicePill(const AppState &state, std::function<bool()> chosen,
    const QList<QWidget *> &content, double padH, double padV, std::function<void()> action);
// A capsule track `height` points high across the widget's width, with the `fraction` from its
// leading edge filled (never narrower than `minFill`).
QWidget *capsuleBar(double height, std::function<Color()> track, std::function<Color()> fill,
    std::function<double()> fraction, double minFill, QWidget *parent = nullptr);
// A live figure of a drill screen: a symbol and a text on its tint at 0.14.
HubBox *metricPill(const QString &icon, std::function<QString()> text, Color tint);
// A speed in the chosen unit with its label ("54 WPM").
QString speedText(const AppState &state, int cpm);
// A capsule button lettered accentText on accent.
HubBox *accentButton(const AppState &state, const QString &title, double size, FontWeight weight,
    double padH, double padV, std::function<void()> action, QWidget *parent = nullptr);

} // namespace HubParts

} // namespace fingora
