// The keyboard editor page wired to a settings state: clicks on its small keyboard, its
// template tiles and tabs, the picture and text dialogs answered by the test, and the rows that
// come and go with the design.

#include "ui/settings/CustomKeyboardEditorPage.h"
#include "model/editor/CustomDesignEditor.h"
#include "model/editor/EditorKeyLayout.h"
#include "model/editor/LegendPresets.h"
#include "model/keymodel/KeyLegendImageStore.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "ui/editor/EditorColorControls.h"
#include "ui/editor/EditorControls.h"
#include "ui/editor/EditorKeyboard.h"
#include "ui/kit/SymbolIcons.h"
#include "unit/app/AppStateHarness.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

namespace fingora {
namespace {

using testing::AppStateHarness;

void settlePage()
{
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

void clickAt(QWidget *w, QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
        Qt::LeftButton, modifiers);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
        Qt::NoButton, modifiers);
    QApplication::sendEvent(w, &release);
    settlePage();
}

void press(QWidget *button)
{
    ASSERT_NE(button, nullptr);
    static_cast<QAbstractButton *>(button)->click();
    settlePage();
}

QImage picture(QWidget *w)
{
    return w->grab().toImage();
}

class EditorPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pictures.isValid());
        KeyLegendImageStore::overrideDirectory(m_pictures.path() + "/KeyImages");
        state = h.launched();
        state->keyboardLookSettings().keyboardColorMode = KeyboardColorMode::custom;
        state->keyboardLookSettings().keyboardFormOverride = 2; // iso
        page = std::make_unique<CustomKeyboardEditorPage>(*state);
        page->resize(520, 1400);
        page->show();
        settlePage();
    }
    void TearDown() override
    {
        page.reset();
        KeyLegendImageStore::overrideDirectory({});
    }

    QString writePng(const QString &name, const QImage &image)
    {
        const QString path = m_pictures.path() + "/" + name;
        EXPECT_TRUE(image.save(path));
        return path;
    }

    AppStateHarness h;
    std::unique_ptr<AppState> state;
    std::unique_ptr<CustomKeyboardEditorPage> page;

private:
    QTemporaryDir m_pictures;
};

TEST_F(EditorPage, ClicksOnTheSmallKeyboardSelectInsideTheIsoEnterOnly)
{
    EditorMiniKeyboard *keyboard = page->miniKeyboard();
    const QRectF enter = keyboard->keyRect("RETURN");
    const QRectF apostrophe = keyboard->keyRect("'");
    ASSERT_FALSE(enter.isEmpty());

    // The lower-left corner of the Enter's frame lies over the ' key.
    clickAt(keyboard, QPointF(enter.left() + 2, apostrophe.center().y()));
    EXPECT_EQ(page->editor().selection(), QSet<QString>({"'"}));
    // Shift adds the Enter (clicked in its bar) and makes it primary; Control removes the '.
    clickAt(keyboard, QPointF(enter.right() - 4, enter.bottom() - 4), Qt::ShiftModifier);
    EXPECT_EQ(page->editor().selection(), QSet<QString>({"'", "RETURN"}));
    EXPECT_EQ(page->editor().primary(), "RETURN");
    clickAt(keyboard, apostrophe.center(), Qt::ControlModifier);
    EXPECT_EQ(page->editor().selection(), QSet<QString>({"RETURN"}));
    // A click between keys selects nothing new.
    const QRectF a = keyboard->keyRect("A");
    clickAt(keyboard, QPointF(a.right() + 1, a.center().y()));
    EXPECT_EQ(page->editor().selection(), QSet<QString>({"RETURN"}));
}

TEST_F(EditorPage, TheSelectionRingsClockStopsOnceTheyStandAndWhenTheKeyboardHides)
{
    EditorMiniKeyboard *keyboard = page->miniKeyboard();
    auto *tick = keyboard->findChild<QTimer *>();
    ASSERT_NE(tick, nullptr);
    keyboard->repaint();

    // Left alone, the ring eases in and its clock stops.
    page->editor().select(QStringList {"A"}, "A");
    keyboard->repaint();
    EXPECT_TRUE(tick->isActive());
    for (QDeadlineTimer deadline(5000); tick->isActive() && !deadline.hasExpired();)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(tick->isActive());

    // Hidden while a ring moves: nothing paints it on, so its clock stops with the keyboard.
    page->editor().select(QStringList {"S"}, "S");
    keyboard->repaint();
    EXPECT_TRUE(tick->isActive());
    page->hide();
    EXPECT_FALSE(tick->isActive());
    page->show();
    settlePage();
    keyboard->repaint();
    EXPECT_FALSE(tick->isActive()) << "shown again, the selection stands as it is";
}

