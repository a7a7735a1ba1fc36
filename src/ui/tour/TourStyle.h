#pragma once
// The tour's warm, paper-like palette and the few drawing helpers its components share. The tour
// draws in this light scheme whatever the desktop's appearance.

#include "model/renderer/Color.h"
#include "model/renderer/TextStyle.h"

#include <QFont>
#include <QRectF>
#include <QString>

class QLabel;
class QLineEdit;
class QPainter;
class QWidget;

namespace fingora::TourStyle {

inline constexpr Color paper {0.965, 0.945, 0.91};
inline constexpr Color ink {0.17, 0.16, 0.14};
inline constexpr Color muted {0.54, 0.47, 0.37};
inline constexpr Color line {0.85, 0.80, 0.72};
inline constexpr Color accent {0.84, 0.28, 0.14};
inline constexpr Color wash {0.91, 0.87, 0.79};

// The light scheme's named colours the pages use.
inline constexpr Color green {0.2, 0.78, 0.35};
inline constexpr Color blue {0.0, 0.48, 1.0};
inline constexpr Color purple {0.69, 0.32, 0.87};
inline constexpr Color red {1.0, 0.23, 0.19};
inline constexpr Color orange {1.0, 0.58, 0.0};
inline constexpr Color yellow {1.0, 0.8, 0.0};
inline constexpr Color pink {1.0, 0.18, 0.33};
inline constexpr Color gray {0.56, 0.56, 0.58};
inline constexpr Color white {1, 1, 1};

QFont font(double size, FontWeight weight = FontWeight::regular);
// A rounded rectangle filled and optionally stroked inside its frame (the stroke centred on the
// edge, as the tour's borders are).
void roundedRect(QPainter &p, const QRectF &r, double radius, const Color &fill,
    const Color &stroke = Color(), double strokeWidth = 0);
// Text laid out in `r` with Qt alignment flags; wraps when `flags` says so.
void text(QPainter &p, const QRectF &r, const QString &s, const QFont &f, const Color &c,
    int flags);
// A system symbol, or the tour's own drawing for the few the icon themes lack.
void symbol(QPainter &p, const QString &name, const QRectF &box, const Color &c);
// The desktop's settings switch as the tour and the primer sketch it: a capsule that turns from
// `off` to `on` as `amount` goes from 0 to 1, with a white knob sliding across it.
void settingsSwitch(QPainter &p, const QRectF &capsule, double amount, const Color &off,
    const Color &on);
// A text label in the tour's type; `wrap` lets it take as many lines as it needs.
QLabel *label(const QString &text, double size, FontWeight weight, const Color &color,
    bool wrap, QWidget *parent = nullptr);
// The tour's caption: 13-point muted text that wraps and is never cut.
QLabel *caption(const QString &text, QWidget *parent = nullptr);
// The same look given to a label of another kind; returns it.
QLabel *caption(QLabel *label);
// A text field without a bezel, in the tour's ink with a muted placeholder; `bordered` gives it
// a white rounded box instead.
QLineEdit *field(const QString &placeholder, double size, bool bordered, QWidget *parent = nullptr);

} // namespace fingora::TourStyle
