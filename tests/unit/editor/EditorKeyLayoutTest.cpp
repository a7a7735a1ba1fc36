#include "model/editor/EditorKeyLayout.h"

#include <gtest/gtest.h>

#include <QSet>

namespace fingora {
namespace {

struct FormCase {
    KeyboardForm form;
    bool functionRow;
    int count;
    QStringList first;
    QStringList last;
};

TEST(EditorKeyLayout, SelectableKeysPerForm)
{
    const QStringList arrows {"UP", "LEFT", "DOWN", "RIGHT"};
    const QList<FormCase> cases {
        {KeyboardForm::ansi, false, 64, {"<", "1"}, QStringList {"OPTION_R"} + arrows},
        {KeyboardForm::ansi, true, 77, {"ESCAPE", "F1"}, QStringList {"OPTION_R"} + arrows},
        {KeyboardForm::iso, false, 65, {"§", "1"}, QStringList {"OPTION_R", "RETURN"} + arrows},
        {KeyboardForm::iso, true, 78, {"ESCAPE", "F1"}, QStringList {"OPTION_R", "RETURN"} + arrows},
        {KeyboardForm::jis, false, 67, {"1", "2"}, QStringList {"OPTION_R", "RETURN"} + arrows},
    };
    for (const FormCase &c : cases) {
        SCOPED_TRACE(KeyboardForms::caseName(c.form).toStdString() + (c.functionRow ? " fn" : ""));
        const QStringList keys = EditorKeyLayout(c.form, c.functionRow).allKeys();
        EXPECT_EQ(keys.size(), c.count);
        EXPECT_EQ(QSet<QString>(keys.cbegin(), keys.cend()).size(), keys.size()) << "no id twice";
        EXPECT_EQ(keys.mid(0, c.first.size()), c.first);
        EXPECT_EQ(keys.mid(keys.size() - c.last.size()), c.last);
        EXPECT_FALSE(keys.contains("RETURN_TOP") || keys.contains("RETURN_BOT"));
        EXPECT_EQ(keys.count("RETURN"), 1);
    }
    // On ansi the Return key sits in the home row, before the bottom row's keys.
    const QStringList ansi = EditorKeyLayout(KeyboardForm::ansi, false).allKeys();
    EXPECT_LT(ansi.indexOf("RETURN"), ansi.indexOf("SHIFT_L"));
}

TEST(EditorKeyLayout, EveryRowIsFourteenAndAHalfUnitsWide)
{
    for (KeyboardForm form : KeyboardForms::allCases) {
        const EditorKeyLayout layout(form, true);
        const QList<QList<EditorKeyLayout::Key>> rows {layout.functionRow(), layout.numberRow(),
            layout.topRow(), layout.homeRow(), layout.bottomRow()};
        for (const auto &row : rows) {
            double width = 0;
            for (const auto &key : row)
                width += key.w;
            EXPECT_DOUBLE_EQ(width, 14.5) << KeyboardForms::caseName(form).toStdString();
        }
        double space = 0;
        for (const auto &key : layout.spaceRow())
            space += key.w;
        EXPECT_DOUBLE_EQ(space, 11.5);
    }
}

struct LabelCase {
    KeyboardForm form;
    QHash<QString, QString> labels;
    QString id;
    QString label;
    QString displayName;
};

TEST(EditorKeyLayout, LabelsAndDisplayNames)
{
    const QList<LabelCase> cases {
        {KeyboardForm::jis, {}, "+", "-", "-"},
        {KeyboardForm::jis, {}, "´", "^", "^"},
        {KeyboardForm::iso, {}, "+", "+", "+"},
        {KeyboardForm::iso, {}, "´", "´", "´"},
        {KeyboardForm::ansi, {}, "'", "@", "@"},
        {KeyboardForm::iso, {}, "SPACE", "", "Space"},
        {KeyboardForm::iso, {}, "x", "x", "X"},
        {KeyboardForm::iso, {}, "SHIFT_L", "⇧", "⇧"},
        {KeyboardForm::iso, {}, "ESCAPE", "esc", "esc"},
        {KeyboardForm::iso, {}, "RETURN", "↵", "Enter"},
        {KeyboardForm::iso, {}, "LEFT", "◀", "◀"},
        {KeyboardForm::jis, {}, "EISU", "英数", "英数"},
        // The current layout's labels win, an empty one too.
        {KeyboardForm::iso, {{"Å", "["}}, "Å", "[", "["},
        {KeyboardForm::iso, {{"Q", "a"}}, "Q", "a", "A"},
        {KeyboardForm::iso, {{"A", ""}}, "A", "", "A"},
        {KeyboardForm::iso, {{"UP", "↑"}}, "UP", "↑", "↑"},
    };
    for (const LabelCase &c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        const EditorKeyLayout layout(c.form, false, c.labels);
        EXPECT_EQ(layout.label(c.id), c.label);
        EXPECT_EQ(layout.displayName(c.id), c.displayName);
    }
}

TEST(EditorKeyLayout, LetterKeysFollowTheCurrentLabels)
{
    const QStringList norwegian {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "Å", "A", "S",
        "D", "F", "G", "H", "J", "K", "L", "Ø", "Æ", "Z", "X", "C", "V", "B", "N", "M"};
    for (KeyboardForm form : KeyboardForms::allCases)
        EXPECT_EQ(EditorKeyLayout(form, false).letterKeys(), norwegian);

    // A bracket on the Å key drops it, a letter on the "-" key adds it; a Shift labelled with a
    // letter never counts (it is wider than one unit).
    const QStringList keys
        = EditorKeyLayout(KeyboardForm::iso, false, {{"Å", "["}, {"-", "é"}, {"SHIFT_L", "s"}})
              .letterKeys();
    EXPECT_FALSE(keys.contains("Å"));
    EXPECT_TRUE(keys.contains("-"));
    EXPECT_FALSE(keys.contains("SHIFT_L"));
}

// --- Geometry and hit-testing ---

QRectF gapRect(const EditorKeyLayout &layout, const EditorKeyboardGeometry &g, const QString &id)
{
    // Where a gap lies: right of the key before it in its row.
    const QList<EditorKeyLayout::Key> row
        = id == "RETURN_TOP" ? layout.topRow() : layout.homeRow();
    const EditorKeyboardGeometry::Face *before = g.face(row[row.size() - 2].id);
    const double w = row.last().w * g.unit() + (row.last().w - 1) * 0.1 * g.unit();
    return QRectF(before->rect.right() + 0.1 * g.unit(), before->rect.top(), w, g.unit());
}

TEST(EditorKeyboardGeometry, SizeFollowsTheFunctionRow)
{
    const EditorKeyboardGeometry without(EditorKeyLayout(KeyboardForm::iso, false), 666);
    EXPECT_DOUBLE_EQ(without.unit(), 40);
    EXPECT_NEAR(without.size().height(), 666 * 6.2 / 16.65, 1e-9);
    const EditorKeyboardGeometry with(EditorKeyLayout(KeyboardForm::iso, true), 666);
    EXPECT_NEAR(with.size().height(), 666 * 7.15 / 16.65, 1e-9);
    EXPECT_NEAR(with.face("F1")->rect.height(), 24, 1e-9);
    // 0.25 u more below the function row than between other rows.
    EXPECT_NEAR(with.face("1")->rect.top() - with.face("F1")->rect.bottom(), 4 + 10, 1e-9);
    // Rows line up on the right edge: 0.4 u inset each side.
    EXPECT_NEAR(with.face("BACKSPACE")->rect.right(), 666 - 16, 1e-9);
    EXPECT_NEAR(with.face("RIGHT")->rect.right(), 666 - 16, 1e-9);
}

TEST(EditorKeyboardGeometry, IsoEnterCoversBothGapsExactly)
{
    for (KeyboardForm form : {KeyboardForm::iso, KeyboardForm::jis}) {
        const EditorKeyLayout layout(form, false);
        const EditorKeyboardGeometry g(layout, 666);
        const EditorKeyboardGeometry::Face *enter = g.face("RETURN");
        ASSERT_NE(enter, nullptr);
        const QRectF top = gapRect(layout, g, "RETURN_TOP");
        const QRectF bar = gapRect(layout, g, "RETURN_BOT");
        EXPECT_NEAR(enter->rect.left(), top.left(), 1e-9);
        EXPECT_NEAR(enter->rect.right(), top.right(), 1e-9);
        EXPECT_NEAR(enter->rect.top(), top.top(), 1e-9);
        EXPECT_NEAR(enter->rect.bottom(), bar.bottom(), 1e-9);
        const QRectF outline = enter->outline.boundingRect();
        EXPECT_NEAR(outline.width(), top.width(), 0.5);
        EXPECT_NEAR(enter->labelCenter.x(), bar.center().x(), 1e-9);
        EXPECT_NEAR(enter->labelCenter.y(), enter->rect.center().y(), 1e-9);
    }
    const EditorKeyboardGeometry ansi(EditorKeyLayout(KeyboardForm::ansi, false), 666);
    EXPECT_NEAR(ansi.face("RETURN")->rect.width(), 1.75 * 40 + 0.75 * 4, 1e-9);
    EXPECT_NEAR(ansi.face("RETURN")->rect.top(), ansi.face("A")->rect.top(), 1e-9);
}

TEST(EditorKeyboardGeometry, ClicksOnTheIsoEnterCountOnlyInsideItsL)
{
    const EditorKeyLayout layout(KeyboardForm::iso, false);
    const EditorKeyboardGeometry g(layout, 666); // u = 40, gap 4
    const QRectF enter = g.face("RETURN")->rect;
    const QRectF apostrophe = g.face("'")->rect;
    ASSERT_LT(apostrophe.left(), enter.left()) << "the ' key reaches under the upper part";
    const double barLeft = enter.right() - ((40 + 4) * 0.75 - 4);
    struct Hit {
        const char *where;
        QPointF point;
        std::optional<QString> key;
    };
    const QList<Hit> hits {
        {"upper part, left end", {enter.left() + 3, enter.top() + 20}, "RETURN"},
        {"bar, low", {enter.right() - 5, enter.bottom() - 8}, "RETURN"},
        {"label point", g.face("RETURN")->labelCenter, "RETURN"},
        {"lower-left corner over the ' key", {enter.left() + 2, apostrophe.center().y()}, "'"},
        {"between the ' key and the bar", {(apostrophe.right() + barLeft) / 2, apostrophe.center().y()},
            std::nullopt},
        {"the ' key's own middle", apostrophe.center(), "'"},
        {"the gap between two keys", {g.face("A")->rect.right() + 2, g.face("A")->rect.center().y()},
            std::nullopt},
        {"the arrow up", g.face("UP")->rect.center(), "UP"},
        {"beside the arrow up", {g.face("UP")->rect.left() - 10, g.face("UP")->rect.center().y()},
            std::nullopt},
    };
    for (const Hit &h : hits)
        EXPECT_EQ(g.keyAt(h.point), h.key) << h.where;
}

TEST(EditorKeyboardGeometry, EveryKeyIsReachableAndOnlyOnce)
{
    for (KeyboardForm form : KeyboardForms::allCases) {
        const EditorKeyLayout layout(form, true);
        const EditorKeyboardGeometry g(layout, 500);
        QStringList drawn;
        for (const auto &f : g.faces())
            drawn << f.id;
        QStringList all = layout.allKeys();
        std::sort(all.begin(), all.end());
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, all) << KeyboardForms::caseName(form).toStdString();
        for (const auto &f : g.faces())
            EXPECT_EQ(g.keyAt(f.labelCenter), f.id);
    }
}

} // namespace
} // namespace fingora
