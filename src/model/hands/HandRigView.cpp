#include "model/hands/HandRigView.h"

#include "model/hands/HandRig.h"
#include "model/practice/LevelSpec.h"
#include "model/renderer/ColorsOnlyView.h"
#include "model/renderer/FingerColors.h"
#include "model/renderer/KeyboardLayout.h"
#include "model/renderer/KeyboardRowTables.h"
#include "model/renderer/MacKeyboardView.h"

#include <algorithm>
#include <cmath>

namespace fingora {

namespace {

const QString kIndex = QStringLiteral("index");

std::optional<QString> engineKey(const std::optional<QString> &key)
{
    if (!key)
        return std::nullopt;
    return HandRig::libKey(key->toUpper());
}

// The JIS number row starts with "1" where the other forms have a key before it, so its keys
// from "1" to "´" sit one key further left than the poses (drawn for ISO) reach.
bool shiftedOnJis(const QString &name)
{
    static const QStringList names
        = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
            QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
            QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("+"), QStringLiteral("´")};
    return names.contains(name);
}

// One key pitch (48 points) in art units.
constexpr double keyPitchUnits = 48 / HandRig::pointsPerUnit;

// The last joint of the named part: the tip the marks and the glow start from.
std::optional<HandJoint> tipOf(const FingerMap &f, const std::optional<QString> &name)
{
    if (!name)
        return std::nullopt;
    const auto joints = f.constFind(*name);
    if (joints == f.cend() || joints->isEmpty())
        return std::nullopt;
    return joints->last();
}

HandPose shifted(HandPose pose, double dx)
{
    for (HandJoints &joints : pose.F) {
        for (HandJoint &j : joints)
            j.x += dx;
    }
    return pose;
}

} // namespace

KeyboardForm HandRigView::form() const
{
    return ColorsOnlyView::form(input.settings);
}

std::optional<QString> HandRigView::pressedKey() const
{
    const HandSettings &h = input.settings.hands;
    const LiveKeyValues &live = input.live;
    if (h.hubExercise == HubExercise::arcade || h.hubExercise == HubExercise::sushi)
        return std::nullopt;
    if (anticipatedKey())
        return std::nullopt;
    if (live.showFeedback && live.lastKeyEvent)
        return HandRig::libKey(live.lastKeyEvent->physicalKey().toUpper());
    const QString n = live.lastKeyEvent ? live.lastKeyEvent->normalizedKey() : QString();
    const ActiveModifiers held = live.activeModifiers;
    if (held.contains(ActiveModifiers::command))
        return n == QLatin1String("COMMAND_R") ? QStringLiteral("CMD_R") : QStringLiteral("CMD_L");
    if (held.contains(ActiveModifiers::option))
        return n == QLatin1String("OPTION_R") ? QStringLiteral("OPT_R") : QStringLiteral("OPT_L");
    if (held.contains(ActiveModifiers::shift))
        return n == QLatin1String("SHIFT_R") ? QStringLiteral("SHIFT_R")
                                             : QStringLiteral("SHIFT_L");
    if (held.contains(ActiveModifiers::control))
        return QStringLiteral("CTRL");
    return std::nullopt;
}

std::optional<QString> HandRigView::anticipatedKey() const
{
    const HandSettings &h = input.settings.hands;
    if (!h.anticipateNextKey)
        return std::nullopt;
    if (h.hubExercise == HubExercise::arcade)
        return engineKey(h.arcadeNextKey);
    if (h.hubExercise == HubExercise::sushi)
        return engineKey(h.sushiNextKey);
    if (h.fixedTextGuidanceActive && h.fixedTextNextKey)
        return engineKey(h.fixedTextNextKey);
    if (!PracticeLevels::tuning(h.practiceLevel).assistsOn)
        return std::nullopt;
    if (h.adaptiveGuidanceActive && h.adaptiveNextKey)
        return engineKey(h.adaptiveNextKey);
    if (h.ladderGuidanceActive && h.ladderNextKey)
        return engineKey(h.ladderNextKey);
    return std::nullopt;
}

