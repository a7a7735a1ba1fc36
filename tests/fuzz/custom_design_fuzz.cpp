// A custom keyboard design's stored legends: each legend read and written back, then the whole
// design loaded by a settings state and taken as the editor's snapshot.

#include "FuzzApplication.h"
#include "model/editor/CustomDesignSnapshot.h"
#include "model/keymodel/KeyLegend.h"
#include "unit/app/AppStateHarness.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace fingora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication();
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (doc.isObject()) {
        const QJsonObject legends = doc.object();
        for (auto it = legends.begin(); it != legends.end(); ++it) {
            if (const auto legend = KeyLegend::fromJson(it.value()))
                (void)legend->toJson();
        }
    }
    QMap<QString, QVariant> values;
    values.insert(QStringLiteral("customKeyLegends"), bytes);
    values.insert(QStringLiteral("keyboardColorMode"), QStringLiteral("custom"));
    fingora::testing::AppStateHarness harness(values);
    auto state = harness.launched();
    (void)CustomDesignSnapshot::of(*state);
    return 0;
}
