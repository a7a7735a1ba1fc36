#include "model/keymodel/StringsFile.h"

#include <QFile>
#include <QStringDecoder>

#include <optional>

Q_LOGGING_CATEGORY(lcL10n, "com.fingora.app.l10n")

namespace fingora {

// Walks the text once. An entry that does not parse is dropped and reading resumes at the line
// after the one the entry started on, so one bad line costs at most the entries on that line.
class StringsFileParser {
public:
    StringsFileParser(const QString &text, const QString &source, StringsFile &out)
        : m_text(text)
        , m_source(source)
        , m_out(out)
    { }

    void run()
    {
        if (m_pos < m_text.size() && m_text.at(m_pos) == QChar(0xFEFF))
            ++m_pos;
        while (true) {
            if (!skipSpaceAndComments())
                return;
            if (m_pos >= m_text.size())
                return;
            m_entryStart = m_pos;
            if (!parseEntry()) {
                // An open comment swallows the rest of the file, wherever it starts.
                if (m_openComment)
                    return;
                recoverAfter(m_entryStart);
            }
        }
    }

private:
    void problem(qsizetype at, const QString &message)
    {
        m_out.addProblem(m_source, lineAt(at), message);
    }

    void entryProblem(const QString &message) { problem(m_entryStart, message); }

    // Skips whitespace and comments; false when a block comment never ends.
    bool skipSpaceAndComments()
    {
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            if (c.isSpace()) {
                ++m_pos;
            } else if (c == QLatin1Char('/') && peek(1) == QLatin1Char('*')) {
                const qsizetype end = m_text.indexOf(QLatin1String("*/"), m_pos + 2);
                if (end < 0) {
                    problem(m_pos, QStringLiteral("comment is not closed"));
                    m_pos = m_text.size();
                    m_openComment = true;
                    return false;
                }
                m_pos = end + 2;
            } else if (c == QLatin1Char('/') && peek(1) == QLatin1Char('/')) {
                const qsizetype end = m_text.indexOf(QLatin1Char('\n'), m_pos);
                m_pos = end < 0 ? m_text.size() : end + 1;
            } else {
                break;
            }
        }
        return true;
    }

    // `"key" = "value";`, or `"key";` whose text is the key itself.
    bool parseEntry()
    {
        const std::optional<QString> key = parseToken(QStringLiteral("key"));
        if (!key)
            return false;
        QString value = *key;
        if (!skipSpaceAndComments())
            return false;
        if (peek(0) == QLatin1Char('=')) {
            ++m_pos;
            if (!skipSpaceAndComments())
                return false;
            const std::optional<QString> parsed = parseToken(QStringLiteral("text"));
            if (!parsed)
                return false;
            value = *parsed;
            if (!skipSpaceAndComments())
                return false;
        }
        if (peek(0) != QLatin1Char(';')) {
            entryProblem(QStringLiteral("expected \";\" after the entry for \"%1\"").arg(*key));
            return false;
        }
        ++m_pos;
        if (m_out.m_entries.contains(*key))
            entryProblem(
                QStringLiteral("key \"%1\" is given again; the later text is kept").arg(*key));
        m_out.m_entries.insert(*key, value);
        return true;
    }

    std::optional<QString> parseToken(const QString &what)
    {
        if (peek(0) == QLatin1Char('"'))
            return parseQuoted();
        QString word;
        while (m_pos < m_text.size() && isWordChar(m_text.at(m_pos)))
            word.append(m_text.at(m_pos++));
        if (word.isEmpty()) {
            entryProblem(QStringLiteral("expected a quoted %1").arg(what));
            return std::nullopt;
        }
        return word;
    }

    static bool isWordChar(QChar c)
    {
        if (c.unicode() >= 0x80)
            return false;
        return c.isLetterOrNumber() || QStringLiteral("_$+/:.-").contains(c);
    }

