// Renders the keyboard to PNG files so a person can look at every variant:
//
//   keyboard_gallery --out DIR [--form ansi,iso,jis|all] [--look
//   flat,raised3D,raised3DTall,glass|all]
//       [--theme dark,light|all] [--color-mode colored,minimal,monotone,custom,rgb,cutePink|all]
//       [--frame matte,metal,none|all] [--back-panel auto,light,dark,metal|all]
//       [--highlight KEY[,KEY...]] [--modifiers shift,control,option,command,fn]
//       [--display-mode colorsOnly,fingersOnly,fingersAndColors,statisticsHeatmap,handsOverlay|all]
//       [--scale S] [--dpr R] [--touch-id] [--no-function-row] [--no-number-row] [--typing TEXT]
//       [--every-key] [--coach knobs,breathe,wave,fingerColors,heartbeat,knobLift,praise|all]
//       [--mini-hands]
//
// Each list option multiplies the combinations; "all" takes every case. A key is named as the
// keyboard names it ("A", "1", "RETURN", "SPACE", "F5", "UP") or by a typed character ("!", "å").
// With held modifiers the keys show the shortcut names of a small built-in table, and the lit key
// is pressed with them (a chord). --every-key lights each key of the form in turn. --coach
// draws the home-row coach's cue (with its explanation) a moment after it starts; --mini-hands
// writes the small hand pictures of the settings cards instead.

#include "runtime/VirtualScheduler.h"
#include "model/hands/HomeRowCoach.h"
#include "model/hands/MiniHandView.h"
#include "model/keymodel/KeyStatistics.h"
#include "model/renderer/ColorsOnlyView.h"
#include "model/renderer/DisplayModeInput.h"
#include "model/renderer/FingerColors.h"
#include "platform/ports/MemorySettingsStore.h"
#include "ui/hands/HandsOverlayWidget.h"
#include "ui/hands/MiniHandPainter.h"
#include "ui/renderer/DisplayModeWidgets.h"
#include "model/renderer/KeyboardLayout.h"
#include "ui/renderer/KeyboardPainter.h"
#include "ui/renderer/MacKeyboardWidget.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>
#include <functional>

using namespace fingora;

