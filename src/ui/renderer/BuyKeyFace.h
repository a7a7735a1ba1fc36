#pragma once
// The label of a keycap button: the orange face with its rim over a darker wall, drawn for the
// button's interaction. Generic over the outline (capsule or rounded rectangle).

#include "model/renderer/BuyKeyPalette.h"
#include "model/renderer/KeyShape.h"

#include <QMarginsF>
#include <QPainter>
#include <QSizeF>
#include <QString>

#include <optional>

namespace fingora {

struct BuyKeyFace {
    QString text;
    std::optional<QString> icon;
    // A capsule when the radius is half the height or more.
    RoundedKeyShape shape{1000, true};
    double scale = 1;
    double fontSize = 15;
    double horizontalPadding = 18;
    double verticalPadding = 9;
    bool fillsWidth = false;

    // The face's own size (content plus margins); with `fillsWidth` the host widens it.
    QSizeF sizeHint() const;
    void paint(QPainter &p, const QRectF &frame, const BuyKeyInteraction &interaction) const;
    // The same for a look part of the way between two interactions (while it animates).
    void paint(QPainter &p, const QRectF &frame, const BuyKeyPalette::Look &look) const;
    // How far the keycap's ink reaches outside its frame in any interaction: the lifted face,
    // the wall and its shadow.
    QMarginsF overhang() const;
};

} // namespace fingora
