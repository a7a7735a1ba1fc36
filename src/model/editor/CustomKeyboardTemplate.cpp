#include "model/editor/CustomKeyboardTemplate.h"

#include "model/keymodel/L10n.h"

namespace fingora::CustomKeyboardTemplates {

namespace {

// The product mark on the Return key.
QMap<QString, KeyLegend> brandOnReturn()
{
    return {{QStringLiteral("RETURN"), KeyLegend {KeyLegend::Kind::brand, QString(), 1.0, {}}}};
}

} // namespace

QString rawValue(CustomKeyboardTemplate t)
{
    switch (t) {
    case CustomKeyboardTemplate::fingora:
        return QStringLiteral("fingora");
    case CustomKeyboardTemplate::midnight:
        return QStringLiteral("midnight");
    case CustomKeyboardTemplate::fingers:
        return QStringLiteral("fingers");
    case CustomKeyboardTemplate::blank:
        return QStringLiteral("blank");
    }
    return QString();
}

std::optional<CustomKeyboardTemplate> fromRaw(const QString &raw)
{
    for (CustomKeyboardTemplate t : allCases) {
        if (rawValue(t) == raw)
            return t;
    }
    return std::nullopt;
}

QString title(CustomKeyboardTemplate t)
{
    if (t == CustomKeyboardTemplate::fingora)
        return QStringLiteral("Fingora");
    return L10n::shared().string(QStringLiteral("kbedit.template.") + rawValue(t));
}

Palette palette(CustomKeyboardTemplate t)
{
    switch (t) {
    case CustomKeyboardTemplate::fingora:
        return {QStringLiteral("#F1EEE9"), QStringLiteral("#B9AFA2"), QStringLiteral("#EE6A35"),
            QStringLiteral("#A1988D"), QStringLiteral("#D7CFCC"), brandOnReturn()};
    case CustomKeyboardTemplate::midnight:
        return {QStringLiteral("#353433"), QStringLiteral("#262525"), QStringLiteral("#EE6A35"),
            QStringLiteral("#141416"), QStringLiteral("#55555B"), brandOnReturn()};
    case CustomKeyboardTemplate::fingers:
        return {std::nullopt, std::nullopt, std::nullopt, QStringLiteral("#1F1F24"),
            QStringLiteral("#C9C9CE"), brandOnReturn()};
    case CustomKeyboardTemplate::blank:
        return {QStringLiteral("#ECEAE6"), std::nullopt, std::nullopt, QStringLiteral("#D3CEC7"),
            QStringLiteral("#D7CFCC"), {}};
    }
    return {};
}

const QStringList &modifierKeys()
{
    static const QStringList keys {"ESCAPE", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9",
        "F10", "F11", "F12", "TAB", "CAPSLOCK", "SHIFT_L", "SHIFT_R", "BACKSPACE", "FN",
        "CONTROL_L", "CONTROL_R", "OPTION_L", "OPTION_R", "COMMAND_L", "COMMAND_R", "EISU", "KANA",
        "UP", "DOWN", "LEFT", "RIGHT"};
    return keys;
}

} // namespace fingora::CustomKeyboardTemplates
