// Compares the text keys the sources look up with the keys each string table holds.
//
//   l10n_audit [--root DIR] [CODE...]
//
// A string literal in src/ counts as a looked-up key when it is a key of the English table, or
// when it has the dotted shape of a key and starts with a word that starts some English key
// ("hub.", "settings." ...): that finds keys kept in tables of structs as well as those passed
// straight to a lookup. Keys built at run time from a prefix come from built_keys.txt beside
// this file. Prints, per table, the looked-up keys it lacks and the keys nothing looks up; exits
// 1 when it found any.

#include "model/keymodel/StringsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <cstdio>

using fingora::StringsFile;

namespace {

struct Use {
    QString file;
    int line = 0;
};

// The string literals of a C++ source with their lines; comments and character literals are
// skipped so a key named in a comment does not count as looked up.
QList<QPair<QString, int>> literals(const QString &text)
{
    QList<QPair<QString, int>> out;
    int line = 1;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\n') {
            ++line;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'/') {
            while (i < n && text[i] != u'\n')
                ++i;
            --i;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            i += 2;
            while (i + 1 < n && !(text[i] == u'*' && text[i + 1] == u'/')) {
                if (text[i] == u'\n')
                    ++line;
                ++i;
            }
            ++i;
        } else if (c == u'\'') {
            ++i;
            while (i < n && text[i] != u'\'') {
                if (text[i] == u'\\')
                    ++i;
                ++i;
            }
        } else if (c == u'R' && i + 1 < n && text[i + 1] == u'"') {
            const qsizetype open = text.indexOf(u'(', i + 2);
            if (open < 0)
                break;
            const QString close = u')' + text.mid(i + 2, open - i - 2) + u'"';
            const qsizetype end = text.indexOf(close, open + 1);
            if (end < 0)
                break;
            line += int(text.mid(i, end - i).count(u'\n'));
            i = end + close.size() - 1;
        } else if (c == u'"') {
            QString s;
            const int startLine = line;
            ++i;
            while (i < n && text[i] != u'"' && text[i] != u'\n') {
                if (text[i] == u'\\' && i + 1 < n) {
                    s += text[i];
                    ++i;
                }
                s += text[i];
                ++i;
            }
            out.append({s, startLine});
        }
    }
    return out;
}

// Expands one {a,b,c} group into one key per word.
QStringList expand(const QString &pattern)
{
    const qsizetype open = pattern.indexOf(u'{');
    const qsizetype close = pattern.indexOf(u'}', open);
    if (open < 0 || close < 0)
        return {pattern};
    QStringList keys;
    const QString head = pattern.left(open), tail = pattern.mid(close + 1);
    for (const QString &word : pattern.mid(open + 1, close - open - 1).split(u','))
        keys += head + word.trimmed() + tail;
    return keys;
}

QStringList tableCodes(const QString &locales)
{
    QStringList codes;
    for (const QString &dir : QDir(locales).entryList({QStringLiteral("*.lproj")}, QDir::Dirs, QDir::Name))
        codes += dir.chopped(6);
    return codes;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString root = QStringLiteral(FINGORA_SOURCE_ROOT);
    if (args.size() >= 2 && args.first() == u"--root") {
        root = args.at(1);
        args = args.mid(2);
    }
    const QString locales = root + QStringLiteral("/resources/Locales");
    const QString tableFile = QStringLiteral("%1/%2.lproj/Localizable.strings");
    const auto english = StringsFile::read(tableFile.arg(locales, QStringLiteral("en"))).entries();
    if (english.isEmpty()) {
        std::fprintf(stderr, "no English table under %s\n", qPrintable(locales));
        return 2;
    }

    QMap<QString, Use> used;
    QSet<QString> notKeys;
    QFile built(root + QStringLiteral("/tools/l10n_audit/built_keys.txt"));
    if (!built.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(built.fileName()));
        return 2;
    }
    int builtLine = 0;
    for (const QString &raw : QString::fromUtf8(built.readAll()).split(u'\n')) {
        ++builtLine;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'-')) {
            notKeys.insert(line.mid(1));
            continue;
        }
        for (const QString &key : expand(line))
            used.insert(key, {QStringLiteral("tools/l10n_audit/built_keys.txt"), builtLine});
    }

    QSet<QString> namespaces;
    for (auto it = english.cbegin(); it != english.cend(); ++it)
        namespaces.insert(it.key().section(u'.', 0, 0));
    static const QRegularExpression keyShape(QStringLiteral("^[a-z][A-Za-z0-9]*(\\.[A-Za-z0-9_]+)+$"));

    QDirIterator files(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString relative = QDir(root).relativeFilePath(path);
        for (const auto &[s, line] : literals(QString::fromUtf8(f.readAll()))) {
            if (notKeys.contains(s) || used.contains(s))
                continue;
            const bool looksLikeKey = keyShape.match(s).hasMatch()
                && namespaces.contains(s.section(u'.', 0, 0));
            if (english.contains(s) || looksLikeKey)
                used.insert(s, {relative, line});
        }
    }

    const QStringList codes = args.isEmpty() ? tableCodes(locales) : args;
    bool found = false;
    QTextStream out(stdout);
    for (const QString &code : codes) {
        const auto table = StringsFile::read(tableFile.arg(locales, code)).entries();
        QStringList missing, unused;
        for (auto it = used.cbegin(); it != used.cend(); ++it)
            if (!table.contains(it.key()))
                missing += QStringLiteral("  missing  %1  (%2:%3)").arg(it.key(), it->file).arg(it->line);
        QStringList keys = table.keys();
        keys.sort();
        for (const QString &key : keys)
            if (!used.contains(key))
                unused += QStringLiteral("  unused   ") + key;
        out << code << ": " << missing.size() << " looked up but missing, " << unused.size()
            << " never looked up\n";
        for (const QString &l : missing + unused)
            out << l << '\n';
        found = found || !missing.isEmpty() || !unused.isEmpty();
    }
    return found ? 1 : 0;
}
