#include "model/practice/ExerciseKeys.h"

#include <QSet>

namespace fingora::ExerciseKeys {

bool isFunctionKeyName(const QString &name)
{
    if (name.size() < 2 || name[0] != QLatin1Char('F'))
        return false;
    for (int i = 1; i < name.size(); ++i) {
        if (!name[i].isDigit())
            return false;
    }
    return true;
}

bool isUncheckedName(const QString &name)
{
    static const QSet<QString> names = {
        QStringLiteral("SHIFT_L"),
        QStringLiteral("SHIFT_R"),
        QStringLiteral("CONTROL_L"),
        QStringLiteral("CONTROL_R"),
        QStringLiteral("OPTION_L"),
        QStringLiteral("OPTION_R"),
        QStringLiteral("COMMAND_L"),
        QStringLiteral("COMMAND_R"),
        QStringLiteral("FN"),
        QStringLiteral("CAPSLOCK"),
        QStringLiteral("ESCAPE"),
        QStringLiteral("TAB"),
        QStringLiteral("RETURN"),
        QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),
        QStringLiteral("UP"),
        QStringLiteral("DOWN"),
        QStringLiteral("EISU"),
        QStringLiteral("KANA"),
    };
    return names.contains(name) || isFunctionKeyName(name);
}

bool typesPrintableText(const KeyEvent &event)
{
    if (event.characters.isEmpty())
        return false;
    for (char32_t c : event.characters.toUcs4()) {
        // Controls, formats, private-use (the function-key range) and unassigned characters.
        if (!QChar::isPrint(c))
            return false;
    }
    return true;
}

QString typedKeyName(const KeyEvent &event, std::optional<InputScript> script)
{
    return script ? event.physicalKey() : event.normalizedKey();
}

bool isMatchable(const KeyEvent &event, std::optional<InputScript> script)
{
    if (event.normalizedKey() == QLatin1String("SPACE"))
        return true;
    // A native-script key may type nothing printable on the active layout (a dead key, say),
    // yet its position is what the line asks for.
    if (script && KeyEvent::physicalName(event.keyCode))
        return true;
    return typesPrintableText(event);
}

} // namespace fingora::ExerciseKeys
