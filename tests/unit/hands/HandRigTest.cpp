// The hand-pose library: what a resource document reads as, and the pose arithmetic.

#include "model/hands/HandRig.h"
#include "runtime/Resources.h"
#include "model/hands/HandTransform.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fingora;

namespace {

HandPose pose(FingerMap f, std::optional<QString> active = std::nullopt)
{
    HandPose p;
    p.F = std::move(f);
    p.active = std::move(active);
    return p;
}

const QString kIndex = QStringLiteral("index");
const QString kWrist = QStringLiteral("wrist");
const QString kThumb = QStringLiteral("thumb");

} // namespace

TEST(HandRigLibrary, DecodingDropsUnusablePosesAndRefusesMalformedDocuments)
{
    const QByteArray good = R"("A": {"active": "pinky", "F": {"wrist": [[600, 800, 100]],
        "pinky": [[480, 700, 30], [430, 410, 26, 99]]}})";
    struct Case {
        const char *name;
        QByteArray document;
        QStringList poses;
    };
    const Case cases[] = {
        {"well formed, extra numbers ignored", "{" + good + "}", {"A"}},
        {"a joint of two numbers drops its pose only",
            "{" + good + R"(, "B": {"F": {"index": [[1, 2]]}}})", {"A"}},
        {"a number out of range is no JSON",
            "{" + good + R"(, "B": {"F": {"index": [[1e999, 2, 3]]}}})", {}},
        {"a part without joints drops its pose", "{" + good + R"(, "B": {"F": {"index": []}}})",
            {"A"}},
        {"a pose without parts is dropped", "{" + good + R"(, "B": {"F": {}}})", {"A"}},
        {"a pose without F refuses the document", "{" + good + R"(, "B": {"active": "x"}})", {}},
        {"a joint that is no array refuses the document",
            "{" + good + R"(, "B": {"F": {"index": [7]}}})", {}},
        {"a text among the numbers refuses the document",
            "{" + good + R"(, "B": {"F": {"index": [[1, "2", 3]]}}})", {}},
        {"a wrong type of active refuses the document",
            "{" + good + R"(, "B": {"active": 3, "F": {"index": [[1, 2, 3]]}}})", {}},
        {"not JSON", "{\"A\": ", {}},
        {"not an object", "[1, 2]", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HandRig::decodeLibrary(c.document).keys(), c.poses) << c.name;

    const HandRig::Library lib = HandRig::decodeLibrary("{" + good + "}");
    const HandPose &a = lib.value(QStringLiteral("A"));
    EXPECT_EQ(a.active, QStringLiteral("pinky"));
    EXPECT_FALSE(a.isBoth());
    EXPECT_EQ(a.F.value(QStringLiteral("pinky")).last(), (HandJoint {430, 410, 26}));
    EXPECT_EQ(HandRig::decodeLibrary(HandRig::encodeLibrary(lib)), lib);
}

TEST(HandRigLibrary, WithoutTheResourceTheLibraryAndTheRestPosesAreEmpty)
{
    QTemporaryDir empty;
    Resources::overrideRoots({empty.path()});
    HandRig::installLibrary(std::nullopt);
    EXPECT_TRUE(HandRig::library().isEmpty());
    EXPECT_TRUE(HandRig::restPose(Hand::left).isEmpty());
    EXPECT_TRUE(HandRig::restPose(Hand::right).isEmpty());
    EXPECT_FALSE(HandRig::backspaceFingertip());
    Resources::overrideRoots({});
    HandRig::installLibrary(std::nullopt);
    EXPECT_FALSE(HandRig::library().isEmpty()) << "the shipped resource";
}

