#pragma once
// Reads a string table in the strings-file format: `"key" = "value";` entries with C-style
// escapes, /* block */ and // line comments, UTF-8 or UTF-16 with a byte-order mark. Reading is
// tolerant: a malformed entry is skipped with a warning and the rest of the file still counts.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QString>

namespace fingora {

class StringsFile {
public:
    struct Problem {
        int line = 0; // 1-based line where the faulty entry starts; 0 for the whole file
        QString message;
    };

    // Parses `bytes`; `source` names the file in warnings.
    static StringsFile parse(const QByteArray &bytes, const QString &source = {});
    // Parses already decoded text.
    static StringsFile parseText(const QString &text, const QString &source = {});
    // Reads and parses the file at `path`; an unreadable file gives an empty table and a problem.
    static StringsFile read(const QString &path);

    // Key to text; a key given twice keeps its last text.
    const QHash<QString, QString> &entries() const { return m_entries; }
    // What was skipped or doubtful, in file order (each also logged as a warning).
    const QList<Problem> &problems() const { return m_problems; }

private:
    friend class StringsFileParser;
    void addProblem(const QString &source, int line, const QString &message);

    QHash<QString, QString> m_entries;
    QList<Problem> m_problems;
};

} // namespace fingora

Q_DECLARE_LOGGING_CATEGORY(lcL10n)
