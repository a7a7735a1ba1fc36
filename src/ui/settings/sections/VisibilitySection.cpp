// The visibility section: how the keyboard and the hands look. One card; entries that belong to
// one value of a setting exist only while it holds that value.

#include "model/app/AppState.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/keymodel/L10n.h"
#include "model/overlay/OverlaySettings.h"
#include "model/renderer/DisplayModeInput.h"
#include "model/renderer/FingerColors.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/settings/SettingsFormats.h"
#include "ui/previews/AppearanceRows.h"
#include "ui/previews/HandPreviews.h"
#include "ui/previews/KeyPreviews.h"
#include "ui/previews/PreviewWidgets.h"
#include "ui/settings/AnchorRegistry.h"
#include "ui/settings/ColorRow.h"
#include "ui/settings/CustomKeyboardEditorPage.h"
#include "ui/settings/InlineSection.h"
#include "ui/settings/KitSlider.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsCard.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsSections.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"
#include "ui/settings/SliderRow.h"
#include "ui/settings/VisualOptionCard.h"
#include "ui/settings/sections/SectionParts.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace fingora::SettingsSections {

using namespace SettingsStyle;
using SectionParts::named;
using SectionParts::onlyWhile;
using SectionParts::subSetting;
using SectionParts::text;

namespace {

// The home keys of the left hand, in the order the colour previews show them.
constexpr Finger previewFingers[] = {Finger::leftPinky, Finger::leftRing, Finger::leftMiddle, Finger::leftIndex};

std::array<Color, 4> previewFingerColors()
{
    std::array<Color, 4> colors;
    for (int i = 0; i < 4; ++i)
        colors[i] = FingerColors::palette()[previewFingers[i]];
    return colors;
}

QStringList homeLabels(const AppState &state)
{
    return homeKeyLabels(DemoKeyLabels::current(state.layoutSource()));
}

// The lit key of the highlight-strength slider's ends: F as the current layout labels it.
HighlightKeySwatch highlightSwatch(const AppState &state, double strength)
{
    return {strength, Color(0.4, 0.8, 0.4),
        demoLabel(DemoKeyLabels::current(state.layoutSource()), QStringLiteral("F"))};
}

QString secondsText(double value)
{
    return L10n::shared().format(QStringLiteral("common.secondsShortFmt"), {value});
}

template<class T>
VisualOptionCard *optionCard(SettingsContext &c, const T &value, std::function<QString()> title,
    Binding<T> selection, QWidget *preview)
{
    return VisualOptionCard::make<T>(c.refresh, value, std::move(title), selection, accent(), preview);
}

QWidget *anchoredAt(SettingsContext &c, const char *anchor, QWidget *entry)
{
    c.anchors.add(QString::fromLatin1(anchor), entry);
    return entry;
}

// A colour picker that belongs to one value of a setting; leaving the value closes its popover.
QWidget *pickerWhile(SettingsContext &c, const char *name, const char *title, Published<Color> &color,
    std::function<bool()> exists)
{
    auto *picker = new ColorPickerRow(c, text(title), bind(color));
    picker->swatchButton()->setObjectName(QString::fromLatin1(name) + QStringLiteral(".swatch"));
    QWidget *sub = subSetting({picker});
    sub->setObjectName(QString::fromLatin1(name));
    return onlyWhile(c.refresh, sub, [picker, exists = std::move(exists)] {
        const bool shown = exists();
        if (!shown)
            picker->setShowPicker(false);
        return shown;
    });
}

// The faint keyboard that fades in from the left: the low end of the opacity slider. It keeps
// the mini keyboard's own size, as the plain one at the other end does.
PreviewWidget *fadingKeyboard()
{
    const MiniKeyboardSwatch swatch {0.7};
    const QSizeF own = swatch.size();
    return new PreviewWidget(
        [swatch](QPainter &p, const QRectF &r) {
            p.save();
            p.setOpacity(0.25);
            paintThroughLayer(p, r, [&](QPainter &layer) {
                swatch.paint(layer, r);
                QLinearGradient fade(r.topLeft(), r.topRight());
                fade.setColorAt(0, Qt::transparent);
                fade.setColorAt(1, Qt::white);
                layer.setCompositionMode(QPainter::CompositionMode_DestinationIn);
                layer.fillRect(r, fade);
            });
            p.restore();
        },
        QSize(int(std::ceil(own.width())), int(std::ceil(own.height()))));
}

QWidget *chassisBlock(SettingsContext &c)
{
    AppState &s = c.state;
    auto *block = new QWidget;
    auto *stack = new QVBoxLayout(block);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);