    std::optional<QString> parseQuoted()
    {
        ++m_pos;
        QString out;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos++);
            if (c == QLatin1Char('"'))
                return out;
            if (c != QLatin1Char('\\')) {
                out.append(c);
                continue;
            }
            if (m_pos >= m_text.size())
                break;
            const QChar e = m_text.at(m_pos++);
            switch (e.unicode()) {
            case 'a':
                out.append(QChar(0x07));
                break;
            case 'b':
                out.append(QChar(0x08));
                break;
            case 'f':
                out.append(QChar(0x0C));
                break;
            case 'n':
                out.append(QChar(0x0A));
                break;
            case 'r':
                out.append(QChar(0x0D));
                break;
            case 't':
                out.append(QChar(0x09));
                break;
            case 'v':
                out.append(QChar(0x0B));
                break;
            case 'U':
            case 'u': {
                // Up to four hex digits: one UTF-16 unit, so characters beyond the basic plane
                // are written as two escapes (a surrogate pair).
                char16_t unit = 0;
                int digits = 0;
                while (digits < 4 && m_pos < m_text.size() && isHex(m_text.at(m_pos))) {
                    unit = static_cast<char16_t>(unit * 16 + hexValue(m_text.at(m_pos)));
                    ++m_pos;
                    ++digits;
                }
                if (digits == 0) {
                    entryProblem(QStringLiteral("\\%1 without hex digits").arg(e));
                    return std::nullopt;
                }
                out.append(QChar(unit));
                break;
            }
            default:
                if (e >= QLatin1Char('0') && e <= QLatin1Char('7')) {
                    // Octal, up to three digits: \0 is the NUL character.
                    int code = e.unicode() - '0';
                    for (int i = 1; i < 3 && m_pos < m_text.size(); ++i) {
                        const QChar d = m_text.at(m_pos);
                        if (d < QLatin1Char('0') || d > QLatin1Char('7'))
                            break;
                        code = code * 8 + (d.unicode() - '0');
                        ++m_pos;
                    }
                    out.append(QChar(static_cast<char16_t>(code)));
                } else {
                    // \" \' \\ and any other escaped character stand for themselves.
                    out.append(e);
                }
                break;
            }
        }
        entryProblem(QStringLiteral("quoted text is not closed"));
        m_pos = m_text.size();
        return std::nullopt;
    }

    static bool isHex(QChar c)
    {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    }

    static int hexValue(QChar c)
    {
        const char16_t u = c.unicode();
        if (u <= '9')
            return u - '0';
        if (u <= 'F')
            return u - 'A' + 10;
        return u - 'a' + 10;
    }

    void recoverAfter(qsizetype entryStart)
    {
        const qsizetype newline = m_text.indexOf(QLatin1Char('\n'), entryStart);
        m_pos = newline < 0 ? m_text.size() : newline + 1;
    }

    QChar peek(qsizetype ahead) const
    {
        const qsizetype at = m_pos + ahead;
        return at < m_text.size() ? m_text.at(at) : QChar();
    }

    // Problems come in file order, so the lines are counted on from the last problem's place
    // instead of from the start each time.
    int lineAt(qsizetype at)
    {
        const qsizetype clamped = std::min(at, m_text.size());
        if (clamped < m_countedTo) {
            m_countedTo = 0;
            m_countedLines = 0;
        }
        m_countedLines += QStringView(m_text)
                              .sliced(m_countedTo, clamped - m_countedTo)
                              .count(QLatin1Char('\n'));
        m_countedTo = clamped;
        return static_cast<int>(m_countedLines) + 1;
    }

    const QString &m_text;
    const QString &m_source;
    StringsFile &m_out;
    qsizetype m_pos = 0;
    qsizetype m_entryStart = 0;
    bool m_openComment = false;
    qsizetype m_countedTo = 0; // newlines before this place are counted in m_countedLines
    qsizetype m_countedLines = 0;
};

void StringsFile::addProblem(const QString &source, int line, const QString &message)
{
    const QString where = source.isEmpty() ? QStringLiteral("string table") : source;
    if (line > 0)
        qCWarning(lcL10n).noquote()
            << QStringLiteral("%1, line %2: %3").arg(where).arg(line).arg(message);
    else
        qCWarning(lcL10n).noquote() << QStringLiteral("%1: %2").arg(where, message);
    m_problems.append({line, message});
}

StringsFile StringsFile::parse(const QByteArray &bytes, const QString &source)
{
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    qsizetype skip = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        skip = 3;
    } else if (bytes.startsWith("\xFF\xFE")) {
        encoding = QStringConverter::Utf16LE;
        skip = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        encoding = QStringConverter::Utf16BE;
        skip = 2;
    }
    QStringDecoder decoder(encoding);
    const QString text = decoder.decode(QByteArrayView(bytes).sliced(skip));
    StringsFile file;
    if (decoder.hasError()) {
        file.addProblem(source, 0,
            encoding == QStringConverter::Utf8
                ? QStringLiteral("not valid UTF-8; bad bytes were replaced")
                : QStringLiteral("not valid UTF-16; bad units were replaced"));
    }
    StringsFileParser(text, source, file).run();
    return file;
}

StringsFile StringsFile::parseText(const QString &text, const QString &source)
{
    StringsFile file;
    StringsFileParser(text, source, file).run();
    return file;
}

StringsFile StringsFile::read(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        StringsFile file;
        file.addProblem(path, 0, QStringLiteral("cannot be read: %1").arg(f.errorString()));
        return file;
    }
    return parse(f.readAll(), path);
}

} // namespace fingora
