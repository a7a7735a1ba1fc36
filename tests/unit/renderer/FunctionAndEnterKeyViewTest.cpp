#include "model/renderer/EnterKeyView.h"
#include "model/renderer/FunctionKeyView.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

FunctionKeyView fkey(const QString &name, std::optional<QString> icon = std::nullopt)
{
    FunctionKeyView v;
    v.keyDef = KeyDef{name, 1, name, false, icon, KeyStyle::function};
    v.colorMode = KeyboardColorMode::colored;
    v.keyboardLook = KeyboardLook::flat;
    v.hotkeyHintColor = Color(1, 0.8, 0.2);
    v.keyLabelColor = Color(0.5, 0.5, 0.5);
    return v;
}

} // namespace

TEST(FunctionKeyView, GeometryPressAndGrowth)
{
    FunctionKeyView v = fkey("F1");
    EXPECT_DOUBLE_EQ(v.keyWidth(), 44);
    EXPECT_DOUBLE_EQ(v.keyHeight(), 22);
    v.keyDef.width = 1.5;
    EXPECT_DOUBLE_EQ(v.keyWidth(), 1.5 * 44 + 2);
    v.isHighlighted = true;
    v.highlightStrength = 1;
    EXPECT_DOUBLE_EQ(v.scaleEffect(), 1.05);
    v.keyboardLook = KeyboardLook::raised3D;
    EXPECT_DOUBLE_EQ(v.scaleEffect(), 1);
    EXPECT_DOUBLE_EQ(v.pressOffset(), 1.5);
    EXPECT_DOUBLE_EQ(v.wallOffset(), 3);
    v.keyboardLook = KeyboardLook::raised3DTall;
    EXPECT_DOUBLE_EQ(v.pressOffset(), 3);
    EXPECT_DOUBLE_EQ(v.wallOffset(), 4.5);
}

TEST(FunctionKeyView, OpacitySpotlightsAndSolo)
{
    FunctionKeyView v = fkey("F5");
    v.baseOpacity = 0.5;
    v.homeRowSpotlight = true;
    EXPECT_DOUBLE_EQ(v.effectiveOpacity(), 0.08);
    v.isHighlighted = true;
    v.highlightStrength = 0;
    EXPECT_DOUBLE_EQ(v.effectiveOpacity(), 0.5);
    v.labelsOnly = true;
    v.soloLabelKey = QString("f5");
    EXPECT_DOUBLE_EQ(v.labelsOnlyOpacity(), 0.5);
    v.soloLabelKey = QString("F6");
    EXPECT_DOUBLE_EQ(v.labelsOnlyOpacity(), 0);
}

TEST(FunctionKeyView, LegendAndColours)
{
    FunctionKeyView v = fkey("F1", QString("sun.min"));
    EXPECT_EQ(v.labelKind(), FunctionKeyView::LabelKind::icon);
    v.keyDef.icon.reset();
    EXPECT_EQ(v.labelKind(), FunctionKeyView::LabelKind::text);
    v.hotkeyLabel = QString("Help");
    EXPECT_EQ(v.labelKind(), FunctionKeyView::LabelKind::hotkey);
    EXPECT_EQ(v.hotkeyLabelColor(), v.keyLabelColor);

    v.hotkeyHintStyle = HotkeyHintStyle::color;
    EXPECT_EQ(v.faceColor(), v.hotkeyHintColor);
    EXPECT_EQ(v.textColor(), v.hotkeyHintColor.readableText());
    EXPECT_EQ(v.hotkeyLabelColor(), v.hotkeyHintColor.readableText());

    v.appSkin = AppKeyboardSkin{"p", Color(), Color(0.3, 0.3, 0.3), Color(1, 0, 0), Color(0, 1, 0), nullptr};
    EXPECT_EQ(v.faceColor(), Color(0.3, 0.3, 0.3).darker(0.1));
    EXPECT_EQ(v.hotkeyLabelColor(), Color(0, 1, 0));
    EXPECT_TRUE(v.showsSkinShortcutMark());
    EXPECT_EQ(v.shortcutGlowColor(), std::nullopt);

    FunctionKeyView touch = fkey("TOUCHID", QString("touchid"));
    touch.keyDef.label = "";
    touch.hotkeyLabel = QString("Lock");
    touch.activeModifiers = {ActiveModifiers::command};
    EXPECT_EQ(touch.shortcutHelpText(), QString("⌘ : Lock"));
}

