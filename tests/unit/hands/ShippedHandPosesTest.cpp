// The shipped hand art: a pose for every key, pressed with the finger the finger map names, and
// on every keyboard form the pressing fingertip lands on the key it presses.

#include "model/hands/HandRig.h"
#include "model/hands/HandRigView.h"
#include "model/keymodel/FingerMapping.h"
#include "model/renderer/KeyboardLayout.h"
#include "model/renderer/MacKeyboardView.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

const char *const kPoseNames[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5",
    "6", "7", "8", "9", "Å", "Æ", "Ø", "´", "¨", "+", ",", ".", "-", "<", "¥", "_", "'", "@",
    "RETURN", "TAB", "SPACE", "BACKSPACE", "ESCAPE", "SHIFT_L", "SHIFT_R", "FN", "F1", "F2", "F3",
    "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "EISU", "KANA", "CMD_L", "CMD_R",
    "OPT_L", "OPT_R", "CTRL", "CAPS", "ARROWS"};

// The key names of a pose whose finger the finger map knows under another name.
QString fingerMapName(const QString &pose)
{
    static const QHash<QString, QString> names
        = {{QStringLiteral("'"), QStringLiteral("§")}, {QStringLiteral("@"), QStringLiteral("'")},
            {QStringLiteral("CMD_L"), QStringLiteral("COMMAND_L")},
            {QStringLiteral("CMD_R"), QStringLiteral("COMMAND_R")},
            {QStringLiteral("OPT_L"), QStringLiteral("OPTION_L")},
            {QStringLiteral("OPT_R"), QStringLiteral("OPTION_R")},
            {QStringLiteral("CTRL"), QStringLiteral("CONTROL_L")},
            {QStringLiteral("CAPS"), QStringLiteral("CAPSLOCK")},
            {QStringLiteral("ARROWS"), QStringLiteral("LEFT")}};
    return names.value(pose, pose);
}

class ShippedHandPoses : public ::testing::Test {
protected:
    void SetUp() override { HandRig::installLibrary(std::nullopt); }
};

} // namespace

TEST_F(ShippedHandPoses, EveryKeyHasAPosePressedWithItsFinger)
{
    const HandRig::Library &lib = HandRig::library();
    for (const char *name : kPoseNames) {
        const QString pose = QString::fromUtf8(name);
        ASSERT_TRUE(lib.contains(pose)) << name;
        const HandPose &p = lib.value(pose);
        ASSERT_TRUE(p.active) << name;
        const auto expected = FingerMapping::norwegian().finger(fingerMapName(pose));
        ASSERT_TRUE(expected) << name;
        EXPECT_EQ(HandRig::finger(HandRig::side(p), *p.active), expected) << name;
        for (const QString &part : HandRig::fingerOrder())
            EXPECT_EQ(p.F.value(part).size(), 4) << name << " " << part.toStdString();
    }
    EXPECT_EQ(HandRig::restPose(Hand::left), HandRig::mirror(HandRig::restPose(Hand::right)))
        << "the hands mirror each other at rest";
    EXPECT_TRUE(HandRig::backspaceFingertip());
}

TEST_F(ShippedHandPoses, TheFingertipLandsOnThePressedKeyOnEveryForm)
{
    for (KeyboardForm form : KeyboardForms::allCases) {
        HandRigView rig;
        rig.input.settings.keyboardFormOverride = KeyboardForms::rawValue(form) + 1;
        rig.kbScale = 1;
        MacKeyboardView keyboard;
        keyboard.form = form;
        keyboard.hasTouchID = false;
        const KeyboardLayout layout = KeyboardLayout::of(keyboard);
        const RigTransform tf = rig.transform();
        int checked = 0;
        for (const PlacedKey &placed : layout.keys) {
            const QString key = placed.key.normalizedKey.value_or(QString());
            QRectF frame = placed.frame;
            if (key == QLatin1String("RETURN") && layout.enterKey) {
                if (placed.row != KeyboardRowKind::top)
                    continue;
                frame = *layout.enterKey;
            }
            if (key.isEmpty())
                continue;
            const auto pose = rig.pose(HandRig::libKey(key));
            ASSERT_TRUE(pose && pose->active)
                << KeyboardForms::caseName(form).toStdString() << " " << key.toStdString();
            const HandJoint tip = pose->F.value(*pose->active).last();
            const QPointF at = tf.point(tip.x, tip.y);
            EXPECT_TRUE(frame.adjusted(2, 2, -2, -2).contains(at))
                << KeyboardForms::caseName(form).toStdString() << " " << key.toStdString()
                << ": tip at " << at.x() << "," << at.y() << " key " << frame.left() << ","
                << frame.top() << " " << frame.width() << "x" << frame.height();
            ++checked;
        }
        EXPECT_GT(checked, 60) << KeyboardForms::caseName(form).toStdString();
    }
}
