#include "model/app/TypingBarEditor.h"

#include "platform/ports/Clipboard.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace fingora {

namespace {

// The text split into user-visible characters.
QStringList graphemes(const QString &text)
{
    QStringList out;
    if (text.isEmpty())
        return out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        out << text.mid(start, end - start);
        start = end;
    }
    return out;
}

QString joined(const QStringList &chars, qsizetype count)
{
    QString out;
    for (qsizetype i = 0; i < count; ++i)
        out += chars.at(i);
    return out;
}

bool isLineBreak(const QString &c)
{
    return c == QLatin1String("\n") || c == QLatin1String("\r\n");
}
bool isSpaceOrTab(const QString &c)
{
    return c == QLatin1String(" ") || c == QLatin1String("\t");
}

// Keys that move the caret: the arrows, Home and End.
bool isCaretMove(const QString &k)
{
    return k == QLatin1String("LEFT") || k == QLatin1String("RIGHT") || k == QLatin1String("UP")
        || k == QLatin1String("DOWN") || k == QLatin1String("HOME") || k == QLatin1String("END");
}

bool typesNothing(const QString &k)
{
    static const QStringList keys = [] {
        QStringList l {"SHIFT_L", "SHIFT_R", "CONTROL_L", "CONTROL_R", "OPTION_L", "OPTION_R",
            "COMMAND_L", "COMMAND_R", "FN", "CAPSLOCK"};
        for (int i = 1; i <= 12; ++i)
            l << QStringLiteral("F%1").arg(i);
        return l;
    }();
    return keys.contains(k);
}

// Keys whose canonical names say nothing of them.
constexpr std::uint16_t keypadEnterKeyCode = 76;
constexpr std::uint16_t homeKeyCode = 115;
constexpr std::uint16_t endKeyCode = 119;

QString keyName(const KeyEvent &event)
{
    switch (event.keyCode) {
    case keypadEnterKeyCode:
        return QStringLiteral("RETURN");
    case homeKeyCode:
        return QStringLiteral("HOME");
    case endKeyCode:
        return QStringLiteral("END");
    default:
        return event.normalizedKey();
    }
}

} // namespace

TypingBarEditor::TypingBarEditor(Published<QString> &text, const Clipboard &clipboard)
    : m_text(text)
    , m_clipboard(clipboard)
{ }

QString TypingBarEditor::printableText(const QString &characters)
{
    QString out;
    for (char32_t c : characters.toUcs4()) {
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_PrivateUse:
        case QChar::Other_Surrogate:
            continue;
        default:
            out += QString::fromUcs4(&c, 1);
        }
    }
    return out;
}

int TypingBarEditor::characterCount(const QString &text)
{
    return static_cast<int>(graphemes(text).size());
}

void TypingBarEditor::clearSelection()
{
    m_selectionLength = 0;
    m_allSelected = false;
}

void TypingBarEditor::apply(const KeyEvent &event)
{
    const KeyModifiers m = event.modifiers;
    const bool shortcut = m.contains(shortcutModifier);
    QString k = keyName(event);
    // A letter typed with Control may arrive as its control character (Control-V as U+0016).
    if (shortcut && k.size() == 1 && k.at(0).unicode() >= 1 && k.at(0).unicode() <= 26)
        k = QChar(u'A' + k.at(0).unicode() - 1);

    if (m.contains(KeyModifiers::shift) && isCaretMove(k)) {
        extendSelection(k, shortcut);
        return;
    }

    if (shortcut) {
        if (k == QLatin1String("V")) {
            if (const auto pasted = m_clipboard.text())
                replaceSelection(*pasted);
        } else if (k == QLatin1String("A")) {
            m_allSelected = true;
            m_selectionLength = characterCount(m_text());
        } else if (k == QLatin1String("X")) {
            if (!hasSelection())
                m_text = QString();
            else
                removeSelectionOrAll();
            clearSelection();
        } else if (k == QLatin1String("Z")) {
            m_text = QString();
            clearSelection();
        } else if (k == QLatin1String("BACKSPACE")) {
            // Control deletes a word, Control-Shift to the line start.
            if (hasSelection())
                removeSelectionOrAll();
            else if (m.contains(KeyModifiers::shift))
                removeTextToLineStart();
            else
                removePreviousWord();
        } else if (isCaretMove(k)) {
            clearSelection();
        }
    } else if (k == QLatin1String("BACKSPACE")) {
        // With or without Alt, Backspace deletes one character.
        if (hasSelection()) {
            removeSelectionOrAll();
        } else if (!m_text().isEmpty()) {
            const QStringList chars = graphemes(m_text());
            m_text = joined(chars, chars.size() - 1);
        }
    } else if (k == QLatin1String("RETURN") || k == QLatin1String("ESCAPE")) {
        m_text = QString();
        clearSelection();
    } else if (k == QLatin1String("TAB")) {
        replaceSelection(QStringLiteral("    "));
    } else if (k == QLatin1String("SPACE")) {
        replaceSelection(QStringLiteral(" "));
    } else if (isCaretMove(k)) {
        clearSelection();
    } else if (typesNothing(k)) {
        // A modifier, Caps Lock, fn or a function key alone types nothing.
    } else if (!m.contains(KeyModifiers::command)) {
        // Chords with the Super key are the desktop's own and type nothing into a field.
        const QString text = printableText(event.characters);
        if (!text.isEmpty())
            replaceSelection(text);
    }
    clampTypedText();
}

