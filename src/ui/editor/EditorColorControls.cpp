#include "ui/editor/EditorColorControls.h"

#include "model/editor/HueTone.h"
#include "model/renderer/SystemColors.h"
#include "ui/editor/EditorControls.h"
#include "ui/kit/FontRoles.h"
#include "ui/settings/SettingsStyle.h"

#include <QConicalGradient>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace fingora {

namespace {

constexpr double kTitleWidth = 84;
constexpr double kTrackHeight = 16;
constexpr double kBarGap = 8;
constexpr double kThumb = 16;

Color swatchColor(const QString &hex)
{
    return Color::fromHex(hex).value_or(SystemColors::gray);
}

// Every colour the editor's controls report is opaque; a colour that reads as nothing counts
// as mid grey.
Color::Hsb barHsb(const Color &color)
{
    return color.hsb();
}

// The colour wheel that opens and closes the bars of a compact row.
class ColorWheelButton : public QAbstractButton {
public:
    explicit ColorWheelButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setFixedSize(20, 20);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Clockwise from three o'clock; Qt's conical gradient runs counter-clockwise.
        QConicalGradient wheel(QPointF(10, 10), 0);
        const QColor stops[] = {Qt::red, QColor(255, 204, 0), QColor(52, 199, 89),
            QColor(50, 173, 230), QColor(0, 122, 255), QColor(175, 82, 222), Qt::red};
        for (int i = 0; i < 7; ++i)
            wheel.setColorAt(1.0 - i / 6.0, stops[i]);
        p.setPen(Qt::NoPen);
        p.setBrush(wheel);
        p.drawEllipse(QRectF(0, 0, 20, 20));
        const double line = isChecked() ? 2 : 1;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(SettingsStyle::white(isChecked() ? 1.0 : 0.3), line));
        p.drawEllipse(QRectF(0, 0, 20, 20).adjusted(line / 2, line / 2, -line / 2, -line / 2));
    }
};

} // namespace

// --- Swatch ---

EditorSwatch::EditorSwatch(
    const QString &hex, double size, std::function<bool()> isSelected, QWidget *parent)
    : QAbstractButton(parent)
    , m_hex(hex)
    , m_isSelected(std::move(isSelected))
{
    setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(hex);
}

Color EditorSwatch::color() const
{
    return swatchColor(m_hex);
}

bool EditorSwatch::hitButton(const QPoint &pos) const
{
    const QPointF d = QPointF(pos) - QRectF(rect()).center();
    return std::hypot(d.x(), d.y()) <= width() / 2.0;
}

void EditorSwatch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool selected = m_isSelected && m_isSelected();
    const QRectF circle = QRectF(rect()).adjusted(1.1, 1.1, -1.1, -1.1);
    p.setPen(Qt::NoPen);
    p.setBrush(color().toQColor());
    p.drawEllipse(circle);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(SettingsStyle::white(selected ? 1.0 : 0.22), selected ? 2.2 : 1));
    p.drawEllipse(circle);
    if (selected) {
        p.setPen(QPen(SettingsStyle::black(0.35), 1));
        p.drawEllipse(circle.adjusted(2.2, 2.2, -2.2, -2.2));
    }
}

// --- Swatch grid ---

SwatchGrid::SwatchGrid(const QStringList &palette, std::function<QString()> current,
    std::function<void(const QString &)> pick, QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    constexpr int kColumns = 9;
    for (int i = 0; i < palette.size(); ++i) {
        const QString hex = palette[i];
        auto *dot = new EditorSwatch(
            hex, 24, [current, hex] { return current().compare(hex, Qt::CaseInsensitive) == 0; },
            this);
        connect(dot, &QAbstractButton::clicked, this, [pick, hex] { pick(hex); });
        grid->addWidget(dot, i / kColumns, i % kColumns, Qt::AlignCenter);
        m_swatches << dot;
    }
    for (int c = 0; c < kColumns; ++c)
        grid->setColumnMinimumWidth(c, 10);
}

// --- Hue and tone bars ---

