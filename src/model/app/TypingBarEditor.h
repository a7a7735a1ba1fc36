#pragma once
// The typing bar's editing model: it rebuilds the text typed in other applications from the key
// presses alone, following the common editing chords of a text field. The selection is always a
// run of characters at the end of the text (the caret never moves); it is not drawn and only
// changes what the next edit does. Counts are in user-visible characters (grapheme clusters).
//
// The chords are those of Linux text fields: Control is the shortcut modifier (paste, select
// all, cut, undo), Control with an arrow or Backspace works by word, Control-Shift-Backspace
// deletes to the line start, and Home and End reach the ends of the line (with Control, of the
// text). Alt changes nothing of an edit. Only printable text is ever inserted.

#include "model/keymodel/KeyEvent.h"
#include "runtime/Published.h"

#include <QString>

namespace fingora {

class Clipboard;

class TypingBarEditor {
public:
    static constexpr int maxTypedTextLength = 200;
    static constexpr KeyModifiers::Bit shortcutModifier = KeyModifiers::control;

    TypingBarEditor(Published<QString> &text, const Clipboard &clipboard);

    // One key press that reached the typing bar.
    void apply(const KeyEvent &event);

    // Keeps the last 200 characters and bounds the selection by the text.
    void clampTypedText();
    void removeSelectionOrAll();
    void replaceSelection(const QString &s);
    void removeTextToLineStart();
    void removePreviousWord();
    // Shift with a caret move: `key` is "LEFT", "RIGHT", "UP", "DOWN", "HOME" or "END";
    // `byWord` when Control is held too.
    void extendSelection(const QString &key, bool byWord);

    int selectionLength() const { return m_selectionLength; }
    bool allSelected() const { return m_allSelected; }

    // The printable part of typed characters: control characters and the private-use characters
    // that function keys deliver are dropped.
    static QString printableText(const QString &characters);
    // Number of user-visible characters.
    static int characterCount(const QString &text);

private:
    bool hasSelection() const { return m_allSelected || m_selectionLength >= 1; }
    void clearSelection();

    Published<QString> &m_text;
    const Clipboard &m_clipboard;
    int m_selectionLength = 0;
    bool m_allSelected = false;
};

} // namespace fingora
