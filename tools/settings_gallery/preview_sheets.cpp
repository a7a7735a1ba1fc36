// The setting previews for the settings gallery: every picture in each of its states, on the
// dark slot the option cards give them, and the rows built around them.

#include "preview_sheets.h"

#include "model/app/AppState.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/renderer/DisplayModeInput.h"
#include "model/renderer/FingerColors.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "ui/previews/AppearanceRows.h"
#include "ui/previews/HandPreviews.h"
#include "ui/previews/KeyPreviews.h"
#include "ui/previews/LookPreview.h"
#include "ui/previews/PreviewWidgets.h"
#include "ui/renderer/ModeFonts.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/VisualOptionCard.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextStream>
#include <QVBoxLayout>

namespace fingora::gallery {

namespace {

using Paint = PreviewWidget::Paint;

template<class Preview> Paint painting(Preview preview)
{
    return [preview](QPainter &p, const QRectF &r) { preview.paint(p, r); };
}

// One picture on the option cards' dark slot, its state written under it.
class Tile : public QWidget {
public:
    Tile(const QString &caption, Paint paint, QSize slot)
        : m_caption(caption)
        , m_paint(std::move(paint))
        , m_slot(slot)
    {
        setFixedSize(std::max(slot.width() + 12, 96), slot.height() + 12 + 16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QRectF plate((width() - m_slot.width()) / 2.0 - 6, 0, m_slot.width() + 12, m_slot.height() + 12);
        p.fillPath(ModeFonts::roundedRect(plate, 7), SettingsStyle::grey(0.1));
        const QRectF slot(plate.adjusted(6, 6, -6, -6));
        p.save();
        p.setClipRect(slot);
        m_paint(p, slot);
        p.restore();
        p.setFont(SettingsStyle::systemFont(10));
        p.setPen(SettingsStyle::white(0.6));
        p.drawText(QRectF(0, plate.bottom() + 2, width(), 14), Qt::AlignHCenter | Qt::AlignTop, m_caption);
    }

private:
    QString m_caption;
    Paint m_paint;
    QSize m_slot;
};

class Sheet : public QWidget {
public:
    Sheet()
    {
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(18, 18, 18, 18);
        m_grid->setHorizontalSpacing(10);
        m_grid->setVerticalSpacing(10);
    }
    void row(const QString &title, const QList<Tile *> &tiles)
    {
        auto *label = new QLabel(title, this);
        label->setFont(SettingsStyle::systemFont(12, FontWeight::semibold));
        label->setStyleSheet(QStringLiteral("color: rgba(255,255,255,0.85)"));
        label->setFixedWidth(130);
        const int r = m_grid->rowCount();
        m_grid->addWidget(label, r, 0, Qt::AlignTop);
        for (int i = 0; i < tiles.size(); ++i)
            m_grid->addWidget(tiles[i], r, i + 1, Qt::AlignLeft | Qt::AlignTop);
    }
    void wide(QWidget *w)
    {
        const int r = m_grid->rowCount();
        m_grid->addWidget(w, r, 0, 1, 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), SettingsStyle::grey(SettingsStyle::panelGrey));
    }

private:
    QGridLayout *m_grid;
};

void settleAll()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

bool saveShot(QWidget &widget, const QString &path)
{
    widget.adjustSize();
    widget.show();
    settleAll();
    if (!widget.grab().toImage().save(path)) {
        QTextStream(stderr) << "cannot write " << path << "\n";
        return false;
    }
    QTextStream(stdout) << path << "\n";
    return true;
}

QString onOff(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

} // namespace

void previewShots(SettingsContext &context, const QString &out, const QString &prefix)
{
    AppState &s = context.state;
    const bool light = s.keyboardLookSettings().keyboardTheme() == KeyboardTheme::light;
    const DemoKeyLabels::Labels labels = DemoKeyLabels::current(s.layoutSource());
    const QSize card(110, 40);

    {
        Sheet sheet;
        sheet.row("Slider ends", {
            new Tile("size 0.55", painting(MiniKeyboardSwatch {0.55}), {46, 34}),
            new Tile("size 0.9", painting(MiniKeyboardSwatch {0.9}), {46, 34}),
            new Tile("strength 0.35", painting(HighlightKeySwatch {0.35, Color(0.4, 0.8, 0.4), demoLabel(labels, "F")}), {46, 34}),
            new Tile("strength 1", painting(HighlightKeySwatch {1, Color(0.4, 0.8, 0.4), demoLabel(labels, "F")}), {46, 34}),
        });
        QList<Tile *> forms;
        forms << new Tile("auto (ISO)", painting(KeyboardFormPreview {std::nullopt, KeyboardForm::iso}), card);
        forms << new Tile("ANSI", painting(KeyboardFormPreview {KeyboardForm::ansi}), card);
        forms << new Tile("ISO", painting(KeyboardFormPreview {KeyboardForm::iso}), card);
        forms << new Tile("JIS", painting(KeyboardFormPreview {KeyboardForm::jis}), card);
        sheet.row("Keyboard form", forms);
        sheet.row("Fingerprint key", {
            new Tile("auto (none)", painting(TouchIDPreview {std::nullopt, false}), card),
            new Tile("with", painting(TouchIDPreview {true}), card),
            new Tile("without", painting(TouchIDPreview {false}), card),
        });
        sheet.row("Frame style", {
            new Tile("matte", painting(KeyboardFramePreview {KeyboardFrameStyle::matte, light}), {58, 24}),
            new Tile("metal", painting(KeyboardFramePreview {KeyboardFrameStyle::metal, light}), {58, 24}),
            new Tile("none", painting(KeyboardFramePreview {KeyboardFrameStyle::none, light}), {58, 24}),
        });
        QList<Tile *> presence;
        for (bool glass : {false, true}) {
            for (bool framed : {false, true})
                presence << new Tile(QStringLiteral("%1%2").arg(framed ? "framed" : "frameless", glass ? " glass" : ""),
                    painting(KeyboardFramePresencePreview {framed, light, glass}), {58, 24});
        }
        sheet.row("Frame on/off", presence);
        sheet.row("Theme", {
            new Tile("dark", painting(KeyboardThemePreview {KeyboardTheme::dark, homeKeyLabels(labels)}), card),
            new Tile("light", painting(KeyboardThemePreview {KeyboardTheme::light, homeKeyLabels(labels)}), card),
        });
        sheet.row("Legend colour",
            {
                new Tile("theme",
                    painting(KeyLabelColorPreview {std::nullopt,
                        s.keyboardLookSettings().keyboardTheme(), false, homeKeyLabels(labels)}),
                    card),
                new Tile("custom",
                    painting(KeyLabelColorPreview {s.keyboardLookSettings().keyLabelColorCustom(),
                        s.keyboardLookSettings().keyboardTheme(), false, homeKeyLabels(labels)}),
                    card),
                new Tile("match key",
                    painting(KeyLabelColorPreview {std::nullopt,
                        s.keyboardLookSettings().keyboardTheme(), true, homeKeyLabels(labels)}),
                    card),
            });
        QList<Tile *> modes;
        const char *modeNames[] = {"colored", "minimal", "monotone", "custom", "rgb", "cute pink"};
        for (auto mode : KeyboardColorModes::allCases)
            modes << new Tile(modeNames[int(mode)],
                painting(KeyboardModePreview {mode, DisplayModeInput::customScheme(s), homeKeyLabels(labels)}), card);
        sheet.row("Colour mode", modes);
        sheet.row("Typing bar", {
            new Tile("off", painting(TypingBarPreview {TypingBarMode::off}), card),
            new Tile("above", painting(TypingBarPreview {TypingBarMode::aboveKeyboard}), card),
            new Tile("over", painting(TypingBarPreview {TypingBarMode::overlayOnKeyboard}), card),
        });
        QList<Tile *> highlights;
        const auto asdf = [] {
            std::array<Color, 4> c;
            const Finger f[] = {Finger::leftPinky, Finger::leftRing, Finger::leftMiddle, Finger::leftIndex};
            for (int i = 0; i < 4; ++i)
                c[i] = FingerColors::palette()[f[i]];
            return c;
        }();
        const char *highlightNames[] = {"glow", "finger", "custom", "off"};
        for (auto mode : {KeyHighlightMode::off, KeyHighlightMode::glow, KeyHighlightMode::finger, KeyHighlightMode::custom})
            highlights << new Tile(highlightNames[int(mode)],
                painting(KeyHighlightPreview {mode, s.keyboardLookSettings().keyHighlightColor(),
                    26, 20, asdf, demoLabel(labels, "F")}),
                {60, 34});
        sheet.row("Highlight", highlights);
        saveShot(sheet, out + QStringLiteral("/%1-previews-keyboard.png").arg(prefix));
    }

    {
        Sheet sheet;
        QList<Tile *> looks;
        const char *lookNames[] = {"flat", "3D", "3D tall", "glass"};
        for (auto look : {KeyboardLook::flat, KeyboardLook::raised3D, KeyboardLook::raised3DTall, KeyboardLook::glass})
            looks << new Tile(lookNames[int(look)], painting(KeyboardLookPreview::make(look, s)), {188, 38});
        sheet.row("Look", looks.mid(0, 2));
        sheet.row("", looks.mid(2));
        for (bool on : {false, true}) {
            sheet.row(QStringLiteral("Rows %1").arg(onOff(on)), {
                new Tile("number row", painting(RowTogglePreview {RowTogglePreview::Row::number, on}), card),
                new Tile("space row", painting(RowTogglePreview {RowTogglePreview::Row::space, on}), card),
                new Tile("function row", painting(FunctionRowPreview {on}), card),
                new Tile("opposite shift", painting(OppositeShiftPreview {on, labels}), {140, 40}),
            });
        }
        QList<Tile *> hints;
        for (bool withHint : {false, true}) {
            for (auto style : {HotkeyHintStyle::normal, HotkeyHintStyle::glow, HotkeyHintStyle::color}) {
                if (!withHint && style != HotkeyHintStyle::normal)
                    continue;
                const char *names[] = {"normal", "glow", "colour"};
                hints << new Tile(
                    withHint ? QString::fromLatin1(names[int(style)]) : QStringLiteral("plain"),
                    painting(HotkeyHintPreview {
                        withHint, style, s.keyboardLookSettings().hotkeyHintColor()}),
                    card);
            }
        }
        sheet.row("Shortcut hints", hints);
        sheet.row("Shortcut section", {
            new Tile("full keyboard", painting(ShortcutsModePreview {false}), card),
            new Tile("shortcuts only", painting(ShortcutsModePreview {true}), card),
            new Tile("hands clear", painting(DimHandsPreview {false}), card),
            new Tile("hands dimmed", painting(DimHandsPreview {true}), card),
        });
        saveShot(sheet, out + QStringLiteral("/%1-previews-looks.png").arg(prefix));
    }

    {
        Sheet sheet;
        for (bool on : {false, true}) {
            sheet.row(QStringLiteral("Hands %1").arg(onOff(on)), {
                new Tile("extend below", painting(HandsExtendPreview {on}), card),
                new Tile("see-through", painting(HomeHandPreview {HomeHandPreview::Kind::seeThroughLetters, on}), card),
                new Tile("key on top", painting(HomeHandPreview {HomeHandPreview::Kind::pressedKeyOnTop, on}), card),
                new Tile("fingertip letter", painting(HomeHandPreview {HomeHandPreview::Kind::fingertipLetter, on}), card),
                new Tile("fade", [on](QPainter &p, const QRectF &r) { paintMiniHands(p, r, handFadePreview(on)); }, card),
            });
        }
        sheet.row("Finger colours", {
            new Tile("off", [](QPainter &p, const QRectF &r) { paintMiniHands(p, r, perFingerColorPreview(false)); }, card),
            new Tile("fill", [](QPainter &p, const QRectF &r) { paintMiniHands(p, r, perFingerStylePreview(PerFingerStyle::fill)); }, card),
            new Tile("nails", [](QPainter &p, const QRectF &r) { paintMiniHands(p, r, perFingerStylePreview(PerFingerStyle::circle)); }, card),
        });
        QList<Tile *> active;
        const char *activeNames[] = {"off", "finger", "custom"};
        for (auto mode : {ActiveFingerColorMode::off, ActiveFingerColorMode::finger, ActiveFingerColorMode::custom})
            active << new Tile(activeNames[int(mode)],
                painting(ActiveFingerSwatch {
                    mode, s.handsAndCoachSettings().handActiveColor(), false, light}),
                card);
        active << new Tile("key only", painting(ActiveFingerSwatch {ActiveFingerColorMode::finger, {}, false, light, ActiveFingerSwatch::Part::key}), card);
        active << new Tile("finger only", painting(ActiveFingerSwatch {ActiveFingerColorMode::finger, {}, false, light, ActiveFingerSwatch::Part::finger}), card);
        active << new Tile("hanging", painting(ActiveFingerSwatch {ActiveFingerColorMode::finger, {}, true, light}), card);
        sheet.row("Active finger", active);
        saveShot(sheet, out + QStringLiteral("/%1-previews-hands.png").arg(prefix));
    }

    {
        // The rows around the previews, in the panel's grey.
        Sheet sheet;
        sheet.setFixedWidth(640);
        static Published<bool> handsOff {false};
        static Published<bool> handsOn {true};
        sheet.wide(new HandsVisibilityCard(context.refresh, bind(handsOff)));
        sheet.wide(new HandsVisibilityCard(context.refresh, bind(handsOn)));
        auto *tiles = new QWidget;
        auto *tileRow = new QHBoxLayout(tiles);
        tileRow->setContentsMargins(0, 0, 0, 0);
        tileRow->setSpacing(8);
        const char *titles[] = {"look.flat", "3D", "3D Høy", "Glass"};
        for (auto look : {KeyboardLook::flat, KeyboardLook::raised3D, KeyboardLook::raised3DTall, KeyboardLook::glass})
            tileRow->addWidget(new KeyboardLookTile(context.refresh, s, look,
                [t = QString::fromUtf8(titles[int(look)])] { return SettingsStyle::localized(t); }));
        sheet.wide(tiles);
        sheet.wide(perFingerColorRow(context));
        s.keyboardLookSettings().hotkeyHintStyle = HotkeyHintStyle::color;
        sheet.wide(new HotkeyHintStyleRow(context));
        s.keyboardLookSettings().glassEngine = GlassEngine::clearPane;
        sheet.wide(new GlassTuningSettings(context));
        context.refresh.refreshNow();
        saveShot(sheet, out + QStringLiteral("/%1-previews-rows.png").arg(prefix));
    }
}

} // namespace fingora::gallery
