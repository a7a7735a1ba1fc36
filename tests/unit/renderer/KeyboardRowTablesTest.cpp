#include "model/renderer/KeyboardRowTables.h"
#include "model/renderer/KeyboardLayout.h"

#include <gtest/gtest.h>

using namespace fingora;
namespace T = KeyboardRowTables;

namespace {

struct NamedRow {
    const char *name;
    KeyRow row;
};

std::vector<NamedRow> everyRow()
{
    return {
        {"isoNumberRow", T::isoNumberRow()},
        {"isoTopRow", T::isoTopRow()},
        {"isoHomeRow", T::isoHomeRow()},
        {"isoBottomRow", T::isoBottomRow()},
        {"isoSpaceRow", T::isoSpaceRow()},
        {"ansiNumberRow", T::ansiNumberRow()},
        {"ansiTopRow", T::ansiTopRow()},
        {"ansiHomeRow", T::ansiHomeRow()},
        {"ansiBottomRow", T::ansiBottomRow()},
        {"jisNumberRow", T::jisNumberRow()},
        {"jisBottomRow", T::jisBottomRow()},
        {"jisSpaceRow", T::jisSpaceRow()},
        {"functionRow with Touch ID", T::functionRow(true)},
        {"functionRow without Touch ID", T::functionRow(false)},
    };
}

const KeyDef &keyNamed(const KeyRow &row, const QString &name)
{
    for (const KeyDef &k : row) {
        if (k.normalizedKey == name)
            return k;
    }
    ADD_FAILURE() << "no key " << name.toStdString();
    static const KeyDef none;
    return none;
}

} // namespace

TEST(KeyboardRowTables, EveryRowIsFourteenAndAHalfUnitsAnd692PointsPerScale)
{
    for (const auto &[name, row] : everyRow()) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(T::widthUnits(row), 14.5, 1e-9);
        const bool fn = row.first().style == KeyStyle::function;
        for (double scale : {1.0, 0.5, 1.75}) {
            EXPECT_NEAR(KeyboardLayout::rowWidth(row, scale, fn), 692 * scale, 1e-9)
                << "scale " << scale;
        }
    }
}

TEST(KeyboardRowTables, FunctionRowDependsOnTouchID)
{
    const KeyRow with = T::functionRow(true);
    const KeyRow without = T::functionRow(false);
    ASSERT_EQ(with.size(), 14);
    ASSERT_EQ(without.size(), 13);
    EXPECT_EQ(with.last().normalizedKey, QStringLiteral("TOUCHID"));
    EXPECT_EQ(with.last().icon, QStringLiteral("touchid"));
    EXPECT_TRUE(with.last().label.isEmpty());
    EXPECT_DOUBLE_EQ(without.at(5).width, 13.0 / 12.0);
    EXPECT_EQ(without.at(5).label, QStringLiteral("F5"));
    EXPECT_EQ(without.at(5).icon, QStringLiteral("mic"));
    EXPECT_EQ(without.first().normalizedKey, QStringLiteral("ESCAPE"));
    EXPECT_FALSE(without.first().icon.has_value());
    for (const KeyDef &k : with)
        EXPECT_EQ(k.style, KeyStyle::function);
}

TEST(KeyboardRowTables, NamesThatDifferFromTheirLabels)
{
    struct Case {
        const char *table;
        const KeyRow &row;
        const char *label;
        const char *name;
    };
    const Case cases[] = {
        {"iso number", T::isoNumberRow(), "'", "§"},
        {"iso home", T::isoHomeRow(), "@", "'"},
        {"jis number", T::jisNumberRow(), "-", "+"},
        {"jis number", T::jisNumberRow(), "^", "´"},
        {"jis number", T::jisNumberRow(), "¥", "¥"},
        {"jis bottom", T::jisBottomRow(), "/", "-"},
        {"ansi top", T::ansiTopRow(), "'", "'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.label);
        EXPECT_EQ(keyNamed(c.row, QString::fromUtf8(c.name)).label, QString::fromUtf8(c.label));
    }
    EXPECT_EQ(T::jisNumberRow().first().normalizedKey, QStringLiteral("1"));
    EXPECT_EQ(T::ansiTopRow().first().width, 1.5);
    EXPECT_EQ(T::ansiTopRow().last().width, 1.0);
}

TEST(KeyboardRowTables, IsoKeepsTwoReturnSpacersAnsiHasAReturnKey)
{
    const KeyDef &top = T::isoTopRow().last();
    const KeyDef &home = T::isoHomeRow().last();
    EXPECT_EQ(top.style, KeyStyle::spacer);
    EXPECT_EQ(home.style, KeyStyle::spacer);
    EXPECT_EQ(top.width, 1.0);
    EXPECT_EQ(home.width, 0.75);
    EXPECT_EQ(top.normalizedKey, QStringLiteral("RETURN"));
    const KeyDef &ansiReturn = T::ansiHomeRow().last();
    EXPECT_EQ(ansiReturn.style, KeyStyle::normal);
    EXPECT_EQ(ansiReturn.label, QStringLiteral("↵"));
    EXPECT_EQ(ansiReturn.width, 1.75);
}

TEST(KeyboardRowTables, HomeKeysAndSpaceBar)
{
    QStringList homes;
    for (const KeyDef &k : T::isoHomeRow()) {
        if (k.isHome)
            homes << *k.normalizedKey;
    }
    EXPECT_EQ(homes.join(QString()), QStringLiteral("ASDFJKLØ"));
    EXPECT_TRUE(keyNamed(T::isoSpaceRow(), QStringLiteral("SPACE")).isHome);
    EXPECT_TRUE(keyNamed(T::jisSpaceRow(), QStringLiteral("SPACE")).isHome);
    EXPECT_EQ(keyNamed(T::jisSpaceRow(), QStringLiteral("EISU")).style, KeyStyle::modifier);
    EXPECT_EQ(keyNamed(T::isoSpaceRow(), QStringLiteral("ARROWS")).style, KeyStyle::arrowCluster);
    EXPECT_EQ(keyNamed(T::isoBottomRow(), QStringLiteral("SHIFT_L")).style, KeyStyle::normal);
}

TEST(KeyboardRowTables, FormsShareRows)
{
    const auto ansi = T::rows(KeyboardForm::ansi);
    const auto iso = T::rows(KeyboardForm::iso);
    const auto jis = T::rows(KeyboardForm::jis);
    EXPECT_EQ(&ansi.space, &T::isoSpaceRow());
    EXPECT_EQ(&jis.top, &T::isoTopRow());
    EXPECT_EQ(&jis.home, &T::isoHomeRow());
    EXPECT_EQ(&jis.number, &T::jisNumberRow());
    EXPECT_EQ(&iso.bottom, &T::isoBottomRow());
    EXPECT_EQ(&ansi.home, &T::ansiHomeRow());
}
