#include "model/keymodel/KeyboardForm.h"

#include "platform/ports/KeyboardLayoutSource.h"

namespace fingora::KeyboardForms {

namespace {

std::optional<KeyboardForm> &cachedDetected()
{
    static std::optional<KeyboardForm> cached;
    return cached;
}

} // namespace

QString caseName(KeyboardForm form)
{
    switch (form) {
    case KeyboardForm::ansi:
        return QStringLiteral("ansi");
    case KeyboardForm::iso:
        return QStringLiteral("iso");
    case KeyboardForm::jis:
        return QStringLiteral("jis");
    }
    return QStringLiteral("iso");
}

KeyboardForm fromLayoutType(const QString &layoutType)
{
    if (layoutType == u"ANSI")
        return KeyboardForm::ansi;
    if (layoutType == u"JIS ")
        return KeyboardForm::jis;
    return KeyboardForm::iso;
}

KeyboardForm detected(const KeyboardLayoutSource &source)
{
    std::optional<KeyboardForm> &cached = cachedDetected();
    if (!cached)
        cached = fromLayoutType(source.keyboardLayoutType());
    return *cached;
}

KeyboardForm refreshDetected(const KeyboardLayoutSource &source)
{
    cachedDetected() = fromLayoutType(source.keyboardLayoutType());
    return *cachedDetected();
}

KeyboardForm effective(std::optional<KeyboardForm> override, const KeyboardLayoutSource &source)
{
    return override ? *override : detected(source);
}

void resetDetected()
{
    cachedDetected().reset();
}

} // namespace fingora::KeyboardForms
