// The shortcut and tool names a key shows, drawn through a paint device that records every text:
// a long name wraps between words onto two lines, a word too wide for the key shrinks or ends
// in an ellipsis, and no word is ever broken; each line stays inside the key.

#include "model/renderer/MacKeyView.h"
#include "model/shortcuts/ToolFocusHotkey.h"
#include "ui/renderer/KeyViewPainters.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include <optional>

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

// Whether `line` (less a closing ellipsis) is a run of whole words of `name`: it starts where a
// line may start and, unless shortened, ends where a line may end.
bool isWholeWordsOf(const QString &line, const QString &name)
{
    const QChar ellipsis(0x2026);
    const bool shortened = line.endsWith(ellipsis);
    const QString run = shortened ? line.chopped(1).trimmed() : line;
    for (qsizetype at = name.indexOf(run); at >= 0; at = name.indexOf(run, at + 1)) {
        const qsizetype end = at + run.size();
        const bool startsWell = at == 0 || name[at - 1] == u' ' || name[at - 1] == u'-';
        const bool endsWell
            = shortened || end == name.size() || name[end] == u' ' || name[end - 1] == u'-';
        if (startsWell && endsWell)
            return true;
    }
    return false;
}

// The names drawn on `key`, each line as drawn (the key's own label left out).
QList<DrawnText> drawnNames(const MacKeyView &key)
{
    RecordingDevice device;
    {
        QPainter p(&device);
        KeyViewPainters::paint(p, key, QRectF(0, 0, key.keyWidth(), key.keyUnit));
    }
    QList<DrawnText> names;
    for (const DrawnText &t : device.recorder.texts) {
        if (t.text != key.keyDef.label)
            names << t;
    }
    return names;
}

} // namespace

TEST(ShortcutLegend, LongNamesWrapBetweenWordsShrinkOrShortenButNeverBreakAWord)
{
    struct Case {
        const char *name;
        // Every letter shows, rather than the name ending in an ellipsis; none: either, as the
        // key's size decides.
        std::optional<bool> whole;
        bool tool = false; // drawn as a tool hint rather than as a shortcut name
    };
    const Case cases[]
        = {{"Alles auswählen", true}, {"Weitersuchen", true}, {"Unterstrichen", true},
            {"Ausschneiden", true}, {"Einstellungen", true}, {"Kopieren", true},
            {"Bildschirmfoto-Werkzeuge", true}, {"Bildschirm in Zwischenablage", std::nullopt},
            {"Formatierung übertragen und einfügen", false}, {"Werkzeugleiste", true, true}};
    for (const double scale : {0.85, 1.0}) { // the overlay's usual size and its full size
        for (const Case &c : cases) {
            const QString name = QString::fromUtf8(c.name);
            SCOPED_TRACE(name.toStdString() + " at scale " + std::to_string(scale));
            MacKeyView key;
            key.keyDef = KeyDef {QStringLiteral("A"), 1, QStringLiteral("A")};
            key.scale = scale;
            key.keyUnit = 44 * scale;
            if (c.tool)
                key.toolHotkeyHint = ToolFocusHotkey {QStringLiteral("A"), name};
            else
                key.hotkeyLabel = name;
            QStringList lines;
            for (const DrawnText &t : drawnNames(key)) {
                lines << t.text;
                EXPECT_TRUE(isWholeWordsOf(t.text, name))
                    << t.text.toStdString() << " splits a word";
                const double floor = c.tool ? 0 : std::floor(MacKeyView::smallestWordSize * scale);
                EXPECT_GE(t.font.pixelSize(), floor) << t.text.toStdString();
                EXPECT_LE(QFontMetricsF(t.font).horizontalAdvance(t.text), key.keyWidth())
                    << t.text.toStdString() << " reaches past the key";
            }
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_LE(lines.size(), 2);
            const QString shown
                = lines.join(QLatin1Char(' ')).replace(QStringLiteral("- "), QStringLiteral("-"));
            if (!c.whole) {
                continue;
            } else if (*c.whole) {
                EXPECT_EQ(shown, name);
            } else {
                ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
                EXPECT_TRUE(name.startsWith(shown.chopped(1).trimmed())) << shown.toStdString();
            }
        }
    }
}
