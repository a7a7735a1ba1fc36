// The layout probe on a real X server: after `setxkbmap <layout>` it must print what the keys
// of that layout type at each level, the layout's identity and the keyboard form; in watch mode
// one layout switch must give exactly one change line.

#include "support/Spin.h"
#include "support/XvfbSession.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

using namespace fingora;

namespace {

const QString kProbe = QStringLiteral(FINGORA_LAYOUT_PROBE);

struct KeyCase {
    int code;
    const char *level; // "plain", "shift", "option", "shiftOption"
    const char *text; // what the key types there (UTF-8)
};

struct LayoutCase {
    const char *name;
    QStringList setxkbmapArguments;
    const char *identifier;
    const char *form;
    std::vector<KeyCase> keys;
};

void PrintTo(const LayoutCase &c, std::ostream *os)
{
    *os << c.name;
}

const std::vector<LayoutCase> &layoutCases()
{
    static const std::vector<LayoutCase> cases = {
        {"no", {"no"}, "xkb.keylayout.no", "iso",
            {{41, "plain", "ø"}, {41, "shift", "Ø"}, {39, "plain", "æ"}, {33, "plain", "å"},
                {27, "plain", "+"}, {27, "shift", "?"}, {18, "shift", "!"}, {19, "shift", "\""},
                {19, "option", "@"}, {21, "option", "$"}, {0, "plain", "a"}, {0, "shift", "A"},
                {43, "shift", ";"}, {50, "plain", "<"},
                // dead keys, labelled by their accent
                {30, "plain", "¨"}, {30, "shift", "^"}, {30, "option", "~"}, {24, "option", "´"}}},
        {"us", {"us"}, "xkb.keylayout.us", "iso",
            {{41, "plain", ";"}, {41, "shift", ":"}, {27, "plain", "-"}, {24, "plain", "="},
                {18, "shift", "!"}, {19, "shift", "@"}, {12, "plain", "q"}, {43, "plain", ","},
                {10, "plain", "`"}, {10, "shift", "~"}}},
        {"de", {"de"}, "xkb.keylayout.de", "iso",
            {{16, "plain", "z"}, {6, "plain", "y"}, {41, "plain", "ö"}, {27, "plain", "ß"},
                {18, "shift", "!"}, {20, "shift", "§"}, {12, "option", "@"}, {14, "option", "€"},
                {10, "plain", "^"}, {24, "plain", "´"}, {24, "shift", "`"}}},
        {"ru", {"ru"}, "xkb.keylayout.ru", "iso",
            {{0, "plain", "ф"}, {0, "shift", "Ф"}, {12, "plain", "й"}, {41, "plain", "ж"},
                {47, "plain", "ю"}, {18, "shift", "!"}, {20, "shift", "№"}, {10, "plain", "ё"}}},
        {"jp", {"jp"}, "xkb.keylayout.jp", "jis",
            {{41, "plain", ";"}, {41, "shift", "+"}, {39, "plain", ":"}, {19, "shift", "\""},
                {24, "plain", "^"}, {33, "plain", "@"}, {93, "plain", "\\"}, {93, "shift", "|"},
                {94, "shift", "_"}, {0, "plain", "a"}}},
        {"us on a 104-key keyboard", {"-model", "pc104", "us"}, "xkb.keylayout.us", "ansi",
            {{41, "plain", ";"}}},
    };
    return cases;
}

class LayoutProbeTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override
    {
        if (!XvfbSession::isAvailable())
            GTEST_SKIP() << "Xvfb is not installed";
        m_session = std::make_unique<XvfbSession>();
        ASSERT_TRUE(m_session->isRunning()) << m_session->errorString().toStdString();
    }

    void setLayout(const QStringList &arguments)
    {
        const auto r = m_session->run(QStringLiteral("setxkbmap"), arguments);
        ASSERT_TRUE(r.finished && r.exitCode == 0) << r.standardError.toStdString();
    }

    QJsonObject probe()
    {
        const auto r
            = m_session->run(kProbe, {QStringLiteral("--settle-ms"), QStringLiteral("500")});
        EXPECT_TRUE(r.finished && r.exitCode == 0) << r.standardError.toStdString();
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(r.standardOutput, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << r.standardOutput.toStdString();
        return doc.object();
    }

    std::unique_ptr<XvfbSession> m_session;
};

TEST_P(LayoutProbeTest, ShowsWhatTheLayoutTypesAtEachLevel)
{
    const LayoutCase &c = GetParam();
    setLayout(c.setxkbmapArguments);
    const QJsonObject seen = probe();

    EXPECT_TRUE(seen.value("connected").toBool());
    EXPECT_EQ(seen.value("source").toObject().value("identifier").toString(),
        QString::fromUtf8(c.identifier));
    EXPECT_EQ(seen.value("form").toString(), QString::fromUtf8(c.form));
    EXPECT_FALSE(seen.value("multipleSources").toBool());
    EXPECT_TRUE(seen.value("script").isNull());
    EXPECT_TRUE(seen.value("flavor").isNull());

    const QJsonObject keys = seen.value("keys").toObject();
    for (const KeyCase &k : c.keys) {
        const QJsonObject key = keys.value(QString::number(k.code)).toObject();
        EXPECT_EQ(key.value(QLatin1String(k.level)).toString(), QString::fromUtf8(k.text))
            << "code " << k.code << " " << k.level;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutProbeTest, ::testing::ValuesIn(layoutCases()),
    [](const ::testing::TestParamInfo<LayoutCase> &param) {
        std::string name = param.param.name;
        for (char &ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return name;
    });

class LayoutProbeWatchTest : public LayoutProbeTest { };

TEST_F(LayoutProbeWatchTest, PrintsOneLinePerLayoutSwitch)
{
    setLayout({QStringLiteral("us")});
    std::unique_ptr<QProcess> watcher = m_session->start(kProbe, {QStringLiteral("--watch")});
    QList<QJsonObject> lines;
    QByteArray pending;
    const auto collect = [&] {
        pending += watcher->readAllStandardOutput();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            lines << QJsonDocument::fromJson(pending.left(end)).object();
            pending.remove(0, end + 1);
        }
    };
    ASSERT_TRUE(spinUntil(
        [&] {
            collect();
            return !lines.isEmpty();
        },
        kStateWaitMs));
    EXPECT_EQ(lines.at(0).value("change").toInt(), 0);

    setLayout({QStringLiteral("de")});
    ASSERT_TRUE(spinUntil(
        [&] {
            collect();
            return lines.size() >= 2;
        },
        kStateWaitMs));
    // Whatever else the server still announces for this switch must not count again.
    serveEvents(1500);
    collect();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(1).value("change").toInt(), 1);
    EXPECT_EQ(lines.at(1).value("source").toObject().value("identifier").toString(),
        QStringLiteral("xkb.keylayout.de"));
    EXPECT_EQ(lines.at(1).value("keys").toObject().value("16").toObject().value("plain").toString(),
        QStringLiteral("z"));

    // Setting the same layout again changes nothing.
    setLayout({QStringLiteral("de")});
    serveEvents(1500);
    collect();
    EXPECT_EQ(lines.size(), 2);

    watcher->terminate();
    watcher->waitForFinished(3000);
}

} // namespace
