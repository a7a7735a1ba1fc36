#include "model/keymodel/KeyboardForm.h"
#include "platform/fake/FakeKeyboardLayoutSource.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

TEST(KeyboardForm, LayoutTypesAndRawValues)
{
    const struct {
        const char *type;
        KeyboardForm form;
    } types[] = {
        {"ANSI", KeyboardForm::ansi},
        {"ISO ", KeyboardForm::iso},
        {"JIS ", KeyboardForm::jis},
        {"JIS", KeyboardForm::iso},
        {"ansi", KeyboardForm::iso},
        {"", KeyboardForm::iso},
        {"????", KeyboardForm::iso},
    };
    for (const auto &t : types)
        EXPECT_EQ(KeyboardForms::fromLayoutType(QString::fromLatin1(t.type)), t.form) << t.type;

    for (KeyboardForm f : KeyboardForms::allCases)
        EXPECT_EQ(KeyboardForms::fromRaw(KeyboardForms::rawValue(f)), f);
    EXPECT_EQ(KeyboardForms::rawValue(KeyboardForm::jis), 2);
    EXPECT_EQ(KeyboardForms::fromRaw(3), std::nullopt);
    EXPECT_EQ(KeyboardForms::fromRaw(-1), std::nullopt);
}

TEST(KeyboardForm, DetectedOnceUntilRefreshedAndOverridable)
{
    KeyboardForms::resetDetected();
    FakeKeyboardLayoutSource layout;
    layout.setKeyboardLayoutType(QStringLiteral("ANSI"));
    EXPECT_EQ(KeyboardForms::detected(layout), KeyboardForm::ansi);

    // A JIS keyboard plugged in: nothing changes until the next re-detection.
    layout.setKeyboardLayoutType(QStringLiteral("JIS "));
    EXPECT_EQ(KeyboardForms::detected(layout), KeyboardForm::ansi);
    EXPECT_EQ(KeyboardForms::refreshDetected(layout), KeyboardForm::jis);
    EXPECT_EQ(KeyboardForms::detected(layout), KeyboardForm::jis);

    EXPECT_EQ(KeyboardForms::effective(KeyboardForm::iso, layout), KeyboardForm::iso);
    EXPECT_EQ(KeyboardForms::effective(std::nullopt, layout), KeyboardForm::jis);
    KeyboardForms::resetDetected();
}

} // namespace
