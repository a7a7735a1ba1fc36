#pragma once
// The insights screen's map of character keys coloured by weakness: the rows of the user's
// keyboard form, the legend each cap shows in the current script, the practice record's name of
// what that cap types, and the fill its weakness earns.

#include "model/keymodel/InputScript.h"
#include "model/keymodel/KeyboardForm.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

namespace fingora {

class PracticeStats;

namespace WeaknessMap {

// The four rows of position names (the built-in Norwegian layout's keys) for the form.
QList<QStringList> rows(KeyboardForm form);

// The legend on the cap at `position`: the native script's legend, else the current input
// source's, else the position's own name.
QString label(const QString &position, std::optional<InputScript> script,
    const QHash<QString, QString> &keyLabels);
// The name the practice record counts the cap's key under. Drills of the native scripts name
// keys by position; Latin typing counts the character typed, which is what the cap shows.
QString recordName(const QString &position, std::optional<InputScript> script,
    const QHash<QString, QString> &keyLabels);

// (1 − accuracy) + a speed penalty from the mean time between keys: 0 up to 150 ms, rising to
// 0.5 at 500 ms and beyond.
double weakness(double accuracy, std::optional<double> meanMs);

enum class Shade { noData, good, middling, weak };
struct Fill {
    Shade shade = Shade::noData;
    double opacity = 0.2;
    bool operator==(const Fill &) const = default;
};
// The fill of a key with `attempts` and weakness `w`.
Fill fill(int attempts, double w);
Fill fill(const PracticeStats &stats, const QString &recordName);

} // namespace WeaknessMap

} // namespace fingora
