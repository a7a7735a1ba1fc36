#pragma once
// Installs hand-made word lists as the program's resources for one test and forgets every
// cached list and the content language around it.

#include "model/practice/Corpus.h"
#include "model/practice/PracticeContent.h"
#include "runtime/Resources.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace fingora {

class CorpusFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("Corpora"));
        Resources::overrideRoots({m_dir.path()});
        Corpus::resetCache();
        PracticeContent::setLatinContentLanguage(QStringLiteral("en"));
    }
    void TearDown() override
    {
        Resources::overrideRoots({});
        Corpus::resetCache();
        PracticeContent::setLatinContentLanguage(QStringLiteral("en"));
    }

    void writeList(const QString &id, const QByteArray &bytes)
    {
        QFile f(m_dir.path() + QStringLiteral("/Corpora/") + id + QStringLiteral(".txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        Corpus::resetCache();
    }
    void writeList(const QString &id, const QStringList &entries)
    {
        writeList(id, entries.join(QLatin1Char('\n')).toUtf8());
    }

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Words w0, w1, ... whose letters spell their index in a-j ("a", "b", ..., "ba", ...), so the
// position of a word in the list can be read back from a drill.
inline QStringList indexedWords(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i) {
        QString w;
        int v = i;
        do {
            w.prepend(QChar(u'a' + v % 10));
            v /= 10;
        } while (v > 0);
        out.append(w);
    }
    return out;
}

inline QString text(const PracticeDrill &d)
{
    return d.display.join(QString());
}

} // namespace fingora