HueToneBars::HueToneBars(
    std::function<Color()> color, std::function<void(const Color &)> onChange, QWidget *parent)
    : QWidget(parent)
    , m_color(std::move(color))
    , m_onChange(std::move(onChange))
{
    setFixedHeight(int(2 * kTrackHeight + kBarGap));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

HueToneBars::~HueToneBars() = default;

QRectF HueToneBars::hueTrack() const
{
    return QRectF(kTitleWidth + 10, 0, std::max(0.0, width() - kTitleWidth - 10), kTrackHeight);
}

QRectF HueToneBars::toneTrack() const
{
    return hueTrack().translated(0, kTrackHeight + kBarGap);
}

void HueToneBars::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Color::Hsb hsb = barHsb(m_color());
    struct BarLook {
        const char *title;
        QRectF track;
        double position;
        QLinearGradient gradient;
    };
    QLinearGradient hue, tone;
    for (int i = 0; i <= 12; ++i)
        hue.setColorAt(i / 12.0, Color::fromHSB(i / 12.0, 0.85, 0.95).toQColor());
    tone.setColorAt(0, Qt::black);
    tone.setColorAt(0.5, Color::fromHSB(hsb.hue, 1, 1).toQColor());
    tone.setColorAt(1, Qt::white);
    const BarLook bars[] = {
        {"kbedit.hue", hueTrack(), HueTone::huePosition(hsb), hue},
        {"kbedit.tone", toneTrack(), HueTone::tonePosition(hsb), tone},
    };
    p.setFont(FontRoles::font(FontRoles::Role::system, 11));
    for (const BarLook &bar : bars) {
        p.setPen(SettingsStyle::white(0.75));
        p.drawText(QRectF(0, bar.track.top(), kTitleWidth, kTrackHeight),
            Qt::AlignLeft | Qt::AlignVCenter, EditorStyle::text(bar.title));
        QLinearGradient g = bar.gradient;
        g.setStart(bar.track.topLeft());
        g.setFinalStop(bar.track.topRight());
        p.setBrush(g);
        p.setPen(QPen(SettingsStyle::white(0.18), 1));
        p.drawRoundedRect(bar.track.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        const double x = bar.track.left()
            + HueTone::clampedPosition(bar.position) * std::max(0.0, bar.track.width() - kThumb);
        const QRectF thumb(x, bar.track.top(), kThumb, kThumb);
        p.setPen(Qt::NoPen);
        p.setBrush(SettingsStyle::black(0.2));
        p.drawEllipse(thumb.translated(0, 1).adjusted(-1, -1, 1, 1));
        p.setBrush(SettingsStyle::black(0.25));
        p.drawEllipse(thumb.translated(0, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(thumb);
    }
}

void HueToneBars::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF at = event->position();
    if (hueTrack().adjusted(0, -kBarGap / 2, 0, kBarGap / 2).contains(at)) {
        m_dragging = Bar::hue;
    } else if (toneTrack().adjusted(0, -kBarGap / 2, 0, kBarGap / 2).contains(at)) {
        m_dragging = Bar::tone;
        m_toneDrag = std::make_unique<HueTone::ToneDrag>(m_color());
    } else {
        return;
    }
    dragTo(at.x());
}

void HueToneBars::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging != Bar::none)
        dragTo(event->position().x());
}

void HueToneBars::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = Bar::none;
    m_toneDrag.reset();
}

void HueToneBars::dragTo(double x)
{
    const QRectF track = m_dragging == Bar::hue ? hueTrack() : toneTrack();
    const double t = HueTone::trackFraction(x - track.left(), track.width());
    if (m_dragging == Bar::hue)
        m_onChange(HueTone::hueChange(barHsb(m_color()), t));
    else if (m_toneDrag)
        m_onChange(m_toneDrag->change(t));
    update();
}

// --- Compact colour row ---

CompactColorRow::CompactColorRow(std::function<QString()> title, std::function<Color()> color,
    const QStringList &palette, std::function<void(const Color &)> pick, QWidget *parent)
    : QWidget(parent)
    , m_title(std::move(title))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *row = new QHBoxLayout;
    row->setSpacing(7);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setFont(FontRoles::font(FontRoles::Role::system, 11.5));
    QPalette textPalette = m_titleLabel->palette();
    textPalette.setColor(QPalette::WindowText, SettingsStyle::white(0.85));
    m_titleLabel->setPalette(textPalette);
    row->addWidget(m_titleLabel);
    row->addSpacing(8);
    row->addStretch(1);
    for (const QString &hex : palette) {
        auto *dot = new EditorSwatch(
            hex, 20,
            [color, hex] { return color().toHex().compare(hex, Qt::CaseInsensitive) == 0; }, this);
        connect(dot, &QAbstractButton::clicked, this,
            [color, pick, hex] { pick(Color::fromHex(hex).value_or(color())); });
        row->addWidget(dot);
    }
    auto *wheel = new ColorWheelButton(this);
    m_wheel = wheel;
    row->addWidget(wheel);
    column->addLayout(row);
    m_bars = new HueToneBars(color, pick, this);
    m_bars->hide();
    column->addWidget(m_bars);
    connect(wheel, &QAbstractButton::toggled, m_bars, &QWidget::setVisible);
    retranslate();
}

bool CompactColorRow::barsShown() const
{
    return !m_bars->isHidden();
}

void CompactColorRow::retranslate()
{
    m_titleLabel->setText(m_title());
    m_wheel->setToolTip(EditorStyle::text("common.customColor"));
}

} // namespace fingora
