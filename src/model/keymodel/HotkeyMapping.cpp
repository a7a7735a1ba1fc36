#include "model/keymodel/HotkeyMapping.h"

#include "model/keymodel/KeyEvent.h"
#include "model/keymodel/L10n.h"
#include "model/keymodel/LayoutHotkeys.h"
#include "model/keymodel/NativeKeyLabels.h"

#include <QLocale>
#include <QRegularExpression>

#include <initializer_list>
#include <utility>

namespace fingora {

namespace {

using Labels = HotkeyMapping::Labels;

// A label beginning with "hotkey." is a text key; any other label stands as written.
QString labelText(const char16_t *label)
{
    const QString text = QString::fromUtf16(label);
    if (text.startsWith(u"hotkey."))
        return L10n::shared().string(text);
    return text;
}

Labels table(std::initializer_list<std::pair<const char16_t *, const char16_t *>> rows)
{
    Labels labels;
    for (const auto &[key, label] : rows)
        labels.insert(QString::fromUtf16(key), labelText(label));
    return labels;
}

// Fills the first integer placeholder of a translated format ("%d", "%ld", "%1$d", "%@").
QString formatInteger(const QString &format, int n)
{
    static const QRegularExpression placeholder(QStringLiteral(R"(%(?:1\$)?(?:l{0,2}[di]|@))"));
    QString text = format;
    const QRegularExpressionMatch match = placeholder.match(text);
    if (match.hasMatch())
        text.replace(match.capturedStart(), match.capturedLength(), QLocale().toString(n));
    return text;
}

// Whether a key's text is a Latin letter, digit or ASCII sign (a layout that types these is
// the one whose characters name the shortcuts).
bool isLatinText(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x250)
            return false;
    }
    return !text.isEmpty();
}

// Shortcuts of a character go on the key that types that character in the current layout.
// A character no key types stays on its built-in key when that key types no Latin character
// (non-Latin layouts, whose shortcuts the toolkits take from the Latin layout), and is dropped
// otherwise; zoom in falls back to "=", the unshifted key of "+" on many layouts.
Labels placedByCharacter(const Labels &labels, const LayoutHotkeys::CharacterTable &plain)
{
    QHash<QString, QString> positionOf;
    for (const auto &[code, name] : KeyEvent::physicalKeysInRowOrder()) {
        const QString typed = plain.value(name);
        if (!typed.isEmpty() && !positionOf.contains(typed))
            positionOf.insert(typed, name);
    }
    Labels placed;
    for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
        const QString &key = it.key();
        QString position = key;
        if (key.size() == 1) { // named keys (SPACE, LEFT, ...) keep their place
            position = positionOf.value(key);
            if (position.isEmpty() && key == u"+")
                position = positionOf.value(QStringLiteral("="));
            if (position.isEmpty() && !isLatinText(plain.value(key)))
                position = key;
        }
        if (!position.isEmpty() && !placed.contains(position))
            placed.insert(position, it.value());
    }
    return placed;
}

} // namespace

HotkeyMapping::HotkeyMapping(QString layoutName, QString layoutIdentifier, Mappings mappings)
    : m_layoutName(std::move(layoutName))
    , m_layoutIdentifier(std::move(layoutIdentifier))
    , m_mappings(std::move(mappings))
{ }

const HotkeyMapping::Labels *HotkeyMapping::labels(ActiveModifiers modifiers) const
{
    const auto it = m_mappings.find(modifiers);
    return it == m_mappings.end() ? nullptr : &it->second;
}

