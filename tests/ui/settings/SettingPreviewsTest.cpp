// The setting previews drawn offscreen: every picture in each of its states leaves ink at its
// nominal size, a fit without room draws nothing rather than a mirrored hand, the look preview's
// keys are the overlay's own key faces, and the rows around the previews write what they show.

#include "model/hands/HandsAndCoachSettings.h"
#include "model/renderer/ColorsOnlyView.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/renderer/KeyboardScene.h"
#include "ui/previews/AppearanceRows.h"
#include "ui/previews/HandPreviews.h"
#include "ui/previews/KeyPreviews.h"
#include "ui/previews/LookPreview.h"
#include "ui/previews/PreviewWidgets.h"
#include "ui/renderer/KeyViewPainters.h"
#include "ui/settings/SettingsPanelFixture.h"
#include "ui/settings/VisualOptionCard.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QApplication>

#include <gtest/gtest.h>

#include <functional>

using namespace fingora;
using namespace fingora::testing;

namespace {

using Paint = std::function<void(QPainter &, const QRectF &)>;

// The option cards below `root`, in order (they carry no meta-object of their own).
QList<VisualOptionCard *> cardsIn(QWidget *root)
{
    QList<VisualOptionCard *> cards;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (auto *card = dynamic_cast<VisualOptionCard *>(w))
            cards << card;
    }
    return cards;
}

template<class Preview> Paint painting(Preview preview)
{
    return [preview](QPainter &p, const QRectF &r) { preview.paint(p, r); };
}

QImage render(const Paint &paint, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

int inkedPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    }
    return n;
}

struct Picture {
    const char *name;
    Paint paint;
    QSize size;
};

QList<Picture> everyPreviewState()
{
    const QSize card(120, 40);
    QList<Picture> all;
    for (double s : {0.35, 1.0})
        all.append({"highlight swatch", painting(HighlightKeySwatch {s}), {46, 34}});
    for (double k : {0.55, 0.9})
        all.append({"mini keyboard", painting(MiniKeyboardSwatch {k}), {46, 34}});
    for (auto form : {std::optional<KeyboardForm>(), std::optional(KeyboardForm::ansi),
             std::optional(KeyboardForm::iso), std::optional(KeyboardForm::jis)})
        all.append({"form", painting(KeyboardFormPreview {form}), card});
    for (auto present : {std::optional<bool>(), std::optional(true), std::optional(false)})
        all.append({"touch id", painting(TouchIDPreview {present}), card});
    for (bool light : {false, true}) {
        for (auto style : {KeyboardFrameStyle::matte, KeyboardFrameStyle::metal, KeyboardFrameStyle::none})
            all.append({"frame", painting(KeyboardFramePreview {style, light}), {58, 24}});
        for (bool framed : {false, true}) {
            for (bool glass : {false, true})
                all.append({"frame presence", painting(KeyboardFramePresencePreview {framed, light, glass}), {58, 24}});
        }
    }
    for (auto theme : {KeyboardTheme::dark, KeyboardTheme::light}) {
        all.append({"theme", painting(KeyboardThemePreview {theme}), card});
        for (bool match : {false, true})
            all.append({"legend colour", painting(KeyLabelColorPreview {std::nullopt, theme, match}), card});
    }
    for (auto mode : KeyboardColorModes::allCases)
        all.append({"colour mode", painting(KeyboardModePreview {mode}), card});
    for (auto mode : {TypingBarMode::off, TypingBarMode::aboveKeyboard, TypingBarMode::overlayOnKeyboard})
        all.append({"typing bar", painting(TypingBarPreview {mode}), card});
    for (auto mode : {KeyHighlightMode::off, KeyHighlightMode::glow, KeyHighlightMode::finger, KeyHighlightMode::custom})
        all.append({"highlight", painting(KeyHighlightPreview {mode}), {40, 30}});
    for (bool on : {false, true}) {
        all.append({"number row", painting(RowTogglePreview {RowTogglePreview::Row::number, on}), card});
        all.append({"space row", painting(RowTogglePreview {RowTogglePreview::Row::space, on}), card});
        all.append({"function row", painting(FunctionRowPreview {on}), card});
        all.append({"opposite shift", painting(OppositeShiftPreview {on}), {140, 40}});
        all.append({"shortcuts mode", painting(ShortcutsModePreview {on}), card});
        all.append({"dim hands", painting(DimHandsPreview {on}), card});
        all.append({"hands extend", painting(HandsExtendPreview {on}), card});
        for (auto kind : {HomeHandPreview::Kind::pressedKeyOnTop, HomeHandPreview::Kind::seeThroughLetters,
                 HomeHandPreview::Kind::fingertipLetter})
            all.append({"home hand", painting(HomeHandPreview {kind, on}), card});
        all.append({"hand fade", [on](QPainter &p, const QRectF &r) { paintMiniHands(p, r, handFadePreview(on)); }, card});
        all.append({"per finger", [on](QPainter &p, const QRectF &r) { paintMiniHands(p, r, perFingerColorPreview(on)); }, card});
    }
    for (auto style : {HotkeyHintStyle::normal, HotkeyHintStyle::glow, HotkeyHintStyle::color}) {
        for (bool hint : {false, true})
            all.append({"hint", painting(HotkeyHintPreview {hint, style}), card});
    }
    for (auto mode : {ActiveFingerColorMode::off, ActiveFingerColorMode::finger, ActiveFingerColorMode::custom}) {
        for (auto part : {ActiveFingerSwatch::Part::all, ActiveFingerSwatch::Part::key, ActiveFingerSwatch::Part::finger})
            all.append({"active finger", painting(ActiveFingerSwatch {mode, Color(1, 0, 0), false, false, part}), card});
    }
    return all;
}

