// The hub gallery renders every screen and state of the practice hub in both themes, each a
// picture of the whole panel that differs from the others.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(HubGallery, RendersEveryScreenInBothThemes)
{
    QTemporaryDir out;
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/hub_gallery");
    QProcess list;
    list.start(tool, {QStringLiteral("--list")});
    ASSERT_TRUE(list.waitForFinished(60000));
    const QStringList screens = QString::fromUtf8(list.readAllStandardOutput())
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(screens.size(), 8);

    QProcess gallery;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    gallery.setProcessEnvironment(env);
    gallery.start(tool,
        {QStringLiteral("--out"), out.path(), QStringLiteral("--theme"), QStringLiteral("all")});
    // A guard against a hang only (over five minutes under the sanitizers on a busy machine).
    ASSERT_TRUE(gallery.waitForFinished(540000));
    ASSERT_EQ(gallery.exitCode(), 0) << gallery.readAllStandardError().toStdString();

    QSet<QByteArray> seen;
    for (const QString &screen : screens) {
        for (const char *theme : {"dark", "light"}) {
            const QString name = QStringLiteral("hub-%1-colored-%2.png").arg(screen, theme);
            const QImage image(QDir(out.path()).filePath(name));
            ASSERT_FALSE(image.isNull()) << name.toStdString();
            EXPECT_EQ(image.size(), QSize(1120, 1152)) << name.toStdString();
            const QByteArray bytes(
                reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
            EXPECT_FALSE(seen.contains(bytes)) << name.toStdString() << " repeats another";
            seen.insert(bytes);
        }
    }
}
