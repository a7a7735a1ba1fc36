#include "model/app/AppState.h"
#include "model/input/InputSettings.h"
#include "model/keymodel/L10n.h"
#include "model/renderer/FingerColors.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/settings/PreviewColors.h"
#include "ui/pickers/PickerKit.h"
#include "ui/pickers/PickerViews.h"
#include "ui/previews/KeyPreviews.h"
#include "ui/previews/LookPreview.h"
#include "ui/previews/PreviewWidgets.h"
#include "ui/settings/KitSlider.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsStyle.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace fingora {

namespace {

enum class Pane { utseende, farge, markering, felt };

struct PaneInfo {
    Pane pane;
    QString symbol;
    QString title;
    SettingsDeepLink link;
};

const QList<PaneInfo> &panes()
{
    static const QList<PaneInfo> list = {
        {Pane::utseende, "keyboard", "Utseende", {"anchor:tastaturutseende", "visibility"}},
        {Pane::farge, "paintpalette.fill", "Farge", {"anchor:tastaturfarge", "visibility"}},
        {Pane::markering, "hand.tap.fill", "Markering", {"anchor:markering", "visibility"}},
        {Pane::felt, "text.cursor", "Felt", {"anchor:skrivefelt", "keyboard"}},
    };
    return list;
}

// A label written as its own lookup key: the table's text where the table has one (so it
// follows the language), else the literal itself.
TextFn literal(const QString &text)
{
    return [text] { return L10n::shared().string(text); };
}

// Texts whose literal is both the lookup key and the fallback.
QString localizedLiteral(const QString &text)
{
    return L10n::shared().string(text);
}

bool isLight(const AppState &s)
{
    return s.keyboardLookSettings().keyboardTheme() == KeyboardTheme::light;
}

// The panel's only state: the pane on show.
struct PanelState {
    Pane pane = Pane::utseende;
    QList<std::pair<Pane, QWidget *>> paneWidgets;
    void show(Pane p)
    {
        pane = p;
        for (auto &[which, widget] : paneWidgets)
            widget->setVisible(which == p);
    }
};

class RailButton : public PickerControl {
public:
    RailButton(PickerContext &c, PaneInfo info, std::shared_ptr<PanelState> panel)
        : PickerControl(c,
            [this, panel, p = info.pane] {
                panel->show(p);
                // The rail's other buttons repaint with it.
                if (parentWidget())
                    parentWidget()->update();
            })
        , m_info(std::move(info))
        , m_panel(std::move(panel))
    {
        setObjectName("rail:" + m_info.title);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {60, 8 + 17 + 3 + 12 + 8}; }
    bool isSelected() const { return m_panel->pane == m_info.pane; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PickerStyle st = style();
        const bool on = isSelected();
        const QRectF r = rect();
        if (on) {
            QPainterPath path;
            path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
            p.fillPath(path, PickerStyle::accent(st.light ? 0.16 : 0.22));
            p.strokePath(path, QPen(PickerStyle::accent(0.6), 1));
        }
        const QColor fg = on
            ? (st.light ? QColor::fromRgbF(0.26f, 0.31f, 0.78f) : QColor(Qt::white))
            : st.secondaryText();
        SettingsStyle::symbol(p, m_info.symbol, QRectF(r.center().x() - 9, 8, 18, 18), fg);
        QFont f = SettingsStyle::systemFont(9.5);
        const double w = QFontMetricsF(f).horizontalAdvance(m_info.title);
        const double avail = r.width() - 4;
        if (w > avail)
            f.setPixelSize(std::max(1, int(9.5 * std::max(0.7, avail / w))));
        p.setFont(f);
        p.setPen(fg);
        p.drawText(QRectF(2, 8 + 17 + 3, avail, 13), Qt::AlignCenter,
            QFontMetricsF(f).elidedText(m_info.title, Qt::ElideRight, avail));
    }

private:
    PaneInfo m_info;
    std::shared_ptr<PanelState> m_panel;
};

class Rail : public QWidget {
public:
    explicit Rail(PickerContext &c)
        : m_context(c)
    {
        setFixedWidth(76);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PickerStyle st = PickerStyle::of(m_context.state);
        // Rounded where it meets the popover's corners.
        QPainterPath shape;
        shape.addRoundedRect(QRectF(0, 0, width() + 20, height()), 10, 10);
        p.setClipRect(rect());
        p.fillPath(
            shape, st.light ? QColor::fromRgbF(0, 0, 0, 0.04f) : QColor::fromRgbF(0, 0, 0, 0.22f));
        p.fillRect(QRectF(width() - 1, 0, 1, height()), st.hairline());
    }

private:
    PickerContext &m_context;
};

// The panel's own footer: the link of the pane on show.
class PaneFooter : public PickerControl {
public:
    PaneFooter(PickerContext &c, std::shared_ptr<PanelState> panel)
        : PickerControl(c, [&c, panel] {
            for (const PaneInfo &info : panes()) {
                if (info.pane == panel->pane && c.openSettings)
                    c.openSettings(info.link);
            }
        })
    {
        setObjectName(QStringLiteral("footer"));
        // Drawn like the quick pickers' footer.
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *look = PickerKit::footer(c, {});
        look->setObjectName(QStringLiteral("footerLook"));
        look->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(look);
    }
};

QWidget *sectionHeader(PickerContext &c, const QString &title, const QString &icon)
{
    return PickerKit::header(c, literal(title), icon);
}

QWidget *groupLabel(PickerContext &c, const QString &text, const QString &help = {})
{
    QWidget *w = PickerKit::note(
        c, [text] { return localizedLiteral(text); }, 11,
        [](const PickerStyle &st) { return st.secondaryText(); });
    QFont f = w->font();
    f.setWeight(QFont::Medium);
    w->setFont(f);
    if (!help.isEmpty()) {
        w->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        w->setToolTip(localizedLiteral(help));
    }
    return w;
}

PickerTile *optionTile(PickerContext &c, const QString &label, FlagFn selected,
    std::function<void()> action, QWidget *preview, const QString &id)
{
    auto *tile
        = new PickerTile(c, literal(label), std::move(selected), 24, std::move(action), preview);
    tile->setObjectName(id);
    return tile;
}

PickerChip *panelChip(PickerContext &c, const QString &label, FlagFn selected,
    std::function<void()> action, const QString &id)
{
    auto *chip = new PickerChip(
        c, literal(label), std::move(selected), std::move(action), ChipMetrics {5});
    chip->setObjectName(id);
    return chip;
}

QWidget *utseende(PickerContext &c)
{
    AppState &s = c.state;
    QList<QWidget *> looks;
    for (const auto &[look, label] : {std::pair {KeyboardLook::flat, QStringLiteral("Flatt")},
             {KeyboardLook::raised3D, QStringLiteral("3D")},
             {KeyboardLook::raised3DTall, QStringLiteral("3D Høy")},
             {KeyboardLook::glass, QStringLiteral("Glass")}}) {
        auto *preview = new PreviewWidget([&s, look = look](QPainter &p, const QRectF &r) {
            KeyboardLookPreview::make(look, s).paint(p, r.adjusted(3, 0, -3, 0));
        });
        auto *tile = new PickerTile(
            c, literal(label),
            [&s, look = look] { return s.keyboardLookSettings().keyboardLook() == look; }, 26,
            [&s, look = look] { s.keyboardLookSettings().keyboardLook = look; }, preview,
            TileMetrics {9.5, 2});
        tile->setObjectName("look:" + label);
        looks << tile;
    }

    // Chassis block: frame styles and the back panel, for the flat look.
    QList<QWidget *> frames;
    for (const auto &[style, label, help] :
        {std::tuple {KeyboardFrameStyle::matte, QStringLiteral("Matt"),
             QStringLiteral("En glatt ramme med mykt lys og lite gjenskinn.")},
            {KeyboardFrameStyle::metal, QStringLiteral("Metall"),
                QStringLiteral("Børstet metall med gjenskinn.")},
            {KeyboardFrameStyle::none, QStringLiteral("Uten ramme"),
                QStringLiteral("Ingen ytterramme. Bakpanelet beholdes, og festet tempo vises med "
                               "egen bakgrunn.")}}) {
        auto *preview = PreviewWidget::of([&s, style = style] {
            return KeyboardFramePreview {style, isLight(s)};
        });
        PickerTile *tile = optionTile(
            c, label,
            [&s, style = style] { return s.keyboardLookSettings().keyboardFrameStyle() == style; },
            [&s, style = style] { s.keyboardLookSettings().keyboardFrameStyle = style; }, preview,
            "frame:" + label);
        tile->setToolTip(localizedLiteral(help));
        tile->setAccessibleName(localizedLiteral(QStringLiteral("Ramme: ")) + label);
        frames << tile;
    }
    QList<QWidget *> backs;
    for (const auto &[style, label] :
        {std::pair {BackPanelStyle::automatic, QStringLiteral("Auto")},
            {BackPanelStyle::light, QStringLiteral("Lyst")},
            {BackPanelStyle::dark, QStringLiteral("Mørk")},
            {BackPanelStyle::metal, QStringLiteral("Metall")}})
        backs << panelChip(
            c, label,
            [&s, style = style] { return s.keyboardLookSettings().keyboardBackPanel() == style; },
            [&s, style = style] { s.keyboardLookSettings().keyboardBackPanel = style; },
            "back:" + label);
    QWidget *chassis = PickerKit::stack(
        {PickerKit::rule(c),
            PickerKit::stack(
                {groupLabel(c, "Ramme", "Ytterkanten rundt tastaturet."), PickerKit::row(frames)},
                6),
            PickerKit::stack({groupLabel(c, "Bak tastene", "Bakpanelet er flaten mellom tastene."),
                                 PickerKit::row(backs),
                                 PickerKit::note(
                                     c,
                                     [] {
                                         return localizedLiteral(
                                             "Auto tilpasser bakpanelet til ramme, farge og tema.");
                                     },
                                     10, [](const PickerStyle &st) { return st.secondaryText(); })},
                6)},
        10);
    chassis->setObjectName(QStringLiteral("chassis"));

    // Frame-presence block: with or without the frame, for the raised and glass looks.
    QList<QWidget *> presence;
    for (const bool framed : {true, false}) {
        const QString label = framed ? QStringLiteral("Med ramme") : QStringLiteral("Uten ramme");
        auto *preview = PreviewWidget::of([&s, framed] {
            return KeyboardFramePresencePreview {
                framed, isLight(s), s.keyboardLookSettings().keyboardLook() == KeyboardLook::glass};
        });
        PickerTile *tile = optionTile(
            c, label,
            [&s, framed] {
                return (s.keyboardLookSettings().keyboardFrameStyle() != KeyboardFrameStyle::none)
                    == framed;
            },
            [&s, framed] {
                s.keyboardLookSettings().keyboardFrameStyle
                    = framed ? s.keyboardLookSettings().lastFramedStyle : KeyboardFrameStyle::none;
            },
            preview, "presence:" + label);
        tile->setAccessibleName(localizedLiteral(label));
        presence << tile;
    }
    QWidget *presenceBlock = PickerKit::stack(
        {PickerKit::rule(c),
            PickerKit::stack(
                {groupLabel(c, "Ramme", "Ytterkanten rundt tastaturet."), PickerKit::row(presence)},
                6)},
        10);
    presenceBlock->setObjectName(QStringLiteral("presence"));

    QWidget *pane = PickerKit::stack({sectionHeader(c, "Tastatur utseende", "keyboard"),
                                         PickerKit::row(looks), chassis, presenceBlock},
        11);
    PickerKit::showWhile(
        c, chassis, [&s] { return s.showsKeyboardChassisOptions(); }, true);
    PickerKit::showWhile(
        c, presenceBlock,
        [&s] { return !s.showsKeyboardChassisOptions() && s.supportsFramelessKeyboard(); }, true);
    return pane;
}

void paintSwatches(QPainter &p, const QRectF &r, const std::array<Color, 4> &colors)
{
    const double w = 4 * 12 + 3 * 3;
    double x = r.center().x() - w / 2;
    for (const Color &color : colors) {
        QPainterPath path;
        path.addRoundedRect(QRectF(x, r.center().y() - 6, 12, 12), 3, 3);
        p.fillPath(path, color.toQColor());
        x += 15;
    }
}

// Equal columns of tiles, 6 pt apart both ways.
QGridLayout *tileGrid(QWidget *grid)
{
    auto *g = new QGridLayout(grid);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(6);
    return g;
}

QWidget *farge(PickerContext &c)
{
    AppState &s = c.state;
    auto *grid = new QWidget;
    QGridLayout *g = tileGrid(grid);
    const QList<KeyboardColorMode> modes
        = {KeyboardColorMode::colored, KeyboardColorMode::minimal, KeyboardColorMode::monotone,
            KeyboardColorMode::custom, KeyboardColorMode::rgb, KeyboardColorMode::cutePink};
    for (int i = 0; i < modes.size(); ++i) {
        const KeyboardColorMode mode = modes[i];
        auto *preview = new PreviewWidget([&s, mode](QPainter &p, const QRectF &r) {
            QHash<QString, QString> custom;
            const auto stored = s.keyboardLookSettings().customFingerColors();
            for (auto it = stored.begin(); it != stored.end(); ++it)
                custom.insert(it.key(), it.value());
            paintSwatches(p, r, PreviewColors::pickerSwatches(mode, custom));
        });
        auto *tile = new PickerTile(
            c, [mode] { return KeyboardColorModes::displayName(mode); },
            [&s, mode] { return s.keyboardLookSettings().keyboardColorMode() == mode; }, 24,
            [&s, mode] { s.keyboardLookSettings().keyboardColorMode = mode; }, preview);
        tile->setObjectName("colour:" + KeyboardColorModes::displayNameKey(mode));
        g->addWidget(tile, i / 3, i % 3);
    }
    QList<QWidget *> themes;
    for (const auto &[label, value] : {std::pair {QStringLiteral("Auto"), 0},
             {QStringLiteral("Mørk"), 1}, {QStringLiteral("Lys"), 2}})
        themes << panelChip(
            c, label, [&s, v = value] { return s.keyboardLookSettings().keyboardThemeMode() == v; },
            [&s, v = value] { s.keyboardLookSettings().keyboardThemeMode = v; }, "theme:" + label);
    return PickerKit::stack(
        {sectionHeader(c, "Tastatur farge", "paintpalette.fill"), grid, PickerKit::rule(c),
            PickerKit::stack({groupLabel(c, "Tema"), PickerKit::row(themes)}, 6)},
        11);
}

QWidget *markering(PickerContext &c)
{
    AppState &s = c.state;
    auto *grid = new QWidget;
    QGridLayout *g = tileGrid(grid);
    const QList<std::pair<KeyHighlightMode, QString>> modes
        = {{KeyHighlightMode::off, "Av"}, {KeyHighlightMode::glow, "Lett glød"},
            {KeyHighlightMode::finger, "Fingerfarge"}, {KeyHighlightMode::custom, "Egen farge"}};
    for (int i = 0; i < modes.size(); ++i) {
        const auto [mode, label] = modes[i];
        auto *preview = PreviewWidget::of([&s, mode = mode] {
            KeyHighlightPreview k;
            k.mode = mode;
            k.custom = s.keyboardLookSettings().keyHighlightColor();
            k.keyW = 26;
            k.keyH = 20;
            for (int f = 0; f < 4; ++f)
                k.asdf[f] = FingerColors::palette()[PreviewColors::homeFingers[f]];
            return k;
        });
        g->addWidget(
            optionTile(
                c, label,
                [&s, mode = mode] { return s.keyboardLookSettings().keyHighlightMode() == mode; },
                [&s, mode = mode] { s.keyboardLookSettings().keyHighlightMode = mode; }, preview,
                "highlight:" + label),
            i / 2, i % 2);
    }
    return PickerKit::stack({sectionHeader(c, "Markering ved trykk", "hand.tap.fill"), grid}, 11);
}

class FeltPreview : public QWidget {
public:
    FeltPreview(PickerContext &c, TypingBarMode mode)
        : m_context(c)
        , m_mode(mode)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool above = m_mode == TypingBarMode::aboveKeyboard;
        const double h = (above ? 5 + 2 : 0) + 16;
        double y = height() / 2.0 - h / 2;
        const double cx = width() / 2.0;
        const auto bar = [&](double top) {
            QPainterPath path;
            path.addRoundedRect(QRectF(cx - 13, top, 26, 5), 2, 2);
            p.fillPath(path, PickerStyle::accent(0.85));
        };
        if (above) {
            bar(y);
            y += 7;
        }
        QPainterPath block;
        block.addRoundedRect(QRectF(cx - 15, y, 30, 16), 3, 3);
        p.fillPath(block, PickerStyle::of(m_context.state).tint(0.12, 0.16));
        if (m_mode == TypingBarMode::overlayOnKeyboard)
            bar(y + 2);
    }

private:
    PickerContext &m_context;
    TypingBarMode m_mode;
};

