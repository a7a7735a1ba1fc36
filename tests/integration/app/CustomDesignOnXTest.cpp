// The custom keyboard editor in the whole program on a desktop session: a template applied in
// the editor recolours the overlay's keys, and a PNG imported as the Return key's legend shows
// on the overlay and again after the program is started anew.

#include "integration/app/OverlayOnScreen.h"
#include "integration/app/ProgramDesktopTest.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>

using namespace fingora;

namespace custom_design_on_x_test {

namespace {

constexpr int kWaitMs = kStateWaitMs;

// How many pixels of the picture lie within a few steps of `colour`.
int pixelsNear(const QImage &image, QColor colour, int tolerance = 6)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - colour.red()) <= tolerance
                && std::abs(qGreen(p) - colour.green()) <= tolerance
                && std::abs(qBlue(p) - colour.blue()) <= tolerance)
                ++n;
        }
    }
    return n;
}

class CustomDesignOnX : public ProgramDesktopTest {
protected:
    void SetUp() override
    {
        ProgramDesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        store(QStringLiteral("displayMode"), 1); // the colours-only keyboard
        store(QStringLiteral("keyboardColorMode"), 3); // custom
        store(QStringLiteral("keyboardFormOverride"), 2); // iso
    }

    // The key legends as the settings file holds them now.
    static QByteArray savedLegends()
    {
        QFile file(JsonFileSettingsStore::defaultPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QJsonValue data = QJsonDocument::fromJson(file.readAll())
                                    .object()
                                    .value(QStringLiteral("values"))
                                    .toObject()
                                    .value(QStringLiteral("customKeyLegends"))
                                    .toObject()
                                    .value(QStringLiteral("data"));
        return QByteArray::fromBase64(data.toString().toLatin1());
    }

    QImage overlay()
    {
        const QRect frame = drawnOverlayFrame(*session, *probe, kWaitMs);
        EXPECT_FALSE(frame.isEmpty()) << "the overlay shows";
        return stillImage(*probe, frame, kStateWaitMs);
    }
};

TEST_F(CustomDesignOnX, TemplateFromTheEditorRecoloursTheOverlay)
{
    startProgramDriver();
    // Midnight's key colour.
    const QColor midnight(0x35, 0x34, 0x33);
    // Once shown whole (a picture taken while it fades in has darker keys).
    QImage before;
    EXPECT_TRUE(spinUntil(
        [&] {
            before = overlay();
            return !before.isNull() && pixelsNear(before, midnight) < 50;
        },
        kWaitMs))
        << "a new design is the light fingora template: " << pixelsNear(before, midnight)
        << " pixels";
    ASSERT_FALSE(before.isNull());

    ASSERT_TRUE(program->command("editor"));
    ASSERT_TRUE(program->command("editor-template midnight"));
    QImage after;
    EXPECT_TRUE(spinUntil(
        [&] {
            after = overlay();
            return pixelsNear(after, midnight) > 2000;
        },
        kWaitMs))
        << "the keys take midnight's colour: " << pixelsNear(after, midnight) << " pixels";

    ASSERT_TRUE(program->command("editor-template blank"));
    EXPECT_TRUE(spinUntil([&] { return pixelsNear(overlay(), midnight) < 50; }, kWaitMs));
}

TEST_F(CustomDesignOnX, ImportedPictureLegendShowsAndSurvivesARestart)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A magenta disc on a clear ground: nothing else on the keyboard has that colour.
    const QColor magenta(255, 0, 255);
    QImage disc(64, 64, QImage::Format_ARGB32);
    disc.fill(Qt::transparent);
    {
        QPainter p(&disc);
        p.setPen(Qt::NoPen);
        p.setBrush(magenta);
        p.drawEllipse(QRectF(4, 4, 56, 56));
    }
    const QString path = folder.filePath(QStringLiteral("disc.png"));
    ASSERT_TRUE(disc.save(path));

    startProgramDriver();
    EXPECT_EQ(pixelsNear(overlay(), magenta), 0);
    ASSERT_TRUE(program->command("editor"));
    const QString legend = answerOf(program->command("editor-import " + path), "legend");
    EXPECT_TRUE(legend.startsWith("legend image ")) << legend.toStdString();
    const QString stored = legend.section(' ', 2);
    EXPECT_TRUE(stored.endsWith(".png"));
    EXPECT_TRUE(spinUntil([&] { return pixelsNear(overlay(), magenta, 40) > 30; }, kWaitMs))
        << "the picture shows on the Return key";

    // Once the debounced save has stored the design, a normal quit and a new start.
    EXPECT_TRUE(spinUntil([&] { return savedLegends().contains(stored.toUtf8()); }, kWaitMs))
        << "the design is saved: " << savedLegends().toStdString();
    program.reset();
    spinUntil([&] { return windowsNamedFingora().isEmpty(); }, kWaitMs);
    startProgramDriver();
    EXPECT_TRUE(spinUntil([&] { return pixelsNear(overlay(), magenta, 40) > 30; }, kWaitMs))
        << "the stored design names the stored picture";
}

} // namespace

} // namespace custom_design_on_x_test