TEST(EnterKeyView, GeometryAtScaleOne)
{
    EnterKeyView v;
    v.keyboardLook = KeyboardLook::flat;
    EXPECT_DOUBLE_EQ(v.width(), 44);
    EXPECT_DOUBLE_EQ(v.height(), 92);
    EXPECT_DOUBLE_EQ(v.barWidth(), 32);
    EXPECT_EQ(v.legendCenter(), QPointF(28, 46));

    v.keyboardLook = KeyboardLook::raised3DTall;
    EXPECT_DOUBLE_EQ(v.faceWidth(), 38);
    EXPECT_DOUBLE_EQ(v.faceOutline().barW, 26);
    EXPECT_DOUBLE_EQ(v.faceHeight(), 86);
    EXPECT_EQ(v.legendCenter(), QPointF(28, 43));
    EXPECT_DOUBLE_EQ(v.appearance().wallDepth(v.scale), 7.5);
}

TEST(EnterKeyView, LitColourOutrightAndOpacity)
{
    EnterKeyView v;
    v.finger = Finger::rightPinky;
    v.colorMode = KeyboardColorMode::colored;
    v.keyboardLook = KeyboardLook::flat;
    v.keyHighlightMode = KeyHighlightMode::custom;
    v.keyHighlightColor = Color(0, 0, 1);
    v.isHighlighted = true;
    v.highlightStrength = 0.1;
    EXPECT_EQ(v.keyColor(), Color(0, 0, 1));
    EXPECT_EQ(v.textColor(), Color(0, 0, 1).readableText());
    EXPECT_DOUBLE_EQ(v.scaleEffect(), 1.008);
    v.keyHighlightMode = KeyHighlightMode::glow;
    EXPECT_EQ(v.keyColor(), v.restingColor());

    v.isHighlighted = false;
    v.homeRowSpotlight = true;
    EXPECT_DOUBLE_EQ(v.effectiveOpacity(), 0.16);
    v.labelsOnly = true;
    v.soloLabelKey = QString("return");
    EXPECT_DOUBLE_EQ(v.labelsOnlyOpacity(), 1);
    v.soloLabelKey = QString("A");
    EXPECT_DOUBLE_EQ(v.labelsOnlyOpacity(), 0);
}

TEST(EnterKeyView, CustomLegendOnlyWithoutSkin)
{
    EnterKeyView v;
    v.colorMode = KeyboardColorMode::custom;
    v.customScheme = CustomColorScheme{};
    v.customScheme->keyLegends.insert("RETURN", KeyLegend{KeyLegend::Kind::text, "OK", 1, std::nullopt});
    EXPECT_TRUE(v.customLegend());
    v.appSkin = AppKeyboardSkin{};
    EXPECT_FALSE(v.customLegend());
}

TEST(EnterKeyShape, OutlineCornersAndInset)
{
    const QRectF rect(0, 0, 44, 92);
    EnterKeyShape s{32, 44, 6, 0};
    const QPainterPath p = s.path(rect);
    EXPECT_TRUE(p.contains(QPointF(5, 20)));   // upper part overhangs on the left
    EXPECT_FALSE(p.contains(QPointF(5, 70)));  // nothing under the overhang
    EXPECT_TRUE(p.contains(QPointF(30, 70)));  // the bar
    EXPECT_FALSE(p.contains(QPointF(0.5, 0.5))); // rounded corner
    EXPECT_NEAR(p.boundingRect().left(), 0, 1e-9);
    EXPECT_NEAR(p.boundingRect().bottom(), 92, 1e-9);

    const QPainterPath inner = s.insetBy(2).path(rect);
    EXPECT_NEAR(inner.boundingRect().left(), 2, 1e-9);
    EXPECT_NEAR(inner.boundingRect().right(), 42, 1e-9);
    EXPECT_NEAR(inner.boundingRect().bottom(), 90, 1e-9);
    // The step stays topH below the rect's top, away from the rounded inner corner.
    EXPECT_TRUE(inner.contains(QPointF(5, 43)));
    EXPECT_FALSE(inner.contains(QPointF(5, 45)));

    // A bar no wider than twice the inset: zero width, sharp corners.
    EnterKeyShape thin{4, 44, 6, 2};
    const QPainterPath t = thin.path(rect);
    EXPECT_TRUE(t.contains(QPointF(2.2, 2.2)));
}
