// Which pose each of the two drawn hands shows: the key typed, the key expected next, a chord's
// modifier, the substitutes of the ANSI and JIS forms and the tour's spotlight.

#include "model/hands/HandRigView.h"
#include "model/hands/HandRig.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fingora;

namespace hand_rig_view_test {

namespace {

constexpr std::uint16_t kA = 0;
constexpr std::uint16_t kJ = 38;
constexpr std::uint16_t kReturn = 36;
constexpr std::uint16_t kCommandR = 54;
constexpr std::uint16_t kOne = 18;
constexpr std::uint16_t kYen = 93;
constexpr std::uint16_t kTab = 48;

// A pose whose wrist puts it on one side and whose pressing fingertip marks which pose it is.
HandPose marked(Hand side, const char *active, double tipX)
{
    const double wristX = side == Hand::left ? 600 : 1200;
    HandPose p;
    p.active = QString::fromLatin1(active);
    p.F = {{QStringLiteral("wrist"), {{wristX, 900, 100}}},
        {QString::fromLatin1(active), {{tipX, 700, 30}, {tipX, 410, 26}}},
        {QStringLiteral("index"), {{wristX, 700, 30}, {wristX, 420, 26}}}};
    return p;
}

// Library poses: "name" -> pose marked by its own tip x.
HandRig::Library library()
{
    HandRig::Library lib;
    double x = 100;
    const auto add = [&](const char *name, Hand side, const char *finger) {
        lib.insert(QString::fromUtf8(name), marked(side, finger, x));
        x += 10;
    };
    add("A", Hand::left, "pinky");
    add("D", Hand::left, "middle");
    add("F", Hand::left, "index");
    add("J", Hand::right, "index");
    add("K", Hand::right, "middle");
    add("Q", Hand::left, "pinky");
    add("1", Hand::left, "pinky");
    add("´", Hand::right, "pinky");
    add("-", Hand::right, "pinky");
    add("Æ", Hand::right, "pinky");
    add("RETURN", Hand::right, "pinky");
    add("BACKSPACE", Hand::right, "pinky");
    add("SHIFT_L", Hand::left, "pinky");
    add("SHIFT_R", Hand::right, "pinky");
    add("CMD_L", Hand::left, "thumb");
    add("CMD_R", Hand::right, "thumb");
    add("OPT_L", Hand::left, "pinky");
    add("CTRL", Hand::left, "pinky");
    add("SPACE", Hand::left, "thumb");
    add("TAB", Hand::left, "pinky");
    return lib;
}

class HandPoseChoice : public ::testing::Test {
protected:
    void SetUp() override { HandRig::installLibrary(library()); }
    void TearDown() override { HandRig::installLibrary(std::nullopt); }

