#include "model/app/StoredCount.h"

#include "platform/ports/SettingsStore.h"

#include <algorithm>

namespace fingora::StoredCount {

qint64 held(qint64 stored)
{
    return std::clamp<qint64>(stored, 0, most);
}

qint64 read(const SettingsStore &store, const QString &key)
{
    return held(store.integerValue(key).value_or(0));
}

} // namespace fingora::StoredCount
