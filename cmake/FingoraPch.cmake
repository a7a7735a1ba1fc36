# Precompiled headers: the Qt, standard and test headers most sources include are parsed once per
# family of targets that share compile flags, instead of once per source file. Only system headers
# go in, so editing a project header never invalidates a precompiled header or the compiler cache.

set(FINGORA_PCH_CORE
    <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstdlib> <functional> <limits>
    <map> <memory> <mutex> <optional> <set> <string> <utility> <variant> <vector>
    <QByteArray> <QColor> <QDateTime> <QDir> <QElapsedTimer> <QFile> <QFileInfo> <QFont>
    <QHash> <QImage> <QJsonArray> <QJsonDocument> <QJsonObject> <QJsonValue> <QLinearGradient>
    <QList> <QLoggingCategory> <QMap> <QObject> <QPainter> <QPainterPath> <QPointF> <QPointer>
    <QRadialGradient> <QRectF> <QRegion> <QRegularExpression> <QSet> <QSizeF> <QString>
    <QStringList> <QTimer> <QTransform> <QUrl> <QUuid> <QVariant> <QVariantMap>)

set(FINGORA_PCH_WIDGETS ${FINGORA_PCH_CORE}
    <QAction> <QApplication> <QFontMetricsF> <QGuiApplication> <QIcon> <QKeySequence>
    <QMouseEvent> <QPaintEvent> <QScreen> <QWidget>)

set(FINGORA_PCH_TESTS ${FINGORA_PCH_WIDGETS}
    <gmock/gmock.h> <gtest/gtest.h> <QCoreApplication> <QProcess> <QTemporaryDir>)

# fingora_pch(<target> CORE|WIDGETS|TESTS): the target builds the family's precompiled header;
# targets compiled with the same flags take it with target_precompile_headers(REUSE_FROM), and
# -Winvalid-pch says "not used" when they don't match.
function(fingora_pch target family)
    target_precompile_headers(${target} PRIVATE ${FINGORA_PCH_${family}})
endfunction()