    static HandRigView rig()
    {
        HandRigView r;
        r.input.settings.keyboardFormOverride = 2; // ISO
        r.input.settings.hands.anticipateNextKey = true;
        return r;
    }
    static void press(
        HandRigView &r, std::uint16_t code, QString chars = {}, KeyModifiers modifiers = {})
    {
        r.input.live.showFeedback = true;
        r.input.live.lastKeyEvent = KeyEvent::make(code, std::move(chars), modifiers, Date());
    }
    static FingerMap poseF(const char *name)
    {
        return HandRig::library().value(QString::fromUtf8(name)).F;
    }
    // "rest" for the side's rest pose, else a library pose's name.
    static FingerMap expected(const char *name, Hand side)
    {
        if (QLatin1String(name) == QLatin1String("rest"))
            return HandRig::restPose(side);
        if (QLatin1String(name) == QLatin1String("CTRL mirrored"))
            return HandRig::mirror(poseF("CTRL"));
        return poseF(name);
    }
};

} // namespace

TEST_F(HandPoseChoice, TypedKeysChordsHeldModifiersAndExpectedKeys)
{
    struct Case {
        const char *name;
        std::function<void(HandRigView &)> setUp;
        const char *first;
        Hand firstSide;
        const char *second;
        bool anticipated;
    };
    const Case cases[] = {
        {"a typed letter, the other hand at rest", [](HandRigView &r) { press(r, kA, "a"); }, "A",
            Hand::left, "rest", false},
        {"no key: both hands rest", [](HandRigView &) {}, "rest", Hand::left, "rest", false},
        {"Command chord: the other hand holds Command",
            [](HandRigView &r) { press(r, kA, "a", {KeyModifiers::command}); }, "A", Hand::left,
            "CMD_R", false},
        {"Shift chord with the opposite Shift",
            [](HandRigView &r) { press(r, kA, "A", {KeyModifiers::shift}); }, "A", Hand::left,
            "SHIFT_R", false},
        {"Shift chord without the opposite Shift",
            [](HandRigView &r) {
                r.input.settings.hands.useOppositeShift = false;
                press(r, kA, "A", {KeyModifiers::shift});
            },
            "A", Hand::left, "rest", false},
        // Control is the shortcut modifier: the other hand holds it, mirrored for the right.
        {"Control chord on the right: the left hand holds Control",
            [](HandRigView &r) { press(r, kJ, "j", {KeyModifiers::control}); }, "J", Hand::right,
            "CTRL", false},
        {"Control chord on the left: the right hand holds the mirrored Control",
            [](HandRigView &r) { press(r, kA, "a", {KeyModifiers::control}); }, "A", Hand::left,
            "CTRL mirrored", false},
        {"a chord on a named key shows no modifier",
            [](HandRigView &r) { press(r, kTab, {}, {KeyModifiers::command}); }, "TAB", Hand::left,
            "rest", false},
        {"Shift held, no recent key",
            [](HandRigView &r) { r.input.live.activeModifiers = {ActiveModifiers::shift}; },
            "SHIFT_L", Hand::left, "rest", false},
        {"Shift and Control held: Shift wins",
            [](HandRigView &r) {
                r.input.live.activeModifiers = {ActiveModifiers::shift, ActiveModifiers::control};
            },
            "SHIFT_L", Hand::left, "rest", false},
        {"Command held after the right Command key",
            [](HandRigView &r) {
                press(r, kCommandR);
                r.input.live.showFeedback = false;
                r.input.live.activeModifiers = {ActiveModifiers::command};
            },
            "CMD_R", Hand::right, "rest", false},
        {"the ladder at beginner shows the next key, not the typed one",
            [](HandRigView &r) {
                r.input.settings.hands.ladderGuidanceActive = true;
                r.input.settings.hands.ladderNextKey = QStringLiteral("f");
                press(r, kA, "a");
            },
            "F", Hand::left, "rest", true},
        {"the ladder at master shows the typed key",
            [](HandRigView &r) {
                r.input.settings.hands.ladderGuidanceActive = true;
                r.input.settings.hands.ladderNextKey = QStringLiteral("f");
                r.input.settings.hands.practiceLevel = PracticeLevel::master;
                press(r, kA, "a");
            },
            "A", Hand::left, "rest", false},
        {"a fixed text anticipates at every level",
            [](HandRigView &r) {
                r.input.settings.hands.fixedTextGuidanceActive = true;
                r.input.settings.hands.fixedTextNextKey = QStringLiteral("j");
                r.input.settings.hands.practiceLevel = PracticeLevel::master;
                press(r, kA, "a");
            },
            "J", Hand::right, "rest", true},
        {"a finished fixed-text line falls through to the adaptive drill",
            [](HandRigView &r) {
                r.input.settings.hands.fixedTextGuidanceActive = true;
                r.input.settings.hands.adaptiveGuidanceActive = true;
                r.input.settings.hands.adaptiveNextKey = QStringLiteral("d");
            },
            "D", Hand::left, "rest", true},
        {"anticipation off: the typed key",
            [](HandRigView &r) {
                r.input.settings.hands.anticipateNextKey = false;
                r.input.settings.hands.ladderGuidanceActive = true;
                r.input.settings.hands.ladderNextKey = QStringLiteral("f");
                press(r, kA, "a");
            },
            "A", Hand::left, "rest", false},
        {"the arcade never shows the typed key",
            [](HandRigView &r) {
                r.input.settings.hands.hubExercise = HubExercise::arcade;
                press(r, kA, "a");
            },
            "rest", Hand::left, "rest", false},
        {"the arcade shows its next key",
            [](HandRigView &r) {
                r.input.settings.hands.hubExercise = HubExercise::arcade;
                r.input.settings.hands.arcadeNextKey = QStringLiteral("k");
                press(r, kA, "a");
            },
            "K", Hand::right, "rest", true},
        {"a key without a pose falls back to rest", [](HandRigView &r) { press(r, 4, "h"); },
            "rest", Hand::left, "rest", false},
    };
    for (const Case &c : cases) {
        HandRigView r = rig();
        c.setUp(r);
        const QList<DrawHand> hands = r.handsToDraw();
        ASSERT_EQ(hands.size(), 2) << c.name;
        const Hand other = c.firstSide == Hand::left ? Hand::right : Hand::left;
        EXPECT_EQ(hands[0].side, c.firstSide) << c.name;
        EXPECT_EQ(hands[1].side, other) << c.name;
        EXPECT_EQ(hands[0].F, expected(c.first, c.firstSide)) << c.name;
        EXPECT_EQ(hands[1].F, expected(c.second, other)) << c.name;
        EXPECT_EQ(hands[0].isAnticipated, c.anticipated) << c.name;
        EXPECT_EQ(hands[1].isRest, QLatin1String(c.second) == QLatin1String("rest")) << c.name;
    }
}

TEST_F(HandPoseChoice, KeyboardFormsSubstitutePosesForKeysThatSitElsewhere)
{
    const auto lib = HandRig::library();
    const auto blend = [&](const char *a, const char *b, double t) {
        return HandRig::blend(lib.value(QString::fromUtf8(a)), lib.value(QString::fromUtf8(b)), t)
            .F;
    };
    struct Case {
        const char *name;
        int form; // the override: 1 ANSI, 2 ISO, 3 JIS
        std::uint16_t code;
        FingerMap pose;
    };
    HandPose one = lib.value(QStringLiteral("1"));
    for (HandJoints &joints : one.F) {
        for (HandJoint &j : joints)
            j.x -= 105;
    }
    const Case cases[] = {
        {"ANSI Return: half way to Æ", 1, kReturn, blend("RETURN", "Æ", 0.5)},
        {"ISO Return as drawn", 2, kReturn, lib.value(QStringLiteral("RETURN")).F},
        {"JIS ¥: half way from ´ to Backspace", 3, kYen, blend("´", "BACKSPACE", 0.5)},
        {"JIS 1 sits one key further left", 3, kOne, one.F},
        {"ISO 1 as drawn", 2, kOne, lib.value(QStringLiteral("1")).F},
    };
    for (const Case &c : cases) {
        HandRigView r = rig();
        r.input.settings.keyboardFormOverride = c.form;
        press(r, c.code);
        EXPECT_EQ(r.handsToDraw().first().F, c.pose) << c.name;
    }

    // A substitute whose poses are missing gives way to the plain pose.
    HandRig::Library withoutAe = lib;
    withoutAe.remove(QStringLiteral("Æ"));
    HandRig::installLibrary(withoutAe);
    HandRigView r = rig();
    r.input.settings.keyboardFormOverride = 1;
    EXPECT_EQ(r.pose(QStringLiteral("RETURN"))->F, lib.value(QStringLiteral("RETURN")).F);
    // JIS's own keys: Eisu between Command and the space bar, Kana toward the mirrored space bar.
    r.input.settings.keyboardFormOverride = 3;
    EXPECT_EQ(r.pose(QStringLiteral("EISU"))->F, blend("CMD_L", "SPACE", 0.5));
    HandPose mirroredSpace = lib.value(QStringLiteral("SPACE"));
    mirroredSpace.F = HandRig::mirror(mirroredSpace.F);
    EXPECT_EQ(r.pose(QStringLiteral("KANA"))->F,
        HandRig::blend(lib.value(QStringLiteral("CMD_R")), mirroredSpace, 0.5).F);
}

TEST_F(HandPoseChoice, AlwaysTwoHandsEvenWithoutPoses)
{
    HandRig::installLibrary(HandRig::Library());
    HandRigView r = rig();
    press(r, kJ, "j");
    const QList<DrawHand> hands = r.handsToDraw();
    ASSERT_EQ(hands.size(), 2);
    EXPECT_TRUE(hands[0].F.isEmpty() && hands[1].F.isEmpty());
    EXPECT_TRUE(hands[0].isRest && hands[1].isRest);
    EXPECT_FALSE(r.pose(QStringLiteral("J")));
}

TEST_F(HandPoseChoice, TheTourSpotlightFadesTheOtherHandAndCurlsUnlitFingers)
{
    HandRigView r = rig();
    r.input.settings.hands.onboardingSpotlightFingers = std::set<Finger> {Finger::rightMiddle};
    EXPECT_EQ(r.onboardingHandVisibility(Hand::left), 0.1);
    EXPECT_EQ(r.onboardingHandVisibility(Hand::right), 1.0);
    const QList<DrawHand> hands = r.adjustedHands();
    const DrawHand &left = hands[0].side == Hand::left ? hands[0] : hands[1];
    const DrawHand &right = hands[0].side == Hand::left ? hands[1] : hands[0];
    const FingerMap rest = HandRig::restPose(Hand::right);
    EXPECT_EQ(left.F, HandRig::restPose(Hand::left)) << "the faint hand keeps its joints";
    EXPECT_TRUE(left.isRest);
    EXPECT_FALSE(right.isRest) << "a curled hand is not the cached rest outline";
    const HandJoints index = right.F.value(QStringLiteral("index"));
    const HandJoints restIndex = rest.value(QStringLiteral("index"));
    ASSERT_EQ(index.size(), 2);
    EXPECT_EQ(index[0], restIndex[0]) << "the knuckle stays";
    EXPECT_EQ(index[1].y, restIndex[1].y * 0.5 + restIndex[0].y * 0.5) << "curled half way";
    EXPECT_EQ(index[1].r, restIndex[1].r);
    EXPECT_EQ(right.F.value(QStringLiteral("wrist")), rest.value(QStringLiteral("wrist")));

    r.input.settings.hands.onboardingSpotlightFingers = std::set<Finger> {};
    EXPECT_EQ(r.onboardingHandVisibility(Hand::right), 0.1) << "an empty set lights no hand";
    EXPECT_NEAR(
        r.fillOpacity(DrawHand {{}, Hand::right, {}, false, true}), 0.1 * 0.45 * 0.4, 1e-12);
}

TEST_F(HandPoseChoice, TheNextKeyRingMarksOnlyKeysOfRowsTheKeyboardDraws)
{
    struct Case {
        const char *key;
        bool numberRow;
        bool spaceRow;
        bool ring;
    };
    const Case cases[] = {
        {"SPACE", false, true, true},
        {"SPACE", true, false, false}, // it would float under the keyboard
        {"1", true, false, true},
        {"1", false, true, false}, // or above it
        {"D", false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            ::testing::Message() << c.key << " numbers " << c.numberRow << " space " << c.spaceRow);
        HandRigView r = rig();
        r.input.settings.effectiveShowNumberRow = c.numberRow;
        r.input.settings.effectiveShowSpaceRow = c.spaceRow;
        r.input.settings.hands.adaptiveGuidanceActive = true;
        r.input.settings.hands.adaptiveNextKey = QString::fromLatin1(c.key);
        const QList<DrawHand> hands = r.handsToDraw();
        ASSERT_TRUE(std::any_of(hands.cbegin(), hands.cend(), [](const DrawHand &h) {
            return h.isAnticipated;
        })) << "the hand still shows the key coming";
        EXPECT_EQ(r.ring(hands).has_value(), c.ring);
    }
}

TEST_F(HandPoseChoice, FingertipLetterAndOpacities)
{
    struct Case {
        const char *name;
        std::uint16_t code;
        const char *chars;
        QHash<QString, QString> labels;
        std::optional<QString> label;
    };
    const Case cases[] = {
        {"the layout's short label", kA, "a", {{QStringLiteral("A"), QStringLiteral("ф")}},
            QStringLiteral("ф")},
        {"a long label falls back to the characters", kA, "a",
            {{QStringLiteral("A"), QStringLiteral("abc")}}, QStringLiteral("A")},
        {"no characters and a long name: no label", kTab, "", {}, std::nullopt},
    };
    for (const Case &c : cases) {
        HandRigView r = rig();
        r.input.settings.keyLabels = c.labels;
        press(r, c.code, QString::fromUtf8(c.chars));
        EXPECT_EQ(r.displayLabel(), c.label) << c.name;
    }

    HandRigView r = rig();
    const DrawHand hand {{}, Hand::left, {}, false, false};
    r.input.settings.hands.handFillOpacity = 0.02;
    EXPECT_DOUBLE_EQ(r.fillOpacity(hand), 0.05) << "never fully gone";
    r.input.settings.hands.handFillOpacity = 0.6;
    r.input.live.activeModifiers = {ActiveModifiers::command};
    EXPECT_NEAR(r.fillOpacity(hand), 0.3, 1e-12) << "dimmed under a shortcut chord";
    r.input.live.activeModifiers = {ActiveModifiers::shift};
    EXPECT_NEAR(r.fillOpacity(hand), 0.6, 1e-12) << "Shift alone does not dim";
}

} // namespace hand_rig_view_test