std::optional<QString> HandRigView::comboModifierKey(Hand side) const
{
    const LiveKeyValues &live = input.live;
    if (!live.showFeedback || !live.lastKeyEvent)
        return std::nullopt;
    const KeyModifiers m = live.lastKeyEvent->modifiers;
    const QString suffix = side == Hand::right ? QStringLiteral("_R") : QStringLiteral("_L");
    // Control carries the shortcuts here (copy, paste, word delete): the other hand holds it.
    if (m.contains(KeyModifiers::control))
        return QStringLiteral("CONTROL") + suffix;
    if (m.contains(KeyModifiers::command))
        return QStringLiteral("CMD") + suffix;
    if (m.contains(KeyModifiers::option))
        return QStringLiteral("OPT") + suffix;
    if (m.contains(KeyModifiers::shift) && input.settings.hands.useOppositeShift)
        return QStringLiteral("SHIFT") + suffix;
    return std::nullopt;
}

std::optional<HandPose> HandRigView::comboPose(const QString &key, Hand side) const
{
    const HandRig::Library &library = HandRig::library();
    const auto it = library.constFind(HandRig::libKey(key));
    if (it == library.cend())
        return std::nullopt;
    // One Control pose serves both sides: the right hand holds the mirror of the left's.
    if (HandRig::side(*it) == side)
        return *it;
    HandPose mirrored = *it;
    mirrored.F = HandRig::mirror(it->F);
    return mirrored;
}

std::optional<QString> HandRigView::displayLabel() const
{
    const LiveKeyValues &live = input.live;
    if (!live.showFeedback || !live.lastKeyEvent)
        return std::nullopt;
    const QString p = live.lastKeyEvent->physicalKey();
    const auto label = input.settings.keyLabels.constFind(p);
    if (label != input.settings.keyLabels.cend() && *label != p.toUpper() && label->size() < 3)
        return *label;
    if (!live.lastKeyEvent->characters.isEmpty())
        return live.lastKeyEvent->characters.toUpper();
    if (p.size() == 1)
        return p.toUpper();
    return std::nullopt;
}

std::optional<HandPose> HandRigView::pose(const QString &name) const
{
    const HandRig::Library &library = HandRig::library();
    if (library.isEmpty())
        return std::nullopt;
    const auto find = [&](const QString &n) -> const HandPose * {
        const auto it = library.constFind(n);
        return it == library.cend() ? nullptr : &*it;
    };
    const auto blendOf = [&](const char *a, const char *b, double t) -> std::optional<HandPose> {
        const HandPose *pa = find(QString::fromUtf8(a));
        const HandPose *pb = find(QString::fromUtf8(b));
        if (!pa || !pb)
            return std::nullopt;
        return HandRig::blend(*pa, *pb, t);
    };
    const KeyboardForm f = form();
    std::optional<HandPose> substitute;
    if (f == KeyboardForm::ansi) {
        if (name == QLatin1String("RETURN"))
            substitute = blendOf("RETURN", "Æ", 0.5);
        else if (name == QLatin1String("@"))
            substitute = blendOf("BACKSPACE", "RETURN", 0.5);
        else if (name == QLatin1String("<")) {
            if (const HandPose *p = find(QStringLiteral("'")))
                substitute = *p;
        }
    } else if (f == KeyboardForm::jis) {
        if (name == QStringLiteral("¥"))
            substitute = blendOf("´", "BACKSPACE", 0.5);
        else if (name == QLatin1String("_"))
            substitute = blendOf("-", "SHIFT_R", 0.55);
        else if (name == QLatin1String("EISU"))
            substitute = blendOf("CMD_L", "SPACE", 0.5);
        else if (name == QLatin1String("KANA")) {
            const HandPose *cmd = find(QStringLiteral("CMD_R"));
            const HandPose *space = find(QStringLiteral("SPACE"));
            if (cmd && space) {
                HandPose mirrored = *space;
                mirrored.F = HandRig::mirror(space->F);
                substitute = HandRig::blend(*cmd, mirrored, 0.5);
            }
        } else if (shiftedOnJis(name)) {
            if (const HandPose *p = find(name))
                substitute = shifted(*p, -keyPitchUnits);
        }
    }
    if (substitute)
        return substitute;
    if (const HandPose *p = find(name))
        return *p;
    return std::nullopt;
}