HotkeyMapping::Mappings HotkeyMapping::actionMappings(const KeyboardLayoutSource &source)
{
    // clang-format off
    using M = ActiveModifiers;
    Mappings m;

    // Application shortcuts: Control is the shortcut modifier here.
    Labels control = table({
        {u"A", u"hotkey.selectAll"}, {u"C", u"hotkey.copy"}, {u"V", u"hotkey.paste"},
        {u"X", u"hotkey.cut"}, {u"Z", u"hotkey.undo"}, {u"S", u"hotkey.save"},
        {u"O", u"hotkey.open"}, {u"N", u"hotkey.new"}, {u"W", u"hotkey.close"},
        {u"Q", u"hotkey.quit"}, {u"F", u"hotkey.find"}, {u"G", u"hotkey.findNext"},
        {u"P", u"hotkey.print"}, {u"T", u"hotkey.newTab"}, {u"R", u"hotkey.refresh"},
        {u"B", u"hotkey.bold"}, {u"I", u"hotkey.italic"}, {u"U", u"hotkey.underline"},
        {u"K", u"hotkey.link"}, {u"L", u"hotkey.addressBar"}, {u",", u"hotkey.settingsAbbr"},
        {u"+", u"hotkey.zoomIn"}, {u"-", u"hotkey.zoomOut"}, {u"0", u"hotkey.zoom100"},
    });
    const QString tabFormat = L10n::shared().string(QStringLiteral("hotkey.tabN"));
    for (int n = 1; n <= 9; ++n)
        control.insert(QString::number(n), formatInteger(tabFormat, n));
    // The input-method switch where the user has sources to switch between, else the mark.
    control.insert(QStringLiteral("SPACE"),
                   labelText(LayoutHotkeys::hasMultipleInputSources(source) ? u"hotkey.switchInput"
                                                                             : u"hotkey.markStart"));
    m[M{M::control}] = std::move(control);

    m[M{M::control, M::shift}] = table({
        {u"Z", u"hotkey.redo"}, {u"S", u"hotkey.saveAs"}, {u"T", u"hotkey.reopen"},
        {u"G", u"hotkey.findPrevious"}, {u"V", u"hotkey.pasteStyle"},
    });

    m[M{M::control, M::option, M::shift}] = table({{u"V", u"hotkey.pasteMatchStyle"}});

    // Window-manager chords: workspaces on Control+Alt, the rest on Super.
    m[M{M::control, M::option}] = table({
        {u"LEFT", u"hotkey.desktopLeft"}, {u"RIGHT", u"hotkey.desktopRight"},
    });
    m[M{M::command}] = table({
        {u"TAB", u"hotkey.switchApp"}, {u"`", u"hotkey.switchWindow"},
        {u"§", u"hotkey.switchWindow"}, {u"H", u"hotkey.hide"}, {u"L", u"hotkey.lockScreen"},
    });

    // The fn layer printed on the keyboard the overlay draws.
    m[M{M::fn}] = table({
        {u"BACKSPACE", u"⌦"}, {u"UP", u"Page Up"}, {u"DOWN", u"Page Dn"}, {u"LEFT", u"Home"},
        {u"RIGHT", u"End"}, {u"RETURN", u"↵"}, {u"F1", u"hotkey.brightnessDown"},
        {u"F2", u"hotkey.brightnessUp"}, {u"F3", u"Mission"}, {u"F4", u"Launchpad"},
        {u"F5", u"hotkey.dictation"}, {u"F6", u"hotkey.doNotDisturb"}, {u"F7", u"◀◀"},
        {u"F8", u"▶/⏸"}, {u"F9", u"▶▶"}, {u"F10", u"🔇"}, {u"F11", u"🔉"}, {u"F12", u"🔊"},
    });
    return m;
    // clang-format on
}

HotkeyMapping HotkeyMapping::forCurrentLayout(const KeyboardLayoutSource &source)
{
    Mappings mappings = actionMappings(source);
    const LayoutHotkeys::CharacterTable plain = LayoutHotkeys::currentKeyLabels(source);
    if (!plain.isEmpty()) {
        using M = ActiveModifiers;
        for (const M set : {M {M::control}, M {M::control, M::shift},
                 M {M::control, M::option, M::shift}}) {
            if (const auto it = mappings.find(set); it != mappings.end())
                it->second = placedByCharacter(it->second, plain);
        }
    }
    for (auto &[modifiers, characters] : LayoutHotkeys::currentCharacterTables(source)) {
        if (!characters.isEmpty())
            mappings[modifiers] = std::move(characters);
    }
    if (LayoutHotkeys::currentInputScript(source) == InputScript::hangul) {
        const ActiveModifiers shift {ActiveModifiers::shift};
        Labels shifted = mappings.count(shift) ? mappings[shift] : Labels();
        const NativeKeyLabels::Table &hangul = NativeKeyLabels::hangulShift();
        for (auto it = hangul.cbegin(); it != hangul.cend(); ++it)
            shifted.insert(it.key(), it.value());
        mappings[shift] = std::move(shifted);
    }
    return HotkeyMapping(
        QStringLiteral("Gjeldende oppsett"), QStringLiteral("auto"), std::move(mappings));
}

HotkeyMapping HotkeyMapping::adding(
    const QString &label, const QString &keyName, ActiveModifiers modifiers) const
{
    Mappings mappings = m_mappings;
    mappings[modifiers].insert(keyName, label);
    return HotkeyMapping(m_layoutName, m_layoutIdentifier, std::move(mappings));
}

} // namespace fingora
