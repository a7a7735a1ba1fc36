#pragma once
// The fixed key rows of the on-screen keyboard: one table per row and keyboard form, the
// function row built from its symbol names, and which tables each form uses. The built-in
// labels are those of a Norwegian Mac keyboard; the key names are the canonical names key events
// carry. Every row sums to 14.5 key units, so all rows line up at both ends.

#include "model/keymodel/KeyboardForm.h"
#include "model/renderer/KeyDef.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace fingora {

using KeyRow = QList<KeyDef>;

namespace KeyboardRowTables {

// The width every row sums to, in key units.
inline constexpr double rowUnits = 14.5;

// Symbol names of F1 to F12.
const QStringList &functionIcons();

const KeyRow &isoNumberRow();
const KeyRow &isoTopRow();
const KeyRow &isoHomeRow();
const KeyRow &isoBottomRow();
const KeyRow &isoSpaceRow();
const KeyRow &ansiNumberRow();
const KeyRow &ansiTopRow();
const KeyRow &ansiHomeRow();
const KeyRow &ansiBottomRow();
const KeyRow &jisNumberRow();
const KeyRow &jisBottomRow();
const KeyRow &jisSpaceRow();

// Escape, F1 to F12 with `icons` as their symbols and, with Touch ID, the Touch ID key; the F
// keys share the room the Touch ID key leaves.
KeyRow functionRow(bool hasTouchID, const QStringList &icons = functionIcons());

// The rows of one form, top to bottom below the function row.
struct FormRows {
    const KeyRow &number;
    const KeyRow &top;
    const KeyRow &home;
    const KeyRow &bottom;
    const KeyRow &space;
};
FormRows rows(KeyboardForm form);

// The sum of the key widths of a row, in key units.
double widthUnits(const KeyRow &row);

} // namespace KeyboardRowTables

} // namespace fingora