QList<DrawHand> HandRigView::handsToDraw() const
{
    const auto other = [](Hand h) { return h == Hand::left ? Hand::right : Hand::left; };
    const auto on = [](const HandPose &p, Hand s) {
        return DrawHand {p.F, s, p.active, false, false};
    };
    const auto rest = [](Hand s) {
        return DrawHand {HandRig::restPose(s), s, std::nullopt, true, false};
    };
    if (demoLeftPose && demoRightPose)
        return {on(*demoLeftPose, Hand::left), on(*demoRightPose, Hand::right)};

    if (const auto pressed = pressedKey()) {
        if (const auto p = pose(*pressed)) {
            const Hand s = HandRig::side(*p);
            if (p->isBoth())
                return {on(*p, s), DrawHand {HandRig::mirror(p->F), other(s), p->active}};
            const HandSettings &h = input.settings.hands;
            if (h.onboardingSecondaryKey) {
                const auto secondary = pose(HandRig::libKey(*h.onboardingSecondaryKey));
                if (secondary && HandRig::side(*secondary) == other(s))
                    return {on(*p, s), on(*secondary, other(s))};
            }
            if (pressed->size() == 1) {
                if (const auto combo = comboModifierKey(other(s))) {
                    if (const auto held = comboPose(*combo, other(s)))
                        return {on(*p, s), on(*held, other(s))};
                }
            }
            return {on(*p, s), rest(other(s))};
        }
    }
    if (const auto expected = anticipatedKey()) {
        if (const auto a = pose(*expected)) {
            const Hand s = HandRig::side(*a);
            DrawHand first = on(*a, s);
            first.isAnticipated = true;
            DrawHand second = a->isBoth()
                ? DrawHand {HandRig::mirror(a->F), other(s), a->active, false, true}
                : DrawHand {HandRig::restPose(other(s)), other(s), std::nullopt, true, true};
            return {first, second};
        }
    }
    return {rest(Hand::left), rest(Hand::right)};
}

double HandRigView::onboardingHandVisibility(Hand side) const
{
    const auto &spotlight = input.settings.hands.onboardingSpotlightFingers;
    if (!spotlight)
        return 1.0;
    for (Finger f : *spotlight) {
        if (Fingers::hand(f) == side)
            return 1.0;
    }
    return 0.1;
}

FingerMap HandRigView::spotlightCurled(const FingerMap &f, Hand side) const
{
    const auto &spotlight = input.settings.hands.onboardingSpotlightFingers;
    if (!spotlight)
        return f;
    static constexpr double fractions[] = {0, 0.5, 0.78, 0.9};
    FingerMap out = f;
    for (const QString &name : HandRig::fingerOrder()) {
        const auto finger = HandRig::finger(side, name);
        auto it = out.find(name);
        if (!finger || spotlight->contains(*finger) || it == out.end() || it->isEmpty())
            continue;
        const HandJoint base = it->first();
        for (qsizetype i = 0; i < it->size(); ++i) {
            const double t = i < 4 ? fractions[i] : 0.9;
            HandJoint &j = (*it)[i];
            j.x = j.x * (1 - t) + base.x * t;
            j.y = j.y * (1 - t) + base.y * t;
        }
    }
    return out;
}

QList<DrawHand> HandRigView::adjustedHands() const
{
    QList<DrawHand> hands = handsToDraw();
    if (demoLeftPose)
        return hands;
    const HandSettings &h = input.settings.hands;
    for (DrawHand &hand : hands) {
        if (h.onboardingKeepsHomeFingers) {
            FingerMap f = HandRig::restPose(hand.side);
            if (hand.activeName && hand.F.contains(*hand.activeName))
                f.insert(*hand.activeName, hand.F.value(*hand.activeName));
            hand.F = f;
        } else if (h.onboardingSpotlightFingers && onboardingHandVisibility(hand.side) == 1.0) {
            hand.F = spotlightCurled(hand.F, hand.side);
            hand.isRest = false;
        }
    }
    return hands;
}

QPointF HandRigView::anchor() const
{
    MacKeyboardView keyboard;
    keyboard.scale = kbScale;
    keyboard.showFunctionRow = input.settings.effectiveShowFunctionRow;
    keyboard.showNumberRow = input.settings.effectiveShowNumberRow;
    keyboard.showSpaceRow = input.settings.effectiveShowSpaceRow;
    keyboard.form = form();
    const KeyboardLayout layout = KeyboardLayout::of(keyboard);
    if (const PlacedKey *a = layout.find(QStringLiteral("A")))
        return a->frame.center();
    return {132 * kbScale, 178 * kbScale};
}