    auto *frames = new VisualOptionRow(c.refresh, text("Ramme"));
    struct Frame {
        KeyboardFrameStyle style;
        const char *title;
        const char *help;
    };
    for (const Frame &f : {Frame {KeyboardFrameStyle::matte, "Matt", "En glatt ramme med mykt lys og lite gjenskinn."},
             Frame {KeyboardFrameStyle::metal, "Metall", "Børstet metall med gjenskinn."},
             Frame {KeyboardFrameStyle::none, "Uten ramme",
                 "Ingen ytterramme. Bakpanelet beholdes, og festet tempo vises med egen bakgrunn."}}) {
        auto *frameCard = optionCard<KeyboardFrameStyle>(c, f.style, text(f.title),
            bind(s.keyboardLookSettings().keyboardFrameStyle),
            PreviewWidget::of([&s, style = f.style] {
                return KeyboardFramePreview {
                    style, s.keyboardLookSettings().keyboardTheme() == KeyboardTheme::light};
            }));
        const auto help = text(f.help);
        const auto title = text(f.title);
        const auto label = [frameCard, help, title] {
            frameCard->setToolTip(help());
            frameCard->setAccessibleName(localized(QStringLiteral("Ramme: ")) + title());
        };
        label();
        c.refresh.watch(frameCard, label);
        frames->addCard(frameCard);
    }
    stack->addWidget(frames);

    auto *panels = new VisualOptionRow(c.refresh, text("Bak tastene"));
    struct Panel {
        BackPanelStyle style;
        const char *title;
    };
    for (const Panel &b : {Panel {BackPanelStyle::automatic, "Auto"}, Panel {BackPanelStyle::light, "Lyst"},
             Panel {BackPanelStyle::dark, "Mørk"}, Panel {BackPanelStyle::metal, "Metall"}}) {
        const BackPanelStyle style = b.style;
        auto *swatch = new PreviewWidget([style](QPainter &p, const QRectF &r) {
            const QRectF box(r.center().x() - 17, r.center().y() - 11, 34, 22);
            QPainterPath shape;
            shape.addRoundedRect(box, 4, 4);
            switch (style) {
            case BackPanelStyle::automatic: {
                QLinearGradient g(box.topLeft(), box.topRight());
                g.setColorAt(0, grey(0.62));
                g.setColorAt(1, grey(0.18));
                p.fillPath(shape, g);
                break;
            }
            case BackPanelStyle::light:
                p.fillPath(shape, grey(0.95));
                break;
            case BackPanelStyle::dark:
                p.fillPath(shape, grey(0.14));
                break;
            case BackPanelStyle::metal: {
                QLinearGradient g(box.topLeft(), box.bottomLeft());
                g.setColorAt(0, grey(0.86));
                g.setColorAt(0.5, grey(0.55));
                g.setColorAt(1, grey(0.72));
                p.fillPath(shape, g);
                break;
            }
            }
        });
        panels->addCard(optionCard<BackPanelStyle>(
            c, style, text(b.title), bind(s.keyboardLookSettings().keyboardBackPanel), swatch));
    }
    stack->addWidget(panels);
    stack->addWidget(SectionParts::note(c.refresh,
        "Rammen er ytterkanten. Bakpanelet er flaten mellom tastene. Auto tilpasser bakpanelet til ramme, farge og tema.",
        11, 0.6));
    return block;
}

QWidget *framePresenceRow(SettingsContext &c)
{
    AppState &s = c.state;
    // Through the state's own setter, so the style comes back as the last framed one.
    const Binding<bool> framed {[&s] { return s.keyboardHasFrame(); },
        [&s](const bool &v) { s.setKeyboardHasFrame(v); }};
    auto *row = new VisualOptionRow(c.refresh, text("Ramme"));
    for (bool value : {true, false}) {
        const char *title = value ? "Med ramme" : "Uten ramme";
        auto *presenceCard
            = optionCard<bool>(c, value, text(title), framed, PreviewWidget::of([&s, value] {
                  return KeyboardFramePresencePreview {value,
                      s.keyboardLookSettings().keyboardTheme() == KeyboardTheme::light,
                      s.keyboardLookSettings().keyboardLook() == KeyboardLook::glass};
              }));
        const auto name = [presenceCard, t = text(title)] { presenceCard->setAccessibleName(t()); };
        name();
        c.refresh.watch(presenceCard, name);
        row->addCard(presenceCard);
    }
    return row;
}

} // namespace