namespace {

template<class E> struct Named {
    const char *name;
    E value;
};

const Named<KeyboardForm> forms[]
    = {{"ansi", KeyboardForm::ansi}, {"iso", KeyboardForm::iso}, {"jis", KeyboardForm::jis}};
const Named<KeyboardLook> looks[]
    = {{"flat", KeyboardLook::flat}, {"raised3D", KeyboardLook::raised3D},
        {"raised3DTall", KeyboardLook::raised3DTall}, {"glass", KeyboardLook::glass}};
const Named<KeyboardTheme> themes[]
    = {{"dark", KeyboardTheme::dark}, {"light", KeyboardTheme::light}};
const Named<KeyboardColorMode> colorModes[]
    = {{"colored", KeyboardColorMode::colored}, {"minimal", KeyboardColorMode::minimal},
        {"monotone", KeyboardColorMode::monotone}, {"custom", KeyboardColorMode::custom},
        {"rgb", KeyboardColorMode::rgb}, {"cutePink", KeyboardColorMode::cutePink}};
const Named<KeyboardFrameStyle> frames[] = {{"matte", KeyboardFrameStyle::matte},
    {"metal", KeyboardFrameStyle::metal}, {"none", KeyboardFrameStyle::none}};
const Named<BackPanelStyle> panels[]
    = {{"auto", BackPanelStyle::automatic}, {"light", BackPanelStyle::light},
        {"dark", BackPanelStyle::dark}, {"metal", BackPanelStyle::metal}};
const Named<DisplayMode> modes[] = {{"colorsOnly", DisplayMode::colorsOnly},
    {"fingersOnly", DisplayMode::fingersOnly}, {"fingersAndColors", DisplayMode::fingersAndColors},
    {"statisticsHeatmap", DisplayMode::statisticsHeatmap},
    {"handsOverlay", DisplayMode::handsOverlay}};
const Named<HomeRowCoachVariant> cues[] = {{"knobs", HomeRowCoachVariant::knobs},
    {"breathe", HomeRowCoachVariant::breathe}, {"wave", HomeRowCoachVariant::wave},
    {"fingerColors", HomeRowCoachVariant::fingerColors},
    {"heartbeat", HomeRowCoachVariant::heartbeat}, {"knobLift", HomeRowCoachVariant::knobLift},
    {"praise", HomeRowCoachVariant::praise}};

// The chosen cases of one option, in the table's order; an unknown name stops the program.
template<class E, std::size_t N>
QList<Named<E>> pick(const QString &option, const QString &value, const Named<E> (&table)[N])
{
    QList<Named<E>> out;
    if (value == QLatin1String("all")) {
        for (const auto &n : table)
            out.append(n);
        return out;
    }
    for (const QString &part : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto *found = std::find_if(std::begin(table), std::end(table), [&](const auto &n) {
            return part.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0;
        });
        if (found == std::end(table)) {
            QTextStream(stderr) << "unknown " << option << ": " << part << "\n";
            std::exit(2);
        }
        out.append(*found);
    }
    return out;
}

struct Modifier {
    const char *name;
    ActiveModifiers::Bit bit;
    const char *heldKey;
};
const Modifier modifierTable[] = {{"shift", ActiveModifiers::shift, "SHIFT_L"},
    {"control", ActiveModifiers::control, "CONTROL_L"},
    {"option", ActiveModifiers::option, "OPTION_L"},
    {"command", ActiveModifiers::command, "COMMAND_L"}, {"fn", ActiveModifiers::fn, "FN"}};

// A small shortcut table so held modifiers have names to show.
HotkeyMapping demoMapping()
{
    const auto labels = [](std::initializer_list<std::pair<const char *, const char *>> pairs) {
        HotkeyMapping::Labels l;
        for (const auto &[key, label] : pairs)
            l.insert(QString::fromUtf8(key), QString::fromUtf8(label));
        return l;
    };
    HotkeyMapping::Mappings m;
    m[ActiveModifiers {ActiveModifiers::command}]
        = labels({{"C", "Copy"}, {"V", "Paste"}, {"X", "Cut"}, {"Z", "Undo"}, {"A", "Select all"},
            {"S", "Save"}, {"F", "Find"}, {"Q", "Quit"}, {"W", "Close"}, {"T", "New tab"},
            {"SPACE", "Spotlight"}, {"TAB", "Switch app"}, {"F5", "Dictation"}});
    m[ActiveModifiers {ActiveModifiers::control}]
        = labels({{"C", "Copy"}, {"V", "Paste"}, {"X", "Cut"}, {"Z", "Undo"}, {"S", "Save"}});
    m[ActiveModifiers {ActiveModifiers::shift}] = labels({{"1", "!"}, {"2", "\""}, {"3", "#"},
        {"7", "/"}, {"8", "("}, {"9", ")"}, {"0", "="}, {"+", "?"}});
    m[ActiveModifiers {ActiveModifiers::option}]
        = labels({{"2", "@"}, {"3", "£"}, {"4", "$"}, {"7", "|"}, {"8", "["}, {"9", "]"}});
    m[ActiveModifiers {ActiveModifiers::control, ActiveModifiers::command}]
        = labels({{"SPACE", "Emoji"}, {"F", "Full screen"}, {"Q", "Lock"}});
    return HotkeyMapping(QStringLiteral("Norsk"), QStringLiteral("demo"), m);
}

// A designed keyboard for the custom colour mode: a few key colours, a border, tinted chassis.
CustomColorScheme demoScheme()
{
    CustomColorScheme s;
    s.fingerColors = {{QStringLiteral("3"), QStringLiteral("#3C8DFF")},
        {QStringLiteral("6"), QStringLiteral("#FF6B3C")}};
    s.keyColors = {{QStringLiteral("ESCAPE"), QStringLiteral("#E0303A")},
        {QStringLiteral("SPACE"), QStringLiteral("#2F3A4A")},
        {QStringLiteral("RETURN"), QStringLiteral("#2DBE6C")}};
    s.borderColor = Color(1, 1, 1, 0.35);
    s.borderEnabled = true;
    s.backPanelColor = Color(0.16, 0.2, 0.3);
    s.frameColor = Color(0.55, 0.6, 0.7);
    return s;
}

// A key name as part of a file name: letters and digits stay, anything else is its code point.
QString fileSafe(const QString &name)
{
    QString out;
    for (const QChar c : name) {
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c.isDigit())
            out += c;
        else
            out += QStringLiteral("u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}

// A press that lights `name`: the key code whose physical place or canonical name it is, else a
// press typing it (so "!" lights "1" as typing it would).
KeyEvent pressFor(const QString &name, Date when, KeyModifiers modifiers = {})
{
    // A letter or other single character types itself in lower case.
    const QString typed = name.size() == 1 ? name.toLower() : QString();
    // The arrow cluster is one key on the keyboard: its left arrow stands for it.
    const QString key = name == QLatin1String("ARROWS") ? QStringLiteral("LEFT") : name.toUpper();
    for (std::uint16_t code = 0; code < 128; ++code) {
        const KeyEvent bare = KeyEvent::make(code, QString(), {}, when);
        if (bare.physicalKey() == key || bare.normalizedKey() == key)
            return KeyEvent::make(code, typed, modifiers, when);
    }
    return KeyEvent::make(0xFFFF, name, modifiers, when);
}

// Every key the keyboard of a form draws, in row order (the ISO Enter once).
QStringList everyKey(KeyboardForm form)
{
    MacKeyboardView view;
    view.form = form;
    view.hasTouchID = false;
    QStringList keys;
    for (const PlacedKey &placed : KeyboardLayout::of(view).keys) {
        const QString name = placed.key.normalizedKey.value_or(QString());
        if (!name.isEmpty() && !keys.contains(name))
            keys << name;
    }
    return keys;
}

// The small hand pictures of the settings cards, each in the two themes' card colours.
int writeMiniHands(const QDir &out, double dpr)
{
    struct Picture {
        const char *name;
        MiniHandView view;
        QSizeF size;
    };
    MiniHandView perFinger;
    perFinger.perFinger = true;
    MiniHandView dots = perFinger;
    dots.perFingerStyle = PerFingerStyle::circle;
    MiniHandView active;
    active.activeFingerName = QStringLiteral("index");
    MiniHandView nails;
    nails.nailZoom = true;
    nails.perFinger = true;
    MiniHandView faded;
    faded.floatFade = true;
    faded.hideThumb = true;
    const Picture pictures[] = {{"defaults", MiniHandView(), {220, 120}},
        {"perFinger", perFinger, {220, 120}}, {"tipDots", dots, {220, 120}},
        {"activeIndex", active, {220, 120}}, {"nailZoom", nails, {220, 60}},
        {"fadedNoThumb", faded, {220, 120}}};
    int written = 0;
    for (const Picture &pic : pictures) {
        for (const auto &[theme, background] :
            {std::pair {"dark", QColor(40, 40, 44)}, std::pair {"light", QColor(242, 242, 247)}}) {
            QImage image((pic.size * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(dpr);
            image.fill(background);
            QPainter p(&image);
            p.drawImage(QPointF(0, 0), MiniHandPainter::render(pic.view, pic.size, dpr));
            p.end();
            const QString file = out.filePath(
                QStringLiteral("miniHands-%1-%2.png").arg(QLatin1String(pic.name), QLatin1String(theme)));
            if (!image.save(file))
                return -1;
            QTextStream(stdout) << file << "\n";
            ++written;
        }
    }
    return written;
}

QImage grab(QWidget &widget, double dpr)
{
    widget.adjustSize();
    widget.resize(widget.sizeHint());
    QImage image(widget.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter p(&image);
    widget.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("keyboard_gallery"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders the on-screen keyboard and the display modes to PNG files."));
    parser.addHelpOption();
    const auto opt = [&](const char *name, const char *help, const char *fallback) {
        QCommandLineOption o(QString::fromLatin1(name), QString::fromLatin1(help),
            QStringLiteral("value"), QString::fromLatin1(fallback));
        parser.addOption(o);
        return o;
    };
    const auto outOpt = opt("out", "Folder for the PNG files.", "keyboard-gallery");
    const auto formOpt = opt("form", "ansi, iso, jis or all.", "all");
    const auto lookOpt = opt("look", "flat, raised3D, raised3DTall, glass or all.", "all");
    const auto themeOpt = opt("theme", "dark, light or all.", "all");
    const auto colorOpt
        = opt("color-mode", "colored, minimal, monotone, custom, rgb, cutePink or all.", "all");
    const auto frameOpt = opt("frame", "matte, metal, none or all.", "metal");
    const auto panelOpt = opt("back-panel", "auto, light, dark, metal or all.", "auto");
    const auto highlightOpt = opt("highlight", "Keys to light, one image each (comma list).", "");
    const auto modifiersOpt
        = opt("modifiers", "Held modifiers: shift,control,option,command,fn.", "");
    const auto modeOpt = opt("display-mode",
        "colorsOnly, fingersOnly, fingersAndColors, statisticsHeatmap or all.", "colorsOnly");
    const auto scaleOpt = opt("scale", "Keyboard scale.", "1");
    const auto dprOpt = opt("dpr", "Device pixel ratio of the images.", "2");
    const auto typingOpt = opt("typing", "Text for the typing bar over the keys.", "");
    const auto coachOpt = opt("coach", "Home-row coach cues to draw (comma list or all).", "");
    const QCommandLineOption everyKeyOpt(
        QStringLiteral("every-key"), QStringLiteral("Light every key of the form in turn."));
    const QCommandLineOption miniHandsOpt(
        QStringLiteral("mini-hands"), QStringLiteral("Draw the small hand pictures."));
    parser.addOption(everyKeyOpt);
    parser.addOption(miniHandsOpt);
    const QCommandLineOption touchOpt(
        QStringLiteral("touch-id"), QStringLiteral("Draw the Touch ID key."));
    const QCommandLineOption noFnOpt(
        QStringLiteral("no-function-row"), QStringLiteral("Hide the function row."));
    const QCommandLineOption noNumberOpt(
        QStringLiteral("no-number-row"), QStringLiteral("Hide the number row."));
    parser.addOption(touchOpt);
    parser.addOption(noFnOpt);
    parser.addOption(noNumberOpt);
    parser.process(app);

    const QDir out(parser.value(outOpt));
    if (!QDir().mkpath(out.path())) {
        QTextStream(stderr) << "cannot create " << out.path() << "\n";
        return 1;
    }
    const double dpr = std::max(0.5, parser.value(dprOpt).toDouble());
    if (parser.isSet(miniHandsOpt)) {
        const int n = writeMiniHands(out, dpr);
        QTextStream(stderr) << n << " images\n";
        return n < 0 ? 1 : 0;
    }

    ActiveModifiers held;
    KeyModifiers chord;
    QSet<QString> heldKeys;
    QStringList modifierNames;
    for (const QString &m :
        parser.value(modifiersOpt).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto *found = std::find_if(std::begin(modifierTable), std::end(modifierTable),
            [&](const Modifier &x) { return m == QLatin1String(x.name); });
        if (found == std::end(modifierTable)) {
            QTextStream(stderr) << "unknown modifier: " << m << "\n";
            return 2;
        }
        held.insert(found->bit);
        // Modifier bits of a press share their values with the held set, fn aside.
        if (found->bit != ActiveModifiers::fn)
            chord.insert(KeyModifiers::Bit(std::uint64_t(found->bit)));
        heldKeys.insert(QString::fromLatin1(found->heldKey));
        modifierNames << m;
    }
    QList<std::optional<QString>> highlights;
    for (const QString &h : parser.value(highlightOpt).split(QLatin1Char(','), Qt::SkipEmptyParts))
        highlights.append(h);
    if (highlights.isEmpty())
        highlights.append(std::nullopt);

    // A statistics record with a few days of typing, for the heatmap.
    MemorySettingsStore store;
    VirtualScheduler scheduler;
    KeyStatistics statistics(store, scheduler);
    {
        QHash<QString, qint64> counts;
        const QString text = QStringLiteral("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG ÆØÅ");
        for (int i = 0; i < text.size(); ++i) {
            const QString k
                = text.at(i) == QLatin1Char(' ') ? QStringLiteral("SPACE") : QString(text.at(i));
            counts[k] += 5 + (i * 7) % 13;
        }
        counts[QStringLiteral("SHIFT_L")] = 12;
        counts[QStringLiteral("BACKSPACE")] = 9;
        statistics.keyPressCount = counts;
        qint64 total = 0;
        for (qint64 c : counts)
            total += c;
        statistics.totalKeyPresses = total;
    }

    // clang-format off
    // Every combination of the chosen cases.
    struct Variant {
        Named<DisplayMode> mode;
        Named<KeyboardForm> form;
        Named<KeyboardLook> look;
        Named<KeyboardTheme> theme;
        Named<KeyboardColorMode> color;
        Named<KeyboardFrameStyle> frame;
        Named<BackPanelStyle> panel;
        std::optional<QString> highlight;
        std::optional<Named<HomeRowCoachVariant>> cue;
    };
    QList<std::optional<Named<HomeRowCoachVariant>>> cueChoices;
    if (parser.value(coachOpt).isEmpty())
        cueChoices.append(std::nullopt);
    for (const auto &cue : parser.value(coachOpt).isEmpty()
            ? QList<Named<HomeRowCoachVariant>>()
            : pick(QStringLiteral("coach cue"), parser.value(coachOpt), cues))
        cueChoices.append(cue);
    const bool everyKeyOfForm = parser.isSet(everyKeyOpt);
    const auto keysOf = [](KeyboardForm form) {
        QList<std::optional<QString>> keys;
        for (const QString &k : everyKey(form))
            keys.append(k);
        return keys;
    };
    QList<Variant> variants;
    for (const auto &mode : pick(QStringLiteral("display mode"), parser.value(modeOpt), modes))
    for (const auto &form : pick(QStringLiteral("form"), parser.value(formOpt), forms))
    for (const auto &look : pick(QStringLiteral("look"), parser.value(lookOpt), looks))
    for (const auto &theme : pick(QStringLiteral("theme"), parser.value(themeOpt), themes))
    for (const auto &color : pick(QStringLiteral("colour mode"), parser.value(colorOpt), colorModes))
    for (const auto &frame : pick(QStringLiteral("frame"), parser.value(frameOpt), frames))
    for (const auto &panel : pick(QStringLiteral("back panel"), parser.value(panelOpt), panels))
    for (const auto &cue : cueChoices)
    for (const auto &highlight : everyKeyOfForm ? keysOf(form.value) : highlights)
        variants.append(Variant{mode, form, look, theme, color, frame, panel, highlight, cue});

    const double scale = parser.value(scaleOpt).toDouble();
    // clang-format on
    int written = 0;
    for (const Variant &v : variants) {
        DisplayModeInput input;
        DisplaySettings &s = input.settings;
        s.keyboardFormOverride = KeyboardForms::rawValue(v.form.value) + 1;
        s.keyboardLook = v.look.value;
        s.keyboardTheme = v.theme.value;
        s.effectiveKeyLabelColor = KeyboardThemes::keyTextColor(v.theme.value);
        s.keyboardColorMode = v.color.value;
        s.keyboardFrameStyle = v.frame.value;
        s.keyboardBackPanel = v.panel.value;
        s.customScheme = demoScheme();
        s.hotkeyMapping = demoMapping();
        s.glassConfig = GlassConfig {GlassEngine::clearPane, 0.35, 0.4, 0.6, 0.2, 0.2, 0.2, 0.3};
        s.touchIDOverride = parser.isSet(touchOpt) ? 1 : 2;
        s.effectiveShowFunctionRow = !parser.isSet(noFnOpt);
        s.effectiveShowNumberRow = !parser.isSet(noNumberOpt);
        s.statistics = &statistics;
        if (parser.isSet(typingOpt)) {
            s.typingBarMode = TypingBarMode::overlayOnKeyboard;
            input.live.typedText = parser.value(typingOpt);
        }
        input.live.activeModifiers = held;
        input.live.heldModifierKeys = heldKeys;
        if (v.highlight) {
            input.live.showFeedback = true;
            input.live.lastKeyEvent = pressFor(*v.highlight, scheduler.now(), chord);
        }
        const bool hands = v.mode.value == DisplayMode::handsOverlay;
        if (hands && scale > 0)
            s.hands.overlayScale = scale;
        s.hands.compactScale = 1;
        for (Finger f : Fingers::allCases) {
            const auto i = std::size_t(Fingers::rawValue(f));
            const Color own = FingerColors::palette()[f];
            s.hands.perFingerColors[i] = FingerColors::handColor(v.color.value, f, own);
            s.hands.activeFingerColors[i] = FingerColors::activeHandColor(v.color.value, f, own);
        }

        // A cue a moment after it began, with its explanation.
        MemorySettingsStore coachStore;
        HomeRowCoach coach(coachStore, scheduler);
        HomeRowCoach::install(&coach);
        DisplayModeWidget widget(scheduler);
        widget.setMode(v.mode.value);
        // Pictures show where every change ends.
        if (auto *keyboardWidget = widget.keyboard())
            keyboardWidget->setAnimationsEnabled(false);
        widget.hands()->setAnimationsEnabled(false);
        if (v.cue) {
            coach.play(v.cue->value, HomeRowCoachHelp::explain(v.cue->value));
            scheduler.advance(v.cue->value == HomeRowCoachVariant::fingerColors ? 0.9 : 0.6);
        }
        widget.setInput(input);
        if (auto *keyboardWidget = widget.keyboard(); keyboardWidget && scale > 0 && !hands) {
            MacKeyboardView view = keyboardWidget->view();
            view.scale = scale;
            keyboardWidget->setView(view);
        }

        QStringList name = {QLatin1String(v.mode.name), QLatin1String(v.form.name),
            QLatin1String(v.look.name), QLatin1String(v.theme.name), QLatin1String(v.color.name),
            QLatin1String(v.frame.name), QLatin1String(v.panel.name)};
        if (v.highlight)
            name << QStringLiteral("lit-") + fileSafe(*v.highlight);
        if (!modifierNames.isEmpty())
            name << modifierNames.join(QLatin1Char('+'));
        if (v.cue)
            name << QStringLiteral("coach-") + QLatin1String(v.cue->name);
        const QString file = out.filePath(name.join(QLatin1Char('-')) + QStringLiteral(".png"));
        if (!grab(widget, dpr).save(file)) {
            QTextStream(stderr) << "cannot write " << file << "\n";
            return 1;
        }
        QTextStream(stdout) << file << "\n";
        ++written;
        HomeRowCoach::install(nullptr);
        // The next picture starts from a quiet clock.
        scheduler.advance(60);
    }
    QTextStream(stderr) << written << " images\n";
    return 0;
}