RigTransform HandRigView::transform() const
{
    return RigTransform(anchor(), kbScale);
}

Color HandRigView::effectiveHandFill() const
{
    if (input.settings.keyboardColorMode == KeyboardColorMode::cutePink)
        return FingerColors::cutePinkHandFill();
    return input.settings.hands.handFillColor;
}

Color HandRigView::effectiveHandStroke() const
{
    if (input.settings.keyboardColorMode == KeyboardColorMode::cutePink)
        return FingerColors::cutePinkHandStroke();
    return input.settings.hands.handStrokeColor;
}

bool HandRigView::rgbMode() const
{
    return input.settings.keyboardColorMode == KeyboardColorMode::rgb;
}

Color HandRigView::rgbWaveColor(double x, double width) const
{
    const double pad = kbScale * 12;
    const double t = (x - pad) / std::max(1.0, width - 2 * pad);
    const double hue = std::clamp(std::fmod(t, 1.0), 0.0, 1.0);
    if (input.settings.keyboardTheme == KeyboardTheme::light)
        return Color::fromHSB(hue, 0.38, 1.0);
    return Color::fromHSB(hue, 0.85, 0.95);
}

std::optional<Finger> HandRigView::finger(const DrawHand &hand) const
{
    if (!hand.activeName)
        return std::nullopt;
    return HandRig::finger(hand.side, *hand.activeName);
}

Color HandRigView::activeColor(std::optional<Finger> f) const
{
    if (!f)
        return input.settings.hands.handActiveColor;
    return input.settings.hands.activeFingerColors[std::size_t(Fingers::rawValue(*f))];
}

std::optional<Color> HandRigView::perFingerColor(Finger f) const
{
    return input.settings.hands.perFingerColors[std::size_t(Fingers::rawValue(f))];
}

double HandRigView::handVisibility(const DrawHand &hand) const
{
    return (hand.isAnticipated ? 0.45 : 1.0) * onboardingHandVisibility(hand.side);
}

namespace {

// Shortcut chords dim the hands, so the shortcut names on the keys read better.
bool dimmedForShortcuts(const DisplayModeInput &input)
{
    const ActiveModifiers m = input.live.activeModifiers;
    return input.settings.hands.dimHandsOnShortcuts && input.settings.showHotkeyHints
        && (m.contains(ActiveModifiers::control) || m.contains(ActiveModifiers::option)
            || m.contains(ActiveModifiers::command) || m.contains(ActiveModifiers::fn));
}

} // namespace

double HandRigView::fillOpacity(const DrawHand &hand) const
{
    double f = input.settings.hands.handFillOpacity;
    if (dimmedForShortcuts(input))
        f -= 0.3;
    return handVisibility(hand) * std::max(f, 0.05);
}

double HandRigView::strokeOpacity(const DrawHand &hand) const
{
    double s = input.settings.hands.handStrokeOpacity;
    if (dimmedForShortcuts(input))
        s -= 0.3;
    return handVisibility(hand) * std::max(s, 0.05);
}

std::optional<Color> HandRigView::glowColor(const DrawHand &hand, double tipX, double width) const
{
    const HandSettings &h = input.settings.hands;
    if (!hand.activeName || h.handActiveColorMode == ActiveFingerColorMode::off)
        return std::nullopt;
    const auto joints = hand.F.constFind(*hand.activeName);
    if (joints == hand.F.cend() || joints->size() < 2)
        return std::nullopt;
    if (h.handActiveColorMode == ActiveFingerColorMode::custom)
        return h.handActiveColor;
    if (rgbMode())
        return rgbWaveColor(tipX, width);
    return activeColor(finger(hand));
}

bool HandRigView::floatFadeEnabled() const
{
    return input.settings.hands.handFloatFade || !input.settings.effectiveShowSpaceRow;
}

bool HandRigView::hueCycleActive() const
{
    return rgbMode() && input.settings.hands.handPerFingerColors;
}

