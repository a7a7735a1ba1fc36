#pragma once
// The right-Command reservation for dictation, and which programs count as dictation sources.

#include <QSet>
#include <QString>

namespace fingora {

struct DictationInputPolicy {
    bool reservedHold = false; // right Command is being held for dictation
    bool usedAsShortcut = false; // a key was pressed while it was held

    // The transcription program that claims right Command for itself.
    static inline const QString transcriptionAppID = QStringLiteral("com.awro.transcribe");
    // Programs whose typed text counts as dictation: the transcription program and the system's
    // dictation input method.
    static const QSet<QString> &dictationBundleIDs()
    {
        static const QSet<QString> ids {
            transcriptionAppID, QStringLiteral("com.apple.inputmethod.ironwood")};
        return ids;
    }
};

} // namespace fingora
