// The insights screen's weakness keyboard: its rows per keyboard form, the legend and the
// record name of each cap, and the fill the weakness earns at its thresholds.

#include "model/hub/WeaknessMap.h"

#include <gtest/gtest.h>

using namespace fingora;
using WeaknessMap::Fill;
using WeaknessMap::Shade;

TEST(WeaknessMapFill, ThresholdsAndShares)
{
    struct Case {
        int attempts;
        double accuracy;
        std::optional<double> meanMs;
        Fill expected;
    };
    const Case cases[] = {
        {0, 1, std::nullopt, {Shade::noData, 0.2}},
        {1, 0, std::nullopt, {Shade::noData, 0.2}},
        {2, 1, std::nullopt, {Shade::good, 0.55}},
        {2, 1, 150, {Shade::good, 0.55}},
        {10, 0.88, std::nullopt, {Shade::middling, 0.7}}, // w = 0.12 exactly
        {10, 0.9, 325, {Shade::weak, 0.45 * 0.35 + 0.5}}, // w = 0.1 + 0.25 = 0.35 exactly
        {10, 0.5, 400, {Shade::weak, 0.45 * (0.5 + 250.0 / 700) + 0.5}},
        {10, 0, 100, {Shade::weak, 0.95}}, // w ≥ 1
        {10, 0.6, 900, {Shade::weak, 0.45 * 0.9 + 0.5}}, // the penalty stops at 0.5
    };
    for (const Case &c : cases) {
        const Fill f = WeaknessMap::fill(c.attempts, WeaknessMap::weakness(c.accuracy, c.meanMs));
        EXPECT_EQ(f.shade, c.expected.shade) << c.attempts << " " << c.accuracy;
        EXPECT_NEAR(f.opacity, c.expected.opacity, 1e-9) << c.attempts << " " << c.accuracy;
    }
    EXPECT_DOUBLE_EQ(WeaknessMap::weakness(1, 500), 0.5);
    EXPECT_DOUBLE_EQ(WeaknessMap::weakness(1, 5000), 0.5);
}

TEST(WeaknessMapRows, EachFormAddsItsKeys)
{
    struct Case {
        KeyboardForm form;
        QList<int> sizes;
        QString row1First, row1Last, row2Last, row3Last, row4First, row4Last;
    };
    const Case cases[] = {
        {KeyboardForm::ansi, {13, 13, 11, 10}, "<", "´", "'", "Æ", "Z", "-"},
        {KeyboardForm::iso, {13, 12, 12, 11}, "§", "´", "¨", "'", "<", "-"},
        {KeyboardForm::jis, {13, 12, 11, 11}, "1", "¥", "¨", "Æ", "Z", "_"},
    };
    for (const Case &c : cases) {
        const auto rows = WeaknessMap::rows(c.form);
        QList<int> sizes;
        for (const QStringList &r : rows)
            sizes << int(r.size());
        EXPECT_EQ(sizes, c.sizes) << int(c.form);
        EXPECT_EQ(rows[0].first(), c.row1First);
        EXPECT_EQ(rows[0].last(), c.row1Last);
        EXPECT_EQ(rows[1].last(), c.row2Last);
        EXPECT_EQ(rows[2].last(), c.row3Last);
        EXPECT_EQ(rows[3].first(), c.row4First);
        EXPECT_EQ(rows[3].last(), c.row4Last);
    }
}

// The cap shows what the key types and is coloured by the record of that character: on a US
// layout the key right of L shows ";" and counts the ";" typed, not the Ø it would be at home.
TEST(WeaknessMapLegends, TheCapAndItsRecordAgree)
{
    const QHash<QString, QString> us {{"Ø", ";"}, {"Æ", "'"}, {"A", "a"}, {"+", "-"}};
    const QHash<QString, QString> none;
    struct Case {
        QString position;
        std::optional<InputScript> script;
        const QHash<QString, QString> *labels;
        QString legend;
        QString record;
    };
    const Case cases[] = {
        {"Ø", std::nullopt, &us, ";", ";"},
        {"A", std::nullopt, &us, "a", "A"},
        {"+", std::nullopt, &us, "-", "-"},
        {"Ø", std::nullopt, &none, "Ø", "Ø"},
        // Native scripts: the native legend, and the record by position as their drills name it.
        {"A", InputScript::hangul, &us, "ㅁ", "A"},
        {"§", InputScript::hangul, &us, "§", "§"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WeaknessMap::label(c.position, c.script, *c.labels), c.legend)
            << c.position.toStdString();
        EXPECT_EQ(WeaknessMap::recordName(c.position, c.script, *c.labels), c.record)
            << c.position.toStdString();
    }
}