TEST_F(EditorPage, TemplateTileRecoloursTheKeyboardAndUndoPutsItBack)
{
    state->keyboardLookSettings().applyCustomTemplate(CustomKeyboardTemplate::blank);
    settlePage();
    const QImage before = picture(page->miniKeyboard());
    EXPECT_TRUE(page->undoChip()->isHidden());

    press(page->templateTile(CustomKeyboardTemplate::midnight));
    EXPECT_EQ(state->keyboardLookSettings().customBackPanelColor().toHex(), "#141416");
    EXPECT_FALSE(page->undoChip()->isHidden());
    const QImage after = picture(page->miniKeyboard());
    EXPECT_NE(after, before);
    // The A key, below its label, shows midnight's dark key colour.
    const QRectF aKey = page->miniKeyboard()->keyRect("A");
    const QPoint a = (aKey.topLeft() + QPointF(0.2 * aKey.width(), 0.85 * aKey.height())).toPoint();
    EXPECT_LT(QColor(after.pixel(a)).lightness(), 80);
    EXPECT_GT(QColor(before.pixel(a)).lightness(), 180);

    press(page->undoChip());
    EXPECT_TRUE(page->undoChip()->isHidden());
    EXPECT_EQ(state->keyboardLookSettings().customBackPanelColor().toHex(), "#D3CEC7");
    EXPECT_EQ(picture(page->miniKeyboard()), before);
}