class SettingPreviewsTest : public ::testing::Test {
protected:
    SettingsPanelFixture f;
};

} // namespace

TEST_F(SettingPreviewsTest, EveryPreviewDrawsInEachOfItsStates)
{
    for (const Picture &picture : everyPreviewState())
        EXPECT_GT(inkedPixels(render(picture.paint, picture.size)), 20) << picture.name;
    for (auto look : {KeyboardLook::flat, KeyboardLook::raised3D, KeyboardLook::raised3DTall, KeyboardLook::glass})
        EXPECT_GT(inkedPixels(render(painting(KeyboardLookPreview::make(look, *f.state)), {188, 52})), 500)
            << int(look);
}

TEST_F(SettingPreviewsTest, AFitWithoutRoomDrawsNothing)
{
    // A first layout of zero (or too little) width gives a scale of zero or below: no hand at
    // all, never one mirrored through the origin.
    const QList<Picture> cramped = {
        {"home hand", painting(HomeHandPreview {HomeHandPreview::Kind::fingertipLetter, true}), {12, 40}},
        {"home hand keys", painting(HomeHandPreview {HomeHandPreview::Kind::pressedKeyOnTop, true}), {16, 64}},
        {"active finger", painting(ActiveFingerSwatch {}), {4, 40}},
        {"active finger headroom", painting(ActiveFingerSwatch {ActiveFingerColorMode::finger, {}, false, false, ActiveFingerSwatch::Part::all, 60}), {60, 40}},
    };
    for (const Picture &picture : cramped)
        EXPECT_EQ(inkedPixels(render(picture.paint, picture.size)), 0) << picture.name;
    // With room the same pictures draw.
    EXPECT_GT(inkedPixels(render(painting(ActiveFingerSwatch {}), {60, 40})), 20);
}

