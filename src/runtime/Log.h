#pragma once
// Console lines (stderr, as the program's own messages are written) and the log categories.

#include <QLoggingCategory>
#include <QString>

namespace fingora {

void consoleLine(const QString &line);

} // namespace fingora

Q_DECLARE_LOGGING_CATEGORY(lcApp)
Q_DECLARE_LOGGING_CATEGORY(lcStore)