void TypingBarEditor::clampTypedText()
{
    QStringList chars = graphemes(m_text());
    if (chars.size() > maxTypedTextLength) {
        chars = chars.mid(chars.size() - maxTypedTextLength);
        m_text = joined(chars, chars.size());
    }
    m_selectionLength = std::min<int>(m_selectionLength, static_cast<int>(chars.size()));
}

void TypingBarEditor::removeSelectionOrAll()
{
    if (m_allSelected) {
        m_text = QString();
    } else if (m_selectionLength >= 1) {
        const QStringList chars = graphemes(m_text());
        const qsizetype drop = std::min<qsizetype>(m_selectionLength, chars.size());
        m_text = joined(chars, chars.size() - drop);
    }
    clearSelection();
}

void TypingBarEditor::replaceSelection(const QString &s)
{
    if (m_allSelected) {
        m_text = s;
    } else if (m_selectionLength < 1) {
        m_text = m_text() + s;
    } else {
        const QStringList chars = graphemes(m_text());
        const qsizetype drop = std::min<qsizetype>(m_selectionLength, chars.size());
        m_text = joined(chars, chars.size() - drop) + s;
    }
    clearSelection();
}

void TypingBarEditor::removeTextToLineStart()
{
    const QStringList chars = graphemes(m_text());
    qsizetype q = chars.size();
    while (q >= 1 && !isLineBreak(chars.at(q - 1)))
        --q;
    m_text = joined(chars, q);
    clearSelection();
}

void TypingBarEditor::removePreviousWord()
{
    const QStringList chars = graphemes(m_text());
    qsizetype q = chars.size();
    while (q >= 1 && isSpaceOrTab(chars.at(q - 1)))
        --q;
    if (q == 0) {
        m_text = QString();
    } else {
        while (q >= 1 && !isSpaceOrTab(chars.at(q - 1)) && !isLineBreak(chars.at(q - 1)))
            --q;
        m_text = joined(chars, q);
    }
    clearSelection();
}

void TypingBarEditor::extendSelection(const QString &key, bool byWord)
{
    // The caret sits at the end of the text and the selection runs back from it, so only moves
    // to the left reach further; moves to the right give back what they pass.
    const QStringList chars = graphemes(m_text());
    const int n = static_cast<int>(chars.size());
    const int s = m_selectionLength;
    const int p = n - s;
    int length = s;
    if (key == QLatin1String("LEFT")) {
        if (byWord) {
            int q = p;
            if (q >= 1) {
                while (q >= 1 && isSpaceOrTab(chars.at(q - 1)))
                    --q;
                while (q >= 1 && !isSpaceOrTab(chars.at(q - 1)) && !isLineBreak(chars.at(q - 1)))
                    --q;
            }
            length = n - q;
        } else {
            length = std::min(s + 1, n);
        }
    } else if (key == QLatin1String("HOME")) {
        if (byWord) {
            length = n; // to the start of the text
        } else if (p >= 1) {
            int q = p;
            while (q >= 1 && !isLineBreak(chars.at(q - 1)))
                --q;
            length = n - q;
        }
    } else if (key == QLatin1String("RIGHT")) {
        length = byWord ? 0 : std::max(s - 1, 0);
    } else if (key == QLatin1String("END") || key == QLatin1String("DOWN")) {
        length = 0;
    } else if (key == QLatin1String("UP")) {
        length = n;
    }
    m_selectionLength = length;
    m_allSelected = n > 0 && length >= n;
}

} // namespace fingora
