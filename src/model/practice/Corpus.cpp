#include "model/practice/Corpus.h"

#include "runtime/Resources.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

namespace fingora::Corpus {

namespace {

QHash<QString, QStringList> &cache()
{
    static QHash<QString, QStringList> c;
    return c;
}

int &generationCounter()
{
    static int g = 0;
    return g;
}

} // namespace

const QStringList &ids()
{
    static const QStringList list = {
        QStringLiteral("en"),
        QStringLiteral("nb"),
        QStringLiteral("ko"),
        QStringLiteral("ja-kana"),
        QStringLiteral("ja-romaji"),
        QStringLiteral("zh-hanzi"),
    };
    return list;
}

std::optional<QString> url(const QString &id)
{
    if (!ids().contains(id))
        return std::nullopt;
    const QString path
        = Resources::locate(QStringLiteral("Corpora/") + id + QStringLiteral(".txt"));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

QStringList parse(const QString &text)
{
    QStringList out;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && text[i] != QLatin1Char('\n') && text[i] != QLatin1Char('\r'))
            continue;
        // trimmed() removes every Unicode space character, the no-break ones included.
        const QString entry = text.mid(start, i - start).trimmed();
        start = i + 1;
        if (entry.isEmpty() || entry.startsWith(QLatin1Char('#')))
            continue;
        out.append(entry);
    }
    return out;
}

QStringList load(const QString &id)
{
    const auto path = url(id);
    if (!path)
        return {};
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(file.readAll());
    if (decoder.hasError())
        return {};
    return parse(text);
}

QStringList lines(const QString &id)
{
    auto &c = cache();
    const auto it = c.constFind(id);
    if (it != c.cend())
        return *it;
    const QStringList loaded = load(id);
    c.insert(id, loaded);
    return loaded;
}

void resetCache()
{
    cache().clear();
    ++generationCounter();
}

int generation()
{
    return generationCounter();
}

} // namespace fingora::Corpus