QWidget *felt(PickerContext &c)
{
    AppState &s = c.state;
    QList<QWidget *> tiles;
    for (const auto &[mode, key] : {std::pair {TypingBarMode::off, "common.off"},
             {TypingBarMode::aboveKeyboard, "typingbar.above"},
             {TypingBarMode::overlayOnKeyboard, "typingbar.onKeys"}}) {
        auto *tile = new PickerTile(
            c, [k = key] { return L10n::text(k); },
            [&s, mode = mode] { return s.inputSettings().typingBarMode() == mode; }, 24,
            [&s, mode = mode] { s.inputSettings().typingBarMode = mode; },
            new FeltPreview(c, mode));
        tile->setObjectName(QStringLiteral("felt:") + QLatin1String(key));
        tiles << tile;
    }
    QWidget *explanation = PickerKit::note(
        c,
        [&s] {
            switch (s.inputSettings().typingBarMode()) {
            case TypingBarMode::aboveKeyboard:
                return QStringLiteral(
                    "Over: Et eget felt rett over tastaturet viser teksten du skriver, så du kan "
                    "lese uten å se på appen.");
            case TypingBarMode::overlayOnKeyboard:
                return QStringLiteral(
                    "Oppå: Teksten du skriver vises oppå tastene, uten å ta ekstra plass.");
            case TypingBarMode::off:
                break;
            }
            return QStringLiteral("Av: Ingen skrivefelt vises – du ser bare tastene.");
        },
        11, [](const PickerStyle &st) { return st.secondaryText(); }, 2);
    auto *slider = new KitSlider([&s] { return s.inputSettings().typingBarOpacity(); },
        [&s](double v) { s.inputSettings().typingBarOpacity = v; }, 0.15, 1.0);
    slider->setTint(PickerStyle::accent());
    slider->setObjectName(QStringLiteral("slider:typingBarOpacity"));
    QWidget *opacity = PickerKit::stack(
        {PickerKit::rule(c), PickerKit::stack({groupLabel(c, "Gjennomsiktighet"), slider}, 4)}, 11);
    opacity->setObjectName(QStringLiteral("opacity"));
    QWidget *pane = PickerKit::stack({sectionHeader(c, "Skrivefelt", "text.cursor"),
                                         PickerKit::row(tiles), explanation, opacity},
        11);
    PickerKit::showWhile(
        c, opacity, [&s] { return s.inputSettings().typingBarMode() != TypingBarMode::off; }, true);
    return pane;
}

} // namespace

