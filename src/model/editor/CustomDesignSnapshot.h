#pragma once
// A copy of the seven custom design settings, taken before a template replaces them so that the
// editor can put them back in one step. A plain value: it keeps nothing of the settings alive.

#include "model/keymodel/KeyLegend.h"
#include "model/renderer/Color.h"

#include <QMap>
#include <QSet>
#include <QString>

namespace fingora {

class AppState;

struct CustomDesignSnapshot {
    QMap<QString, QString> fingerColors;
    QMap<QString, QString> keyColors;
    QMap<QString, KeyLegend> legends;
    Color panel;
    Color frame;
    Color border;
    bool borderEnabled = false;

    static CustomDesignSnapshot of(const AppState &state);
    // Writes all seven values back, the border colour and switch included.
    void restore(AppState &state) const;
    // The stored pictures its legends name.
    QSet<QString> imageNames() const;

    bool operator==(const CustomDesignSnapshot &) const = default;
};

// The values of every picture legend of `legends`.
QSet<QString> legendImageNames(const QMap<QString, KeyLegend> &legends);

} // namespace fingora
