// Writes the hand-pose library: one pose per key, in hand-art units (x right, y down; the A key's
// middle at art (430, 410); 35 art units are 16 points of the keyboard at scale 1).
//
//   hand_pose_generator [--out resources/hand_poses.json]
//
// Every pose starts from one hand-made rest pose of the left hand (fingers on A S D F, the thumb
// on the space bar; joints from knuckle to tip), mirrored about x = 902.5 for the right hand. For
// a key, the finger the built-in finger map names reaches for the key: the whole hand moves part
// of the way, the finger bends the rest, so its tip lands on the key; the other fingers lift a
// little. Key places come from the keyboard's own ISO layout (and the JIS layout for the keys
// only JIS has). The output is deterministic.

#include "model/hands/HandPose.h"
#include "model/hands/HandRig.h"
#include "model/keymodel/FingerMapping.h"
#include "model/renderer/KeyboardLayout.h"
#include "model/renderer/MacKeyboardView.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>
#include <cstdio>

using namespace fingora;

namespace {

constexpr double k = HandRig::pointsPerUnit;

// The left hand at rest on the home row.
FingerMap leftRest()
{
    return {
        {QStringLiteral("wrist"), {{660, 890, 125}}},
        {QStringLiteral("pinky"), {{492, 700, 33}, {468, 600, 30}, {446, 500, 28}, {430, 410, 26}}},
        {QStringLiteral("ring"), {{568, 672, 36}, {556, 570, 33}, {543, 480, 31}, {535, 410, 29}}},
        {QStringLiteral("middle"),
            {{648, 660, 37}, {645, 560, 34}, {642, 475, 32}, {640, 410, 30}}},
        {QStringLiteral("index"), {{728, 670, 36}, {737, 575, 33}, {742, 485, 31}, {745, 410, 29}}},
        {QStringLiteral("thumb"), {{760, 800, 40}, {785, 730, 36}, {803, 672, 33}, {815, 628, 30}}},
    };
}

struct Key {
    // The pose's name and the key's name in the row tables and the finger map.
    QString pose;
    QString key;
    KeyboardForm form = KeyboardForm::iso;
    // Where on the key the finger strikes, in points from its middle (wide keys are struck
    // near the hand that reaches them).
    double dx = 0;
    double dy = 0;
    // The finger map's name when the row tables name the key otherwise.
    QString fingerKey = QString();
};

QList<Key> keys()
{
    QList<Key> out;
    for (char c = 'A'; c <= 'Z'; ++c)
        out.append({QString(QLatin1Char(c)), QString(QLatin1Char(c))});
    for (const char *d : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"})
        out.append({QString::fromUtf8(d), QString::fromUtf8(d)});
    for (const char *p : {"Å", "Æ", "Ø", "¨", "+", ",", ".", "-", "<"})
        out.append({QString::fromUtf8(p), QString::fromUtf8(p)});
    out.append({QString::fromUtf8("´"), QString::fromUtf8("´"), KeyboardForm::iso, -6});
    out.append({QString::fromUtf8("'"), QString::fromUtf8("§")});
    out.append({QString::fromUtf8("@"), QString::fromUtf8("'")});
    out.append({QString::fromUtf8("¥"), QString::fromUtf8("¥"), KeyboardForm::jis});
    out.append({QString::fromUtf8("_"), QString::fromUtf8("_"), KeyboardForm::jis});
    out.append(
        {QString::fromUtf8("RETURN"), QString::fromUtf8("RETURN"), KeyboardForm::iso, 10, 14});
    out.append({QString::fromUtf8("TAB"), QString::fromUtf8("TAB")});
    out.append({QString::fromUtf8("SPACE"), QString::fromUtf8("SPACE"), KeyboardForm::iso, -48});
    out.append(
        {QString::fromUtf8("BACKSPACE"), QString::fromUtf8("BACKSPACE"), KeyboardForm::iso, -24});
    out.append({QString::fromUtf8("ESCAPE"), QString::fromUtf8("ESCAPE")});
    out.append({QString::fromUtf8("SHIFT_L"), QString::fromUtf8("SHIFT_L")});
    out.append({QString::fromUtf8("SHIFT_R"), QString::fromUtf8("SHIFT_R"), KeyboardForm::iso, 10});
    out.append({QString::fromUtf8("FN"), QString::fromUtf8("FN")});
    for (int n = 1; n <= 12; ++n)
        out.append({QStringLiteral("F%1").arg(n), QStringLiteral("F%1").arg(n)});
    out.append({QString::fromUtf8("EISU"), QString::fromUtf8("EISU"), KeyboardForm::jis});
    out.append({QString::fromUtf8("KANA"), QString::fromUtf8("KANA"), KeyboardForm::jis});
    out.append({QString::fromUtf8("CMD_L"), QString::fromUtf8("COMMAND_L")});
    out.append({QString::fromUtf8("CMD_R"), QString::fromUtf8("COMMAND_R")});
    out.append({QString::fromUtf8("OPT_L"), QString::fromUtf8("OPTION_L")});
    out.append({QString::fromUtf8("OPT_R"), QString::fromUtf8("OPTION_R")});
    out.append({QString::fromUtf8("CTRL"), QString::fromUtf8("CONTROL_L")});
    out.append({QString::fromUtf8("CAPS"), QString::fromUtf8("CAPSLOCK")});
    out.append({QString::fromUtf8("ARROWS"), QString::fromUtf8("ARROWS"), KeyboardForm::iso, 0, 0,
        QString::fromUtf8("LEFT")});
    return out;
}

KeyboardLayout layoutOf(KeyboardForm form)
{
    MacKeyboardView view;
    view.form = form;
    view.showFunctionRow = true;
    view.showNumberRow = true;
    view.showSpaceRow = true;
    view.hasTouchID = false;
    return KeyboardLayout::of(view);
}

// The key's strike point in art units.
std::optional<HandJoint> target(const Key &key)
{
    const KeyboardLayout layout = layoutOf(key.form);
    const PlacedKey *a = layout.find(QStringLiteral("A"));
    QRectF frame;
    if (key.key == QLatin1String("RETURN") && layout.enterKey)
        frame = *layout.enterKey;
    else if (const PlacedKey *p = layout.find(key.key))
        frame = p->frame;
    if (!a || frame.isEmpty())
        return std::nullopt;
    const QPointF at = frame.center() + QPointF(key.dx, key.dy) - a->frame.center();
    return HandJoint {HandRig::anchorX + at.x() / k, HandRig::anchorY + at.y() / k, 0};
}

QString partName(Finger f)
{
    switch (f) {
    case Finger::leftPinky:
    case Finger::rightPinky:
        return QStringLiteral("pinky");
    case Finger::leftRing:
    case Finger::rightRing:
        return QStringLiteral("ring");
    case Finger::leftMiddle:
    case Finger::rightMiddle:
        return QStringLiteral("middle");
    case Finger::leftIndex:
    case Finger::rightIndex:
        return QStringLiteral("index");
    case Finger::leftThumb:
    case Finger::rightThumb:
        break;
    }
    return QStringLiteral("thumb");
}

double round1(double v)
{
    return std::round(v * 10) / 10;
}

HandPose bend(Finger finger, const HandJoint &goal)
{
    const Hand side = Fingers::hand(finger);
    FingerMap f = side == Hand::left ? leftRest() : HandRig::mirror(leftRest());
    const QString active = partName(finger);
    const HandJoint tip = f.value(active).last();
    const double dx = goal.x - tip.x;
    const double dy = goal.y - tip.y;
    // The hand follows a reach part of the way: more for reaches up the rows than sideways,
    // and little for the thumb, which reaches from the wrist.
    const bool thumb = active == QLatin1String("thumb");
    const double shiftX = dx * (thumb ? 0.2 : 0.4);
    const double shiftY = dy * (thumb ? 0.2 : 0.6);
    for (auto it = f.begin(); it != f.end(); ++it) {
        for (HandJoint &j : *it) {
            j.x += shiftX;
            j.y += shiftY;
        }
    }
    for (auto it = f.begin(); it != f.end(); ++it) {
        HandJoints &joints = *it;
        if (it.key() == QLatin1String("wrist"))
            continue;
        const qsizetype n = joints.size();
        if (it.key() == active) {
            // The finger bends the rest of the way: its knuckle stays, its tip lands.
            const double restX = goal.x - joints.last().x;
            const double restY = goal.y - joints.last().y;
            for (qsizetype i = 1; i < n; ++i) {
                const double w = std::pow(double(i) / double(n - 1), 1.2);
                joints[i].x += restX * w;
                joints[i].y += restY * w;
            }
        } else if (dx != 0 || dy != 0) {
            // The others lift a little toward their knuckles.
            const HandJoint base = joints.first();
            for (qsizetype i = 1; i < n; ++i) {
                const double t = 0.12 * double(i) / double(n - 1);
                joints[i].x += (base.x - joints[i].x) * t;
                joints[i].y += (base.y - joints[i].y) * t;
            }
        }
        for (HandJoint &j : joints)
            j = HandJoint {round1(j.x), round1(j.y), round1(j.r)};
    }
    HandJoints &wrist = f[QStringLiteral("wrist")];
    for (HandJoint &j : wrist)
        j = HandJoint {round1(j.x), round1(j.y), round1(j.r)};
    HandPose pose;
    pose.active = active;
    pose.F = f;
    return pose;
}

QString number(double v)
{
    return QString::number(v, 'f', 1).remove(QRegularExpression(QStringLiteral("\\.0$")));
}

// One pose per line, parts in a fixed order, so a change shows as a small diff.
QString encode(const HandRig::Library &library, const QStringList &order)
{
    QString out = QStringLiteral("{\n");
    for (qsizetype p = 0; p < order.size(); ++p) {
        const HandPose &pose = library.value(order[p]);
        QStringList parts;
        for (const QString &name :
            {QStringLiteral("wrist"), QStringLiteral("thumb"), QStringLiteral("pinky"),
                QStringLiteral("ring"), QStringLiteral("middle"), QStringLiteral("index")}) {
            QStringList joints;
            for (const HandJoint &j : pose.F.value(name))
                joints << QStringLiteral("[%1,%2,%3]").arg(number(j.x), number(j.y), number(j.r));
            parts << QStringLiteral("\"%1\":[%2]").arg(name, joints.join(QLatin1Char(',')));
        }
        QString name = order[p];
        name.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('"'), QLatin1String("\\\""));
        out += QStringLiteral("  \"%1\": {\"active\":\"%2\",\"F\":{%3}}%4\n")
                   .arg(name, *pose.active, parts.join(QLatin1Char(',')),
                       p + 1 < order.size() ? QStringLiteral(",") : QString());
    }
    out += QStringLiteral("}\n");
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the hand-pose library."));
    parser.addHelpOption();
    const QCommandLineOption outOpt(QStringLiteral("out"), QStringLiteral("Output file."),
        QStringLiteral("file"), QStringLiteral("resources/hand_poses.json"));
    parser.addOption(outOpt);
    parser.process(app);

    const FingerMapping &map = FingerMapping::norwegian();
    HandRig::Library library;
    QStringList order;
    for (const Key &key : keys()) {
        const QString mapName = key.fingerKey.isEmpty() ? key.key : key.fingerKey;
        const auto finger = map.finger(mapName);
        const auto goal = target(key);
        if (!finger || !goal) {
            std::fprintf(stderr, "no finger or place for %s\n", qPrintable(key.pose));
            return 1;
        }
        const QString &name = key.pose;
        library.insert(name, bend(*finger, *goal));
        order << name;
    }
    // Check that the written text reads back as the library it came from.
    const QString text = encode(library, order);
    if (HandRig::decodeLibrary(text.toUtf8()) != library) {
        std::fprintf(stderr, "the written library does not read back\n");
        return 1;
    }
    QFile file(parser.value(outOpt));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return 1;
    }
    file.write(text.toUtf8());
    std::printf("%lld poses\n", static_cast<long long>(library.size()));
    return 0;
}