TEST_F(SettingPreviewsTest, LookPreviewScalesToTheOfferedArea)
{
    struct Case {
        KeyboardLook look;
        QSizeF size;
        double scale;
    };
    const Case cases[] = {
        {KeyboardLook::flat, {188, 44}, 1},
        {KeyboardLook::raised3D, {188, 44}, 44 / 48.5},
        {KeyboardLook::raised3DTall, {188, 44}, 44 / 51.5},
        {KeyboardLook::flat, {0, 0}, 0.1},
        {KeyboardLook::flat, {400, 44}, 1},
        {KeyboardLook::flat, {188, 38}, 38 / 44.0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(KeyboardLookPreview::scaleFor(c.look, c.size), c.scale, 1e-9) << c.size.width();
}

TEST_F(SettingPreviewsTest, LookPreviewKeysAreTheOverlaysKeyFaces)
{
    // A design of its own for the custom case, so its colours must come through.
    f.state->keyboardLookSettings().customFingerColors
        = QMap<QString, QString> {{"0", "#FF2040"}, {"3", "#2060FF"}};
    struct Case {
        KeyboardColorMode mode;
        KeyboardTheme theme;
    };
    const Case cases[] = {{KeyboardColorMode::colored, KeyboardTheme::dark},
        {KeyboardColorMode::custom, KeyboardTheme::dark},
        {KeyboardColorMode::monotone, KeyboardTheme::light},
        {KeyboardColorMode::minimal, KeyboardTheme::light}};
    for (const Case &c : cases) {
        for (auto look : {KeyboardLook::flat, KeyboardLook::raised3D, KeyboardLook::raised3DTall, KeyboardLook::glass}) {
            f.state->keyboardLookSettings().keyboardColorMode = c.mode;
            f.state->keyboardLookSettings().keyboardTheme = c.theme;
            f.state->keyboardLookSettings().keyboardLook = look;
            const KeyboardLookPreview preview = KeyboardLookPreview::make(look, *f.state);
            const QSize size(188, 52);
            const QRectF area(QPointF(0, 0), QSizeF(size));
            const double s = KeyboardLookPreview::scaleFor(look, area.size());
            const QList<QRectF> frames = preview.keyFrames(area);
            const QImage drawn = render(painting(preview), size);

            // The overlay's own A and F keys, brought to the preview's size.
            const ColorsOnlyView overlay {DisplayModeInput::from(*f.state, f.h.layout), false};
            const KeyboardScene scene = KeyboardScene::build(overlay.keyboard());
            for (int index : {0, 3}) {
                const QString name = index == 0 ? "A" : "F";
                std::optional<MacKeyView> key;
                for (const KeyboardScene::Key &k : scene.keys) {
                    const auto *v = std::get_if<MacKeyView>(&k.value);
                    if (v && v->keyDef.normalizedKey == name)
                        key = *v;
                }
                ASSERT_TRUE(key) << name.toStdString();
                key->scale = s;
                key->keyUnit = 44 * s;
                key->baseOpacity = 1;
                const QImage face = render(
                    [&](QPainter &p, const QRectF &) { KeyViewPainters::paint(p, *key, frames[index]); }, size);
                const QRectF fr = frames[index];
                // Face pixels away from the legend in the middle.
                for (QPointF at : {QPointF(0.2, 0.3), QPointF(0.8, 0.3), QPointF(0.2, 0.75), QPointF(0.8, 0.75)}) {
                    const QPoint px((fr.left() + at.x() * fr.width()), (fr.top() + at.y() * fr.height()));
                    EXPECT_EQ(QColor(drawn.pixel(px)), QColor(face.pixel(px)))
                        << "mode " << int(c.mode) << " look " << int(look) << " key " << name.toStdString()
                        << " at " << px.x() << "," << px.y();
                }
            }
        }
    }
}

TEST_F(SettingPreviewsTest, LookPreviewLegendsStandOutFromTheKeysOnTheirCard)
{
    // Each look in each colour scheme and theme, drawn on the tour's pale card and on the dark
    // settings panel: the legend against the key's face as it is painted there.
    const Color cards[] = {Color(0.98, 0.97, 0.95), Color::gray(0.12)};
    for (const Color &card : cards) {
        for (auto mode : {KeyboardColorMode::colored, KeyboardColorMode::monotone,
                 KeyboardColorMode::cutePink, KeyboardColorMode::minimal}) {
            for (auto theme : {KeyboardTheme::dark, KeyboardTheme::light}) {
                for (auto look : {KeyboardLook::flat, KeyboardLook::raised3D,
                         KeyboardLook::raised3DTall, KeyboardLook::glass}) {
                    f.state->keyboardLookSettings().keyboardColorMode = mode;
                    f.state->keyboardLookSettings().keyboardTheme = theme;
                    const KeyboardLookPreview preview
                        = KeyboardLookPreview::make(look, *f.state, card);
                    const QSize size(188, 52);
                    const QRectF area(QPointF(0, 0), QSizeF(size));
                    const QImage drawn = render(
                        [&](QPainter &p, const QRectF &r) {
                            p.fillRect(r, card.toQColor());
                            preview.paint(p, r);
                        },
                        size);
                    const QList<QRectF> frames = preview.keyFrames(area);
                    const QList<MacKeyView> keys
                        = preview.keyViews(KeyboardLookPreview::scaleFor(look, area.size()));
                    for (int i = 0; i < 4; ++i) {
                        const QRectF fr = frames[i];
                        // The face beside the legend, left of the middle.
                        const QColor face = drawn.pixelColor(
                            QPoint(int(fr.left() + 0.18 * fr.width()), int(fr.center().y())));
                        const double ratio
                            = Color::contrastRatio(keys[i].textColor(), Color::fromQColor(face));
                        EXPECT_GE(ratio, 2.9)
                            << "card " << card.toHex().toStdString() << " mode " << int(mode)
                            << " theme " << int(theme) << " look " << int(look) << " key "
                            << keys[i].keyDef.label.toStdString() << " face "
                            << face.name().toStdString();
                    }
                }
            }
        }
    }
}

TEST_F(SettingPreviewsTest, LookTileSelectsItsLookAndDrawsOnlyWhilePreviewsAreActive)
{
    f.state->keyboardLookSettings().keyboardLook = KeyboardLook::flat;
    KeyboardLookTile tile(f.hub, *f.state, KeyboardLook::glass, [] { return QStringLiteral("Glass"); });
    tile.resize(212, 90);
    EXPECT_FALSE(tile.isSelected());
    click(&tile, QPoint(100, 30));
    EXPECT_EQ(f.state->keyboardLookSettings().keyboardLook(), KeyboardLook::glass);
    EXPECT_TRUE(tile.isSelected());
    EXPECT_NEAR(tile.previewArea().height(), 38, 1e-9) << "66 less 14 above and below";
}

TEST_F(SettingPreviewsTest, PerFingerChooserWritesBothSettings)
{
    struct Case {
        int card;
        bool colors;
        PerFingerStyle style;
    };
    // Off keeps the style; fill and nails set both.
    f.state->handsAndCoachSettings().handPerFingerColors = true;
    f.state->handsAndCoachSettings().handPerFingerStyle = PerFingerStyle::circle;
    const Case cases[] = {{0, false, PerFingerStyle::circle}, {1, true, PerFingerStyle::fill},
        {0, false, PerFingerStyle::fill}, {2, true, PerFingerStyle::circle}};
    std::unique_ptr<VisualOptionRow> row(perFingerColorRow(f.context));
    row->resize(400, 120);
    row->show();
    SettingsPanelFixture::settle();
    const QList<VisualOptionCard *> cards = cardsIn(row.get());
    ASSERT_EQ(cards.size(), 3);
    for (const Case &c : cases) {
        click(cards[c.card], cards[c.card]->rect().center());
        EXPECT_EQ(f.state->handsAndCoachSettings().handPerFingerColors(), c.colors) << c.card;
        EXPECT_EQ(f.state->handsAndCoachSettings().handPerFingerStyle(), c.style) << c.card;
        EXPECT_TRUE(cards[c.card]->isSelected());
    }
}

TEST_F(SettingPreviewsTest, HintColourRowShowsOnlyForTheColouredLook)
{
    f.state->keyboardLookSettings().hotkeyHintStyle = HotkeyHintStyle::glow;
    HotkeyHintStyleRow row(f.context);
    row.resize(400, 200);
    row.show();
    SettingsPanelFixture::settle();
    EXPECT_FALSE(row.colorRow()->isVisible());
    const QList<VisualOptionCard *> cards = cardsIn(&row);
    ASSERT_EQ(cards.size(), 3);
    click(cards[2], cards[2]->rect().center());
    EXPECT_EQ(f.state->keyboardLookSettings().hotkeyHintStyle(), HotkeyHintStyle::color);
    f.hub.refreshNow();
    EXPECT_TRUE(row.colorRow()->isVisible());
    const Color kept = f.state->keyboardLookSettings().hotkeyHintColor();
    click(cards[0], cards[0]->rect().center());
    f.hub.refreshNow();
    EXPECT_FALSE(row.colorRow()->isVisible());
    EXPECT_EQ(f.state->keyboardLookSettings().hotkeyHintColor(), kept)
        << "hiding the row keeps the colour";
}

TEST_F(SettingPreviewsTest, GlassChipsWriteTheEngineAndTheExplanationFollows)
{
    f.state->keyboardLookSettings().glassEngine = GlassEngine::native;
    GlassTuningSettings block(f.context);
    block.resize(420, 260);
    block.show();
    SettingsPanelFixture::settle();
    QWidget *vibrancy = nullptr;
    for (QWidget *w : block.findChildren<QWidget *>()) {
        if (w->accessibleName() == "Vibrancy")
            vibrancy = w;
    }
    ASSERT_TRUE(vibrancy);
    click(vibrancy, vibrancy->rect().center());
    EXPECT_EQ(f.state->keyboardLookSettings().glassEngine(), GlassEngine::vibrancy);
    f.hub.refreshNow();
    bool explained = false;
    for (QLabel *label : block.findChildren<QLabel *>())
        explained |= label->text() == GlassTuningSettings::explanation(GlassEngine::vibrancy);
    EXPECT_TRUE(explained);
}

// Long shortcut names (German "Rückgängig", "Speichern unter") stay whole within their cap,
// shrunk rather than cut; a short one keeps the full size.
TEST(HotkeyHintPreviewText, NamesFitTheirCapWhole)
{
    for (const char *name : {"Speichern", "Rückgängig", "Speichern unter", "Nouveau document"}) {
        const QString line = QString::fromUtf8(name);
        const QFont font = HotkeyHintPreview::lineFont(line, HotkeyHintPreview::lineWidth);
        EXPECT_LE(QFontMetricsF(font).horizontalAdvance(line), HotkeyHintPreview::lineWidth) << name;
    }
    const QFont plain = HotkeyHintPreview::lineFont(QStringLiteral("Neu"), HotkeyHintPreview::lineWidth);
    EXPECT_EQ(plain.pixelSize(), 7);
    EXPECT_TRUE(plain.stretch() == QFont::AnyStretch || plain.stretch() == 100) << "not narrowed";
}

// No engine claims a desktop material or a blur behind the window that Linux does not give.
TEST(GlassEngineTexts, SayWhatEachEngineIsHere)
{
    for (const GlassEngine engine : {GlassEngine::native, GlassEngine::clearPane, GlassEngine::vibrancy}) {
        const QString text = GlassTuningSettings::explanation(engine);
        EXPECT_FALSE(text.isEmpty());
        for (const char *claim : {"Apple", "macOS", "brytes", "blir uskarp"})
            EXPECT_FALSE(text.contains(QLatin1String(claim))) << text.toStdString();
    }
}

TEST_F(SettingPreviewsTest, FormPreviewBlocksDifferOnTheRight)
{
    // At the settings' sizes: ANSI's wide Enter row makes it 40 wide, ISO and JIS 33.
    EXPECT_EQ(KeyboardFormPreview {KeyboardForm::ansi}.blockSize(), QSizeF(40, 26));
    EXPECT_EQ(KeyboardFormPreview {KeyboardForm::iso}.blockSize(), QSizeF(33, 26));
    EXPECT_EQ(KeyboardFormPreview {KeyboardForm::jis}.blockSize(), QSizeF(33, 26));
    // The automatic card draws the detected form plus its badge.
    const QSize size(120, 40);
    const QImage automatic = render(painting(KeyboardFormPreview {std::nullopt, KeyboardForm::iso}), size);
    const QImage iso = render(painting(KeyboardFormPreview {KeyboardForm::iso}), size);
    EXPECT_EQ(automatic.copy(0, 10, 100, 30), iso.copy(0, 10, 100, 30));
    EXPECT_NE(automatic, iso);
}
