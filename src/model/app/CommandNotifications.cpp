#include "model/app/CommandNotifications.h"

#include <limits>

namespace fingora {

int CommandNotifications::snoozeMinutes(const Notification &notification)
{
    constexpr int fallback = 30;
    const QVariant value = notification.userInfo.value(minutesKey);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: {
        bool ok = false;
        const qlonglong minutes = value.toLongLong(&ok);
        if (!ok || minutes < std::numeric_limits<int>::min()
            || minutes > std::numeric_limits<int>::max())
            return fallback;
        return int(minutes);
    }
    default:
        return fallback;
    }
}

HubExercise CommandNotifications::requestedExercise(const Notification &notification)
{
    const QVariant value = notification.userInfo.value(exerciseKey);
    if (value.typeId() != QMetaType::QString)
        return HubExercise::chooser;
    const QString name = value.toString();
    if (name == QLatin1String("ladder"))
        return HubExercise::ladder;
    if (name == QLatin1String("arcade"))
        return HubExercise::arcade;
    if (name == QLatin1String("sushi"))
        return HubExercise::sushi;
    return HubExercise::chooser;
}

QString CommandNotifications::toolId(const Notification &notification)
{
    const QVariant value = notification.userInfo.value(toolKey);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace fingora
