#include "model/keymodel/KeyEvent.h"
#include "model/keymodel/NativeKeyLabels.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace fingora;

// Every legend table names keys by their position on the built-in layout, so a native-script
// drill can be checked against the physical key whatever layout is active.
TEST(LegendPositions, TablesAreKeyedByPositionNamesWithDistinctLabels)
{
    QSet<QString> positions;
    for (const auto &[code, name] : KeyEvent::physicalKeysInRowOrder())
        positions.insert(name);

    const struct {
        const char *name;
        const NativeKeyLabels::Table *table;
        qsizetype size;
    } cases[] = {
        {"hangul2Set", &NativeKeyLabels::hangul2Set(), 26},
        {"hangulShift", &NativeKeyLabels::hangulShift(), 7},
        {"jisKana", &NativeKeyLabels::jisKana(), 48},
        {"zhuyin", &NativeKeyLabels::zhuyin(), 41},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.table->size(), c.size);
        QSet<QString> labels;
        for (auto it = c.table->cbegin(); it != c.table->cend(); ++it) {
            EXPECT_TRUE(positions.contains(it.key())) << it.key().toStdString();
            EXPECT_EQ(it.value().size(), 1);
            labels.insert(it.value());
        }
        EXPECT_EQ(labels.size(), c.size);
    }
    EXPECT_EQ(NativeKeyLabels::jisKana().value(QStringLiteral(",")), QString::fromUtf8("ね"));
    EXPECT_EQ(NativeKeyLabels::zhuyin().value(QStringLiteral("-")), QString::fromUtf8("ㄥ"));
    EXPECT_EQ(&NativeKeyLabels::labels(InputScript::kana), &NativeKeyLabels::jisKana());
}
