// The keyboard gallery tool renders every form in every look and colour mode, and each display
// mode, to pictures a person can open.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the gallery into `out`; its exit code.
int runGallery(const QString &out, const QStringList &options)
{
    QProcess gallery;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    gallery.setProcessEnvironment(env);
    gallery.start(QCoreApplication::applicationDirPath() + QStringLiteral("/keyboard_gallery"),
        QStringList {QStringLiteral("--out"), out} + options);
    // A guard against a hang only: the largest gallery takes a minute under the sanitizers, and
    // over five on a machine busy with other builds (kept under the suite's own time-out).
    if (!gallery.waitForFinished(540000))
        return -1;
    return gallery.exitCode();
}

// A picture that shows something: it decodes and is not one flat colour.
bool showsSomething(const QImage &image)
{
    if (image.isNull())
        return false;
    const QRgb first = image.pixel(image.width() / 2, image.height() / 2);
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(KeyboardGallery, RendersEveryFormLookAndColourMode)
{
    QTemporaryDir out;
    ASSERT_EQ(runGallery(out.path(),
                  {"--form", "all", "--look", "all", "--color-mode", "all", "--theme", "dark",
                      "--display-mode", "colorsOnly"}),
        0);
    for (const char *form : {"ansi", "iso", "jis"}) {
        for (const char *look : {"flat", "raised3D", "raised3DTall", "glass"}) {
            for (const char *mode : {"colored", "minimal", "monotone", "custom", "rgb", "cutePink"}) {
                const QString name = QStringLiteral("colorsOnly-%1-%2-dark-%3-metal-auto.png")
                                         .arg(form, look, mode);
                EXPECT_TRUE(showsSomething(QImage(QDir(out.path()).filePath(name))))
                    << name.toStdString();
            }
        }
    }
    const auto picture = [&](const char *form) {
        return QImage(QDir(out.path()).filePath(
            QStringLiteral("colorsOnly-%1-flat-dark-colored-metal-auto.png").arg(form)));
    };
    EXPECT_NE(picture("ansi"), picture("iso"));
    EXPECT_NE(picture("iso"), picture("jis"));
}

TEST(KeyboardGallery, RendersEachDisplayModeWithALitKey)
{
    QTemporaryDir out;
    ASSERT_EQ(runGallery(out.path(),
                  {"--form", "iso", "--look", "flat", "--color-mode", "colored", "--theme",
                      "dark", "--display-mode", "all", "--highlight", "F"}),
        0);
    for (const char *mode :
        {"colorsOnly", "fingersOnly", "fingersAndColors", "statisticsHeatmap", "handsOverlay"}) {
        const QString name
            = QStringLiteral("%1-iso-flat-dark-colored-metal-auto-lit-F.png").arg(mode);
        EXPECT_TRUE(showsSomething(QImage(QDir(out.path()).filePath(name)))) << name.toStdString();
    }
}

TEST(KeyboardGallery, RendersTheHandsOverEveryKeyTheCoachsCuesAndTheSmallHands)
{
    QTemporaryDir out;
    ASSERT_EQ(runGallery(out.path(),
                  {"--form", "jis", "--look", "flat", "--color-mode", "colored", "--theme", "light",
                      "--display-mode", "handsOverlay", "--every-key", "--dpr", "1"}),
        0);
    const QDir dir(out.path());
    for (const char *key : {"A", "EISU", "KANA", "u00a5", "SPACE", "ESCAPE"}) {
        const QString name
            = QStringLiteral("handsOverlay-jis-flat-light-colored-metal-auto-lit-%1.png").arg(key);
        EXPECT_TRUE(showsSomething(QImage(dir.filePath(name)))) << name.toStdString();
    }
    QTemporaryDir cues;
    ASSERT_EQ(runGallery(cues.path(),
                  {"--form", "iso", "--look", "flat", "--color-mode", "colored", "--theme", "dark",
                      "--display-mode", "handsOverlay", "--coach", "all", "--dpr", "1"}),
        0);
    const QString wave = QStringLiteral("handsOverlay-iso-flat-dark-colored-metal-auto-coach-wave.png");
    EXPECT_TRUE(showsSomething(QImage(QDir(cues.path()).filePath(wave))));
    QTemporaryDir small;
    ASSERT_EQ(runGallery(small.path(), {"--mini-hands", "--dpr", "1"}), 0);
    EXPECT_TRUE(showsSomething(
        QImage(QDir(small.path()).filePath(QStringLiteral("miniHands-defaults-dark.png")))));
}