InlineSection *visibility(SettingsContext &c)
{
    AppState &s = c.state;
    RefreshHub &hub = c.refresh;
    InlineSection *section = SettingsSections::section(c, QStringLiteral("visibility"));
    auto *body = new SettingsCard;
    const auto percent = [](double v) { return SettingsFormats::percentLabel(v); };

    // 1-7: size, opacity, highlight strength and duration.
    auto *size
        = new VisualSliderRow(hub, text("settings.size"), bind(s.overlaySettings().overlayScale),
            0.5, 2.0, 0.05, percent, PreviewWidget::of([] { return MiniKeyboardSwatch {0.55}; }),
            PreviewWidget::of([] { return MiniKeyboardSwatch {0.9}; }));
    size->slider()->setObjectName(QStringLiteral("visibility.size.slider"));
    body->addRow(size);
    // A size the screen's work area does not hold is drawn at the largest one it does; the
    // chosen one stays for a larger screen, and the slider says so.
    auto *fitted = new SettingsText(
        hub,
        [&s] {
            return L10n::shared().format(QStringLiteral("settings.size.fitted"),
                {SettingsFormats::roundedPercentLabel(s.shownOverlayScale())});
        },
        systemFont(11), white(0.6), true);
    fitted->setObjectName(QStringLiteral("visibility.size.fitted"));
    body->addRow(onlyWhile(hub, fitted,
        [&s] { return s.shownOverlayScale() < s.overlaySettings().overlayScale() - 0.0005; }));
    body->addDivider();
    auto *opacity = new VisualSliderRow(hub, text("settings.visibility"),
        bind(s.overlaySettings().overlayOpacity), 0.3, 1.0, 0.01, percent, fadingKeyboard(),
        PreviewWidget::of([] { return MiniKeyboardSwatch {0.7}; }));
    opacity->slider()->setObjectName(QStringLiteral("visibility.opacity.slider"));
    body->addRow(opacity);
    body->addDivider();
    body->addRow(new VisualSliderRow(hub, text("settings.highlightStrength2"),
        bind(s.overlaySettings().highlightStrength), 0.3, 1.0, 0.01, percent,
        PreviewWidget::of([&s] { return highlightSwatch(s, 0.35); }),
        PreviewWidget::of([&s] { return highlightSwatch(s, 1.0); })));
    body->addDivider();
    body->addRow(new SliderRow(hub, text("settings.highlightDuration"),
        bind(s.overlaySettings().feedbackDuration), 0.3, 2.0, 0.1, secondsText));
    body->addDivider();

    // 9-10: how a pressed key lights up.
    auto *highlight = new VisualOptionRow(hub, text("settings.keyHighlight"));
    struct Highlight {
        KeyHighlightMode mode;
        const char *title;
    };
    for (const Highlight &h : {Highlight {KeyHighlightMode::off, "common.off"},
             Highlight {KeyHighlightMode::glow, "highlight.glow"},
             Highlight {KeyHighlightMode::finger, "common.fingerColor"},
             Highlight {KeyHighlightMode::custom, "common.customColor"}})
        highlight->addCard(optionCard<KeyHighlightMode>(c, h.mode, text(h.title),
            bind(s.keyboardLookSettings().keyHighlightMode), PreviewWidget::of([&s, mode = h.mode] {
                return KeyHighlightPreview {mode, s.keyboardLookSettings().keyHighlightColor(), 32,
                    28, previewFingerColors(),
                    demoLabel(DemoKeyLabels::current(s.layoutSource()), QStringLiteral("F"))};
            })));
    body->addRow(anchoredAt(c, "anchor:markering", highlight));
    auto *highlightColor = subSetting({new ColorRow(
        c, text("settings.highlightColor"), bind(s.keyboardLookSettings().keyHighlightColor))});
    highlightColor->setObjectName(QStringLiteral("visibility.highlightColor"));
    body->addRow(onlyWhile(hub, highlightColor,
        [&s] { return s.keyboardLookSettings().keyHighlightMode() == KeyHighlightMode::custom; }));
    body->addDivider();

    // 12-15: key look, frame and back panel, glass.
    auto *looks = new VisualOptionRow(hub, text("settings.keyboardLook"));
    struct Look {
        KeyboardLook look;
        const char *title;
    };
    for (const Look &l : {Look {KeyboardLook::flat, "look.flat"}, Look {KeyboardLook::raised3D, "3D"},
             Look {KeyboardLook::raised3DTall, "3D Høy"}, Look {KeyboardLook::glass, "Glass"}})
        looks->addCard(named(new KeyboardLookTile(hub, s, l.look, text(l.title)), "visibility.look"));
    body->addRow(anchoredAt(c, "anchor:tastaturutseende", looks));
    auto *chassis = chassisBlock(c);
    chassis->setObjectName(QStringLiteral("visibility.chassis"));
    body->addRow(onlyWhile(hub, chassis, [&s] { return s.showsKeyboardChassisOptions(); }));
    auto *presence = framePresenceRow(c);
    presence->setObjectName(QStringLiteral("visibility.framePresence"));
    body->addRow(onlyWhile(hub, presence,
        [&s] { return !s.showsKeyboardChassisOptions() && s.supportsFramelessKeyboard(); }));
    auto *glass = new GlassTuningSettings(c);
    glass->setObjectName(QStringLiteral("visibility.glass"));
    body->addRow(onlyWhile(hub, glass,
        [&s] { return s.keyboardLookSettings().keyboardLook() == KeyboardLook::glass; }));
    body->addDivider();

    // 17-20: colour mode in two rows of three, then the rgb speed.
    struct Mode {
        KeyboardColorMode mode;
        const char *title;
    };
    const auto modeCard = [&](const Mode &m) {
        return optionCard<KeyboardColorMode>(c, m.mode, text(m.title),
            bind(s.keyboardLookSettings().keyboardColorMode),
            PreviewWidget::of([&s, mode = m.mode] {
                std::optional<CustomColorScheme> scheme;
                if (mode == KeyboardColorMode::custom)
                    scheme = DisplayModeInput::customScheme(s);
                return KeyboardModePreview {mode, scheme, homeLabels(s)};
            }));
    };
    auto *modes = new VisualOptionRow(hub, text("settings.keyboardColor"));
    for (const Mode &m : {Mode {KeyboardColorMode::colored, "kbcolor.colored"},
             Mode {KeyboardColorMode::monotone, "kbcolor.monotone"}, Mode {KeyboardColorMode::minimal, "common.off"}})
        modes->addCard(modeCard(m));
    body->addRow(anchoredAt(c, "anchor:tastaturfarge", modes));
    auto *moreModes = new QWidget;
    auto *moreRow = new QHBoxLayout(moreModes);
    moreRow->setContentsMargins(0, 0, 0, 6);
    moreRow->setSpacing(8);
    for (const Mode &m : {Mode {KeyboardColorMode::rgb, "kbcolor.rgb"}, Mode {KeyboardColorMode::cutePink, "kbcolor.cutePink"},
             Mode {KeyboardColorMode::custom, "common.custom"}})
        moreRow->addWidget(modeCard(m), 1, Qt::AlignVCenter);
    body->addRow(moreModes);
    // 19: the custom design's editor, while the colour mode is custom.
    auto *editor = subSetting({new CustomKeyboardEditorHost(s, c.windows)});
    editor->setObjectName(QStringLiteral("visibility.customEditor"));
    body->addRow(onlyWhile(hub, editor, [&s] {
        return s.keyboardLookSettings().keyboardColorMode() == KeyboardColorMode::custom;
    }));
    auto *rgbSpeed
        = subSetting({new SliderRow(hub, text("rgb.speed"), bind(s.keyboardLookSettings().rgbSpeed),
            0.25, 3.0, 0.25, [](double v) { return SettingsFormats::speedLabel(v); })});
    rgbSpeed->setObjectName(QStringLiteral("visibility.rgbSpeed"));
    body->addRow(onlyWhile(hub, rgbSpeed,
        [&s] { return s.keyboardLookSettings().keyboardColorMode() == KeyboardColorMode::rgb; }));
    body->addDivider();

    // 22: theme.
    auto *theme = new VisualOptionRow(hub, text("settings.theme"));
    theme->addCard(optionCard<qint64>(c, 0, text("common.auto"),
        bind(s.keyboardLookSettings().keyboardThemeMode), PreviewWidget::of([&s] {
            return KeyboardThemePreview {
                s.systemIsDark() ? KeyboardTheme::dark : KeyboardTheme::light, homeLabels(s)};
        })));
    theme->addCard(optionCard<qint64>(c, 1, text("theme.dark"),
        bind(s.keyboardLookSettings().keyboardThemeMode), PreviewWidget::of([&s] {
            return KeyboardThemePreview {KeyboardTheme::dark, homeLabels(s)};
        })));
    theme->addCard(optionCard<qint64>(c, 2, text("theme.light"),
        bind(s.keyboardLookSettings().keyboardThemeMode), PreviewWidget::of([&s] {
            return KeyboardThemePreview {KeyboardTheme::light, homeLabels(s)};
        })));
    body->addRow(anchoredAt(c, "anchor:tastaturtema", theme));
    body->addDivider();

    // 24-25: legend colour.
    auto *legend = new VisualOptionRow(hub, text("settings.keyTextColor"));
    struct Legend {
        KeyLabelColorMode mode;
        const char *title;
    };
    for (const Legend &l : {Legend {KeyLabelColorMode::followTheme, "keytext.followTheme"},
             Legend {KeyLabelColorMode::matchKey, "keytext.matchKey"}, Legend {KeyLabelColorMode::custom, "common.custom"}})
        legend->addCard(optionCard<KeyLabelColorMode>(c, l.mode, text(l.title),
            bind(s.keyboardLookSettings().keyLabelColorMode),
            PreviewWidget::of([&s, mode = l.mode] {
                std::optional<Color> custom;
                if (mode == KeyLabelColorMode::custom)
                    custom = s.keyboardLookSettings().keyLabelColorCustom();
                return KeyLabelColorPreview {custom, s.keyboardLookSettings().keyboardTheme(),
                    mode == KeyLabelColorMode::matchKey, homeLabels(s)};
            })));
    body->addRow(anchoredAt(c, "anchor:tasttekstfarge", legend));
    body->addRow(pickerWhile(c, "visibility.textColor", "settings.textColor",
        s.keyboardLookSettings().keyLabelColorCustom, [&s] {
            return s.keyboardLookSettings().keyLabelColorMode() == KeyLabelColorMode::custom;
        }));
    body->addDivider();

    // 27-38: the hands' colours.
    body->addRow(anchoredAt(c, "anchor:perfingerfarger", perFingerColorRow(c)));
    body->addDivider();
    body->addRow(new ColorPickerRow(
        c, text("settings.fillColor"), bind(s.handsAndCoachSettings().handFillColor)));
    body->addDivider();
    body->addRow(new SliderRow(hub, text("settings.fillOpacity"),
        bind(s.handsAndCoachSettings().handFillOpacity), 0.05, 1.0, 0.05, percent));
    body->addDivider();
    body->addRow(new ColorPickerRow(
        c, text("settings.strokeColor"), bind(s.handsAndCoachSettings().handStrokeColor)));
    body->addDivider();
    body->addRow(new SliderRow(hub, text("settings.strokeOpacity"),
        bind(s.handsAndCoachSettings().handStrokeOpacity), 0.1, 1.0, 0.05, percent));
    body->addDivider();
    auto *press = new VisualOptionRow(hub, text("settings.pressColor"));
    struct Press {
        ActiveFingerColorMode mode;
        const char *title;
    };
    for (const Press &m : {Press {ActiveFingerColorMode::off, "common.off"},
             Press {ActiveFingerColorMode::finger, "common.fingerColor"},
             Press {ActiveFingerColorMode::custom, "common.customColor"}})
        press->addCard(optionCard<ActiveFingerColorMode>(c, m.mode, text(m.title),
            bind(s.handsAndCoachSettings().handActiveColorMode),
            PreviewWidget::of([&s, mode = m.mode] {
                return ActiveFingerSwatch {mode, s.handsAndCoachSettings().handActiveColor(), false,
                    false, ActiveFingerSwatch::Part::all, 0};
            })));
    body->addRow(anchoredAt(c, "anchor:fargevedtrykk", press));
    body->addRow(pickerWhile(c, "visibility.activeColor", "settings.activeColor",
        s.handsAndCoachSettings().handActiveColor, [&s] {
            return s.handsAndCoachSettings().handActiveColorMode() == ActiveFingerColorMode::custom;
        }));

    section->addToBody(body);
    return section;
}

} // namespace fingora::SettingsSections