namespace PickerViews {

QWidget *appearancePanel(PickerContext &c, bool startOnField)
{
    auto panel = std::make_shared<PanelState>();
    auto *root = PickerKit::frame(c, 76 + 326);
    QBoxLayout *outer = PickerKit::columnOf(root);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setDirection(QBoxLayout::LeftToRight);
    outer->setSpacing(0);

    auto *rail = new Rail(c);
    auto *railLayout = new QVBoxLayout(rail);
    railLayout->setContentsMargins(8, 8, 8, 8);
    railLayout->setSpacing(6);
    for (const PaneInfo &info : panes())
        railLayout->addWidget(new RailButton(c, info, panel));
    railLayout->addStretch(1);

    auto *column = new QWidget;
    auto *col = new QVBoxLayout(column);
    col->setContentsMargins(13, 13, 13, 13);
    col->setSpacing(11);
    const QList<std::pair<Pane, QWidget *>> built = {{Pane::utseende, utseende(c)},
        {Pane::farge, farge(c)}, {Pane::markering, markering(c)}, {Pane::felt, felt(c)}};
    // Every pane takes the tallest one's room: the picker keeps its height from tab to tab,
    // so the rail stays under the pointer.
    int tallest = 0;
    for (const auto &[pane, widget] : built)
        tallest = std::max(tallest, widget->sizeHint().height());
    for (const auto &[pane, widget] : built) {
        widget->setMinimumHeight(tallest);
        col->addWidget(widget);
        panel->paneWidgets.append({pane, widget});
    }
    col->addWidget(PickerKit::rule(c));
    col->addWidget(new PaneFooter(c, panel));
    col->addStretch(1);

    outer->addWidget(rail);
    outer->addWidget(column, 1);
    panel->show(startOnField ? Pane::felt : Pane::utseende);
    return root;
}

QWidget *build(QuickPicker picker, PickerContext &context)
{
    switch (picker) {
    case QuickPicker::Appearance:
        return appearancePanel(context, false);
    case QuickPicker::AppearanceField:
        return appearancePanel(context, true);
    case QuickPicker::Hands:
        return handsPicker(context);
    case QuickPicker::Placement:
        return placementPicker(context);
    case QuickPicker::AutoHide:
        return autoHidePicker(context);
    case QuickPicker::Speed:
        return speedPicker(context);
    }
    return nullptr;
}

} // namespace PickerViews

} // namespace fingora
