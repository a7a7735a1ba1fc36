// The shortcut names a key shows while a modifier is held, drawn through a paint device that
// records every text: a long name never goes below the smallest legend size, and where it does
// not fit at that size it wraps to two lines (a word too long broken with a hyphen) or ends in
// an ellipsis, each line inside the key.

#include "model/renderer/MacKeyView.h"
#include "ui/renderer/KeyViewPainters.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include <gtest/gtest.h>

using namespace fingora;

namespace {

struct DrawnText {
    QString text;
    QFont font;
};

// Keeps the texts drawn; everything else is dropped.
class TextRecorder : public QPaintEngine {
public:
    TextRecorder()
        : QPaintEngine(QPaintEngine::AllFeatures)
    { }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override { }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawImage(
        const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    { }
    void drawPath(const QPainterPath &) override { }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
    void drawRects(const QRectF *, int) override { }
    void drawTextItem(const QPointF &, const QTextItem &item) override
    {
        texts.append({item.text(), item.font()});
    }
    Type type() const override { return QPaintEngine::User; }

    QList<DrawnText> texts;
};

class RecordingDevice : public QPaintDevice {
public:
    QPaintEngine *paintEngine() const override { return &recorder; }
    mutable TextRecorder recorder;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return 200;
        case PdmHeight:
            return 100;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 1;
        }
    }
};

} // namespace

TEST(ShortcutLegend, LongNamesWrapOrShortenInsteadOfShrinkingPastReading)
{
    const double scale = 0.85; // the overlay's usual size
    const double floor = MacKeyView::smallestLegendSize * scale;
    struct Case {
        const char *name;
        bool whole; // every letter shows (wrapped), rather than ending in an ellipsis
    };
    const Case cases[] = {{"Alles auswählen", true}, {"Weitersuchen", true},
        {"Unterstreichen", true}, {"Ausschneiden", true}, {"Einstellungen", true},
        {"Kopieren", true}, {"Formatierung übertragen und einfügen", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MacKeyView key;
        key.keyDef = KeyDef {QStringLiteral("A"), 1, QStringLiteral("A")};
        key.scale = scale;
        key.keyUnit = 44 * scale;
        key.hotkeyLabel = QString::fromUtf8(c.name);
        const QRectF frame(0, 0, key.keyWidth(), key.keyUnit);
        RecordingDevice device;
        {
            QPainter p(&device);
            KeyViewPainters::paint(p, key, frame);
        }
        QStringList lines;
        for (const DrawnText &t : device.recorder.texts) {
            if (t.text == key.keyDef.label)
                continue; // the key's own letter above the name
            lines << t.text;
            const double size = t.font.pixelSize();
            EXPECT_GE(size, std::floor(floor)) << t.text.toStdString() << " drawn " << size;
            EXPECT_LE(QFontMetricsF(t.font).horizontalAdvance(t.text), frame.width())
                << t.text.toStdString() << " reaches past the key";
        }
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_LE(lines.size(), 2);
        QString shown = lines.join(QLatin1Char(' '));
        shown.replace(QStringLiteral("- "), QString());
        if (c.whole) {
            EXPECT_EQ(shown, QString::fromUtf8(c.name));
        } else {
            ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            EXPECT_TRUE(QString::fromUtf8(c.name).startsWith(shown.chopped(1).trimmed()))
                << shown.toStdString();
        }
    }
}
