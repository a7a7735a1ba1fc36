#pragma once
// Counts, best speeds and scores that model classes keep in the store under keys of their own.
// The program only ever writes them counting up from 0; one stored below zero (edited in by
// hand, or damaged) reads as 0, and one beyond `most` as `most`, so counting on from it, or
// showing it as an int, stays true.

#include <QtGlobal>

class QString;

namespace fingora {

class SettingsStore;

namespace StoredCount {

// Far beyond any real count, and with room to count on in an int.
inline constexpr qint64 most = 1'000'000'000;

qint64 held(qint64 stored);
// The integer stored under `key`, held; 0 when there is none.
qint64 read(const SettingsStore &store, const QString &key);

} // namespace StoredCount

} // namespace fingora
