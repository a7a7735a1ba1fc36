#include "model/keymodel/LayoutHotkeys.h"

#include "model/keymodel/KeyEvent.h"
#include "platform/ports/KeyboardLayoutSource.h"

namespace fingora::LayoutHotkeys {

namespace {

// A key whose plain output is one letter; shift only changes its case.
bool isLetterKey(const QString &base)
{
    const QList<uint> codePoints = base.toUcs4();
    return codePoints.size() == 1 && QChar::isLetter(codePoints.first());
}

QString sourceIdentifier(const std::optional<InputSource> &source)
{
    return source ? source->identifier.toLower() : QString();
}

} // namespace

std::map<ActiveModifiers, CharacterTable> currentCharacterTables(const KeyboardLayoutSource &source)
{
    if (!source.hasLayoutData())
        return {};
    CharacterTable shiftTable;
    CharacterTable optionTable;
    CharacterTable shiftOptionTable;
    for (const auto &[code, name] : KeyEvent::physicalKeysInRowOrder()) {
        const QString base = source.translate(code, KeyLevel::plain).value_or(QString());
        const QString shifted = source.translate(code, KeyLevel::shift).value_or(QString());
        const QString option = source.translate(code, KeyLevel::option).value_or(QString());
        const QString shiftOption
            = source.translate(code, KeyLevel::shiftOption).value_or(QString());
        if (!isLetterKey(base) && !shifted.isEmpty() && shifted != base)
            shiftTable.insert(name, shifted);
        if (!option.isEmpty() && option != base)
            optionTable.insert(name, option);
        if (!shiftOption.isEmpty() && shiftOption != base && shiftOption != shifted)
            shiftOptionTable.insert(name, shiftOption);
    }
    return {
        {ActiveModifiers {ActiveModifiers::shift}, shiftTable},
        {ActiveModifiers {ActiveModifiers::option}, optionTable},
        {ActiveModifiers {ActiveModifiers::shift, ActiveModifiers::option}, shiftOptionTable},
    };
}

CharacterTable currentKeyLabels(const KeyboardLayoutSource &source)
{
    CharacterTable labels;
    if (!source.hasLayoutData())
        return labels;
    for (const auto &[code, name] : KeyEvent::physicalKeysInRowOrder()) {
        const auto base = source.translate(code, KeyLevel::plain);
        if (!base)
            continue;
        const QString upper = base->toUpper();
        if (!upper.isEmpty())
            labels.insert(name, upper);
    }
    return labels;
}

bool hasMultipleInputSources(const KeyboardLayoutSource &source)
{
    int selectable = 0;
    for (const InputSource &s : source.enabledInputSources()) {
        if (s.isSelectCapable && ++selectable >= 2)
            return true;
    }
    return false;
}

std::optional<InputScript> currentInputScript(const KeyboardLayoutSource &source)
{
    const auto current = source.currentInputSource();
    if (!current)
        return std::nullopt;
    const QString id = sourceIdentifier(current);
    const QString mode = current->inputModeIdentifier.toLower();
    if (id.contains(u"korean"))
        return InputScript::hangul;
    if (id.contains(u"kanatyping") && !mode.endsWith(u".roman"))
        return InputScript::kana;
    if (id.contains(u"zhuyin") || id.contains(u"bopomofo"))
        return InputScript::zhuyin;
    return std::nullopt;
}

std::optional<CJKLatinFlavor> currentCJKLatinFlavor(const KeyboardLayoutSource &source)
{
    const QString id = sourceIdentifier(source.currentInputSource());
    if (id.contains(u"kotoeri") && !id.contains(u"kanatyping"))
        return CJKLatinFlavor::romaji;
    if (id.contains(u"scim") || id.contains(u"pinyin"))
        return CJKLatinFlavor::pinyin;
    return std::nullopt;
}

bool currentSourceIsCJK(const KeyboardLayoutSource &source)
{
    const QString id = sourceIdentifier(source.currentInputSource());
    for (const char *token : {"kotoeri", "kanatyping", "korean", "scim", "tcim", "pinyin", "zhuyin",
             "cangjie", "inputmethod.japanese"}) {
        if (id.contains(QLatin1String(token)))
            return true;
    }
    return false;
}

} // namespace fingora::LayoutHotkeys