TEST(HandRigArithmetic, NamesSidesMirrorsAndBlends)
{
    const std::pair<const char *, const char *> names[] = {{"CONTROL_R", "CTRL"},
        {"CONTROL_L", "CTRL"}, {"COMMAND_L", "CMD_L"}, {"OPTION_R", "OPT_R"}, {"CAPSLOCK", "CAPS"},
        {"DOWN", "ARROWS"}, {"'", "@"}, {"§", "'"}, {"Q", "Q"}, {"RETURN", "RETURN"}};
    for (const auto &[key, name] : names)
        EXPECT_EQ(HandRig::libKey(QString::fromUtf8(key)), QString::fromUtf8(name)) << key;

    EXPECT_EQ(HandRig::side(pose({})), Hand::right);
    EXPECT_EQ(HandRig::side(pose({{kWrist, {{902.5, 0, 1}}}})), Hand::right);
    EXPECT_EQ(HandRig::side(pose({{kWrist, {{902.4, 0, 1}}}})), Hand::left);

    const FingerMap f {{kIndex, {{100, 200, 30}, {120, 150, 25}}}, {kWrist, {{700, 800, 90}}}};
    EXPECT_EQ(HandRig::mirror(f).value(kIndex).first(), (HandJoint {1705, 200, 30}));
    EXPECT_EQ(HandRig::mirror(HandRig::mirror(f)), f);

    HandPose a = pose({{kIndex, {{0, 0, 10}}}, {kThumb, {{0, 0, 10}, {10, 10, 10}, {20, 20, 10}}}},
        QStringLiteral("index"));
    a.both = true;
    const HandPose b = pose({{kIndex, {{100, 50, 20}}},
        {kThumb, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}}}, {kWrist, {{5, 5, 5}}}});
    const HandPose mix = HandRig::blend(a, b, 0.5);
    EXPECT_EQ(mix.F.value(kIndex).first(), (HandJoint {50, 25, 15}));
    EXPECT_EQ(mix.F.value(kThumb), a.F.value(kThumb)) << "joint counts differ: a's thumb";
    EXPECT_FALSE(mix.F.contains(kWrist)) << "a part only b has is dropped";
    EXPECT_EQ(mix.active, a.active);
    EXPECT_EQ(mix.both, a.both);

    EXPECT_EQ(HandRig::finger(Hand::left, QStringLiteral("pinky")), Finger::leftPinky);
    EXPECT_EQ(HandRig::finger(Hand::right, QStringLiteral("pinky")), Finger::rightPinky);
    EXPECT_EQ(HandRig::finger(Hand::right, QStringLiteral("thumb")), Finger::rightThumb);
    EXPECT_EQ(HandRig::finger(Hand::left, kWrist), std::nullopt);
}

TEST(HandRigArithmetic, RestPoseTakesTheNeighboursIndexOrMirrorsTheOtherSide)
{
    const FingerMap fPose {{kWrist, {{600, 800, 100}}}, {kIndex, {{700, 600, 30}}}};
    const FingerMap dIndex {{kIndex, {{690, 620, 31}}}};
    const FingerMap jPose {{kWrist, {{1200, 800, 100}}}, {kIndex, {{1100, 600, 30}}}};
    const FingerMap kIndexOnly {{kIndex, {{1110, 620, 31}}}};
    const HandRig::Library both {
        {"F", pose(fPose)}, {"D", pose(dIndex)}, {"J", pose(jPose)}, {"K", pose(kIndexOnly)}};
    FingerMap expected = fPose;
    expected.insert(kIndex, dIndex.value(kIndex));
    EXPECT_EQ(HandRig::restPose(both, Hand::left), expected);

    const HandRig::Library rightOnly {{"J", pose(jPose)}, {"K", pose(kIndexOnly)}};
    FingerMap mirrored = HandRig::mirror(jPose);
    mirrored.insert(kIndex, HandRig::mirror(kIndexOnly).value(kIndex));
    EXPECT_EQ(HandRig::restPose(rightOnly, Hand::left), mirrored);
    EXPECT_TRUE(
        HandRig::restPose(HandRig::Library {{"K", pose(kIndexOnly)}}, Hand::left).isEmpty());
}

TEST(HandRigTransform, PutsTheAnchorOnTheKeyAtSixteenPointsPerThirtyFiveUnits)
{
    const RigTransform tf(QPointF(100, 50), 1);
    EXPECT_EQ(tf.point(430, 410), QPointF(100, 50));
    EXPECT_NEAR(tf.point(465, 410).x(), 116, 1e-9);
    EXPECT_NEAR(tf.radius(35), 16, 1e-9);
    const RigTransform half(QPointF(0, 0), 0.5);
    EXPECT_NEAR(half.point(500, 480).y(), 16, 1e-9);
}

TEST(HandRigLibrary, ThePopUpBackspaceSitsUnderTheBackspacePosesFingertip)
{
    HandPose backspace = pose(
        {{QStringLiteral("pinky"), {{1400, 600, 30}, {1500, 200, 26}}}}, QStringLiteral("pinky"));
    HandRig::installLibrary(HandRig::Library {{QStringLiteral("BACKSPACE"), backspace}});
    EXPECT_EQ(HandRig::backspaceFingertip(), (QList<double> {1500, 200, 26}));
    backspace.active = QStringLiteral("ring");
    HandRig::installLibrary(HandRig::Library {{QStringLiteral("BACKSPACE"), backspace}});
    EXPECT_FALSE(HandRig::backspaceFingertip()) << "the pressing finger has no joints";
    HandRig::installLibrary(std::nullopt);
}