TEST_F(EditorPage, PictureImportPutsOneFileOnEverySelectedKeyOrShowsWhyNot)
{
    page->editor().select(QStringList {"A", "S"}, "A");
    press(page->tabChip(LegendTab::image));
    QImage dot(40, 20, QImage::Format_ARGB32);
    dot.fill(Qt::red);
    const QString good = writePng("dot.png", dot);
    page->setImageChooser([good] { return std::optional<QString>(good); });
    press(page->imageButton());
    page->finishImports();
    const auto legends = state->keyboardLookSettings().customKeyLegends();
    ASSERT_TRUE(legends.contains("A") && legends.contains("S"));
    EXPECT_EQ(legends["A"].kind, KeyLegend::Kind::image);
    EXPECT_EQ(legends["A"].value, legends["S"].value);
    EXPECT_TRUE(QFile::exists(KeyLegendImageStore::directory() + "/" + legends["A"].value));
    EXPECT_TRUE(page->imageMessageLabel()->isHidden());
    // A picture legend keeps the size row and hides the colour row.
    EXPECT_FALSE(page->legendTuning()->isHidden());
    EXPECT_TRUE(page->legendColorRow()->isHidden());

    QFile text(QDir(QFileInfo(good).path()).filePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("hello, this is text");
    text.close();
    const QString bad = text.fileName();
    page->setImageChooser([bad] { return std::optional<QString>(bad); });
    press(page->imageButton());
    page->finishImports();
    EXPECT_FALSE(page->imageMessageLabel()->isHidden());
    EXPECT_TRUE(page->imageMessageLabel()->text().contains("could not be read"));
    EXPECT_EQ(state->keyboardLookSettings().customKeyLegends(), legends)
        << "a refused picture changes no legend";

    // A cancelled chooser leaves the message; selecting keys clears it.
    page->setImageChooser([] { return std::nullopt; });
    press(page->imageButton());
    EXPECT_FALSE(page->imageMessageLabel()->isHidden());
    page->editor().tap("D", false);
    page->refreshNow();
    EXPECT_TRUE(page->imageMessageLabel()->isHidden());
}

TEST_F(EditorPage, APictureIsDrawnOffTheMainThreadAndGoesToTheKeysSelectedWhenChosen)
{
    page->editor().select(QStringList {"A", "S"}, "A");
    press(page->tabChip(LegendTab::image));
    QImage dot(40, 20, QImage::Format_ARGB32);
    dot.fill(Qt::blue);
    const QString path = writePng("blue.png", dot);
    page->setImageChooser([path] { return std::optional<QString>(path); });
    static_cast<QAbstractButton *>(page->imageButton())->click();
    // The click returns before the picture is drawn; the user moves on meanwhile.
    EXPECT_FALSE(state->keyboardLookSettings().customKeyLegends().contains("A"));
    page->editor().tap("D", false);
    page->finishImports();

    const auto legends = state->keyboardLookSettings().customKeyLegends();
    ASSERT_TRUE(legends.contains("A") && legends.contains("S"));
    EXPECT_EQ(legends["A"].kind, KeyLegend::Kind::image);
    EXPECT_EQ(legends["A"].value, legends["S"].value);
    EXPECT_FALSE(legends.contains("D"));
    EXPECT_TRUE(QFile::exists(KeyLegendImageStore::directory() + "/" + legends["A"].value));
}

TEST_F(EditorPage, TypedTextIsTrimmedCutAndPicksItsTab)
{
    page->editor().select(QStringList {"Q"}, "Q");
    press(page->tabChip(LegendTab::text));
    QString asked;
    page->setTextPrompt([&asked](const QString &initial) {
        asked = initial;
        return std::optional<QString>("  hello world  ");
    });
    press(page->textButton());
    EXPECT_EQ(asked, "") << "no text legend yet";
    EXPECT_EQ(state->keyboardLookSettings().customKeyLegends()["Q"].value, "hello wo");
    EXPECT_EQ(page->editor().legendTab(), LegendTab::text);

    page->setTextPrompt([&asked](const QString &initial) {
        asked = initial;
        return std::optional<QString>(QString::fromUtf8("❤️"));
    });
    press(page->textButton());
    EXPECT_EQ(asked, "hello wo");
    EXPECT_EQ(page->editor().legendTab(), LegendTab::emoji);

    // Cancelled or blank: nothing changes.
    const auto before = state->keyboardLookSettings().customKeyLegends();
    for (const std::optional<QString> &answer : {std::optional<QString>(), std::optional<QString>("   ")}) {
        page->setTextPrompt([answer](const QString &) { return answer; });
        press(page->textButton());
        EXPECT_EQ(state->keyboardLookSettings().customKeyLegends(), before);
    }
}

TEST_F(EditorPage, SurroundingRowsFollowTheLookAndTheBorderSwitch)
{
    const Color border(0.2, 0.4, 0.6, 1);
    state->keyboardLookSettings().customBorderColor = border;
    struct Case {
        KeyboardLook look;
        bool borderOn;
        bool frameRow;
        bool borderRow;
    };
    for (const Case &c : {Case {KeyboardLook::flat, false, false, false},
             Case {KeyboardLook::glass, true, false, true},
             Case {KeyboardLook::raised3D, false, true, false},
             Case {KeyboardLook::raised3DTall, true, true, true}}) {
        state->keyboardLookSettings().keyboardLook = c.look;
        state->keyboardLookSettings().customBorderEnabled = c.borderOn;
        settlePage();
        EXPECT_EQ(!page->frameRow()->isHidden(), c.frameRow);
        EXPECT_EQ(!page->borderColorRow()->isHidden(), c.borderRow);
    }
    EXPECT_EQ(state->keyboardLookSettings().customBorderColor(), border)
        << "a hidden row keeps its colour";
}

TEST_F(EditorPage, LegendTuningShowsOnlyWithALegendAndActsOnKeysThatHaveOne)
{
    state->keyboardLookSettings().customKeyLegends = QMap<QString, KeyLegend>();
    page->editor().select(QStringList {"Q"}, "Q");
    page->refreshNow();
    EXPECT_TRUE(page->legendTuning()->isHidden());

    page->editor().select(QStringList {"W", "E", "R"}, "W");
    state->keyboardLookSettings().customKeyLegends = QMap<QString, KeyLegend> {
        {"W", KeyLegend {KeyLegend::Kind::text, "GO", 1.0, std::nullopt}},
        {"E", KeyLegend {KeyLegend::Kind::symbol, "star.fill", 1.0, std::nullopt}}};
    settlePage();
    EXPECT_FALSE(page->legendTuning()->isHidden());
    EXPECT_FALSE(page->legendColorRow()->isHidden());
    // The last swatch of the legend colour row.
    QList<EditorSwatch *> swatches;
    for (QObject *child : page->legendColorRow()->children()) {
        if (auto *swatch = dynamic_cast<EditorSwatch *>(child))
            swatches << swatch;
    }
    ASSERT_EQ(swatches.size(), 4);
    press(swatches.last());
    EXPECT_EQ(state->keyboardLookSettings().customKeyLegends()["W"].colorHex, "#3E9BE0");
    EXPECT_EQ(state->keyboardLookSettings().customKeyLegends()["E"].colorHex, "#3E9BE0");
    EXPECT_FALSE(state->keyboardLookSettings().customKeyLegends().contains("R"))
        << "no legend is made";
}

TEST(EditorSymbols, EveryLegendIconAndEditorSymbolHasAPicture)
{
    // A name without a picture would leave an empty cell in the icon grid or a bare chip.
    QStringList names = LegendPresets::icons();
    names << "character" << "bolt.fill" << "star.square" << "face.smiling" << "textformat"
          << "photo" << "arrow.uturn.backward" << "arrow.counterclockwise" << "photo.badge.plus"
          << "keyboard";
    for (const QString &name : names)
        EXPECT_FALSE(SymbolIcons::image(name, 24, Color(1, 1, 1)).isNull()) << name.toStdString();
}

// Symbols that say what they stand for: the Standard and Text tabs differ, the nails choice of
// the hands picker is a hand rather than a mouse pointer, and an application without an icon
// is a dashed outline rather than an executable's warning.
TEST(EditorSymbols, TabsAndPickerChoicesShowPicturesOfTheirOwn)
{
    const Color ink(1, 1, 1);
    const auto picture = [&ink](const char *name) { return SymbolIcons::image(QString::fromLatin1(name), 48, ink); };
    EXPECT_NE(picture("character"), picture("textformat"));
    EXPECT_NE(picture("hand.point.up.left.fill"), picture("cursorarrow"));
    EXPECT_NE(picture("hand.point.up.left.fill"), picture("hand.raised.fill"));
    const QImage app = picture("app.dashed");
    ASSERT_FALSE(app.isNull());
    EXPECT_EQ(qAlpha(app.pixel(24, 24)), 0) << "an outline, hollow inside";
    int gaps = 0; // along the top edge the dashes leave gaps
    for (int x = 14; x < 34; ++x)
        gaps += qAlpha(app.pixel(x, 8)) < 40 && qAlpha(app.pixel(x - 1, 8)) >= 40;
    EXPECT_GE(gaps, 2);
}

TEST(EditorHost, ThePageLivesOnlyWhileTheColourModeIsCustom)
{
    AppStateHarness h;
    std::unique_ptr<AppState> state = h.launched();
    state->keyboardLookSettings().keyboardColorMode = KeyboardColorMode::colored;
    CustomKeyboardEditorHost host(*state);
    EXPECT_EQ(host.page(), nullptr);
    state->keyboardLookSettings().keyboardColorMode = KeyboardColorMode::custom;
    settlePage();
    ASSERT_NE(host.page(), nullptr);
    press(host.page()->templateTile(CustomKeyboardTemplate::blank));
    host.page()->editor().tap("A", false);
    EXPECT_TRUE(host.page()->editor().canUndo());

    state->keyboardLookSettings().keyboardColorMode = KeyboardColorMode::minimal;
    settlePage();
    EXPECT_EQ(host.page(), nullptr);
    state->keyboardLookSettings().keyboardColorMode = KeyboardColorMode::custom;
    settlePage();
    ASSERT_NE(host.page(), nullptr);
    EXPECT_FALSE(host.page()->editor().canUndo()) << "a new page has no undo";
    EXPECT_EQ(host.page()->editor().selection(), QSet<QString>({"RETURN"}));
}

TEST(EditorColorControls, HueToneBarsReportFromThePointer)
{
    Color current = Color::gray(1.0);
    HueToneBars bars([&] { return current; }, [&](const Color &c) { current = c; });
    bars.resize(300, bars.height());
    // On white the hue bar gives a clear colour of brightness 1.
    const QRectF hue = bars.hueTrack();
    clickAt(&bars, QPointF(hue.left() + 8 + (hue.width() - 16) / 3, hue.center().y()));
    EXPECT_NEAR(current.hsb().hue, 1.0 / 3, 0.01);
    EXPECT_NEAR(current.hsb().saturation, 0.75, 0.01);
    EXPECT_NEAR(current.hsb().brightness, 1.0, 0.01);
    // Dragging the tone bar through white and back keeps the hue.
    const QRectF tone = bars.toneTrack();
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(tone.right() - 1, tone.center().y()),
        QPointF(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&bars, &down);
    EXPECT_EQ(current.toHex(), "#FFFFFF");
    QMouseEvent move(QEvent::MouseMove, QPointF(tone.left() + 8 + (tone.width() - 16) * 0.4,
                                            tone.center().y()),
        QPointF(), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&bars, &move);
    EXPECT_NEAR(current.hsb().hue, 1.0 / 3, 0.01);
    EXPECT_NEAR(current.hsb().brightness, 0.8, 0.01);
}

} // namespace
} // namespace fingora