QString HandRigView::identity() const
{
    if (!rgbMode())
        return QStringLiteral("hands-rgb-av");
    return QStringLiteral("hands-rgb-") + QString::number(input.settings.rgbSpeed) + u'-'
        + QString::number(kbScale) + u'-'
        + (input.settings.keyboardTheme == KeyboardTheme::light ? QStringLiteral("true")
                                                                : QStringLiteral("false"));
}

QPointF HandRigView::offset(Hand side) const
{
    const QSizeF o = side == Hand::left ? demoLeftOffset : demoRightOffset;
    return {o.width(), o.height()};
}

std::optional<QPointF> HandRigView::fingertip(const DrawHand &hand) const
{
    const auto tip = tipOf(hand.F, hand.activeName);
    if (!tip)
        return std::nullopt;
    return transform().point(tip->x, tip->y) + offset(hand.side);
}

bool HandRigView::keyRowShown(const QString &key) const
{
    const auto inRow = [&key](const KeyRow &row) {
        return std::any_of(
            row.cbegin(), row.cend(), [&key](const KeyDef &k) { return k.normalizedKey == key; });
    };
    const KeyboardRowTables::FormRows rows = KeyboardRowTables::rows(form());
    if (!input.settings.effectiveShowSpaceRow && inRow(rows.space))
        return false;
    if (!input.settings.effectiveShowNumberRow && inRow(rows.number))
        return false;
    return true;
}

std::optional<HandRigView::Ring> HandRigView::ring(const QList<DrawHand> &hands) const
{
    // The ring marks a key on the keyboard; for a key of a row the keyboard leaves out (the
    // space bar, the digits) it would float in the empty room below or above the keys.
    if (const auto key = anticipatedKey(); key && !keyRowShown(*key))
        return std::nullopt;
    const auto hand = std::find_if(hands.cbegin(), hands.cend(),
        [](const DrawHand &h) { return h.isAnticipated && h.activeName; });
    const auto tip = hand == hands.cend() ? std::nullopt : tipOf(hand->F, hand->activeName);
    if (!tip)
        return std::nullopt;
    const RigTransform tf = transform();
    return Ring {tf.point(tip->x, tip->y), std::max(11.0, tf.k() * tip->r * 1.7),
        activeColor(finger(*hand)), kbScale * 2.5};
}

std::optional<HandRigView::Cross> HandRigView::cross() const
{
    const HandSettings &h = input.settings.hands;
    std::optional<QString> wrong;
    if (h.hubExercise == HubExercise::arcade)
        wrong = h.arcadeWrongKey;
    else if (h.hubExercise == HubExercise::sushi)
        wrong = h.sushiWrongKey;
    if (!wrong)
        return std::nullopt;
    const auto p = pose(HandRig::libKey(wrong->toUpper()));
    const auto tip = p ? tipOf(p->F, p->active) : std::nullopt;
    if (!tip)
        return std::nullopt;
    const RigTransform tf = transform();
    return Cross {tf.point(tip->x, tip->y), std::max(9.0, tf.k() * tip->r * 1.3), kbScale * 3};
}

std::optional<HandRigView::Letter> HandRigView::letter(const QList<DrawHand> &hands) const
{
    const HandSettings &h = input.settings.hands;
    if (!h.showLetterOnFingertip || h.handSeeThroughLetters || h.showPressedKeyOnTop)
        return std::nullopt;
    const auto hand = std::find_if(
        hands.cbegin(), hands.cend(), [](const DrawHand &d) { return d.activeName.has_value(); });
    const auto tip = hand == hands.cend() ? std::nullopt : tipOf(hand->F, hand->activeName);
    if (!tip)
        return std::nullopt;
    const auto text = displayLabel();
    if (!text || text->size() >= 3)
        return std::nullopt;
    Color background;
    switch (h.handActiveColorMode) {
    case ActiveFingerColorMode::off:
        background = effectiveHandFill();
        break;
    case ActiveFingerColorMode::finger:
        background = activeColor(finger(*hand));
        break;
    case ActiveFingerColorMode::custom:
        background = h.handActiveColor;
        break;
    }
    return Letter {*text, transform().point(tip->x, tip->y), background, background.readableText()};
}

} // namespace fingora
