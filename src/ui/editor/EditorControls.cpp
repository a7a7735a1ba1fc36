#include "ui/editor/EditorControls.h"

#include "model/keymodel/L10n.h"
#include "ui/kit/FontRoles.h"
#include "ui/settings/SettingsStyle.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace fingora {

namespace {

using FontRoles::Role;

constexpr double kCellMin = 32;
constexpr double kCellMax = 44;
constexpr double kCellGap = 5;
constexpr double kCellHeight = 32;

} // namespace

QString EditorStyle::text(const char *key)
{
    return L10n::shared().string(QString::fromLatin1(key));
}

// --- Chip ---

EditorChip::EditorChip(std::function<QString()> text, bool prominent, QWidget *parent,
    const QString &symbol, double fontSize, bool semibold)
    : QAbstractButton(parent)
    , m_text(std::move(text))
    , m_prominent(prominent)
    , m_symbol(symbol)
    , m_fontSize(fontSize)
    , m_semibold(semibold)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void EditorChip::setProminent(bool prominent)
{
    if (m_prominent != prominent) {
        m_prominent = prominent;
        update();
    }
}

QFont EditorChip::labelFont() const
{
    return FontRoles::font(
        Role::system, m_fontSize, m_semibold ? FontWeight::semibold : FontWeight::regular);
}

QSize EditorChip::sizeHint() const
{
    const QFontMetricsF fm(labelFont());
    double w = fm.horizontalAdvance(m_text());
    if (!m_symbol.isEmpty())
        w += m_fontSize + 5;
    return QSize(int(std::ceil(w + 18)), int(std::ceil(fm.height() + 10)));
}

bool EditorChip::hitButton(const QPoint &pos) const
{
    QPainterPath capsule;
    const double r = height() / 2.0;
    capsule.addRoundedRect(QRectF(rect()), r, r);
    return capsule.contains(QPointF(pos));
}

void EditorChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isDown() ? 0.7 : 1.0);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double r = box.height() / 2;
    p.setPen(m_prominent ? Qt::NoPen : QPen(SettingsStyle::white(0.12), 1));
    p.setBrush(m_prominent ? SettingsStyle::accent(0.85) : SettingsStyle::white(0.08));
    p.drawRoundedRect(box, r, r);

    const QColor ink = SettingsStyle::white(m_prominent ? 1.0 : 0.8);
    const QFont font = labelFont();
    p.setFont(font);
    const QFontMetricsF fm(font);
    const QString label = m_text();
    double w = fm.horizontalAdvance(label);
    if (!m_symbol.isEmpty())
        w += m_fontSize + 5;
    double x = (width() - w) / 2;
    if (!m_symbol.isEmpty()) {
        const QRectF icon(x, (height() - m_fontSize) / 2, m_fontSize, m_fontSize);
        SettingsStyle::symbol(p, m_symbol, icon, ink);
        x += m_fontSize + 5;
    }
    p.setPen(ink);
    p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
}

// --- Legend grid ---

LegendGrid::LegendGrid(QStringList items, std::function<std::optional<QString>()> current,
    CellPainter content, std::function<void(const QString &)> pick, QWidget *parent)
    : QWidget(parent)
    , m_items(std::move(items))
    , m_current(std::move(current))
    , m_content(std::move(content))
    , m_pick(std::move(pick))
{
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

namespace {

struct GridColumns {
    int count;
    double cell;
};

GridColumns legendColumns(double width)
{
    const int count = std::max(1, int(std::floor((width + kCellGap) / (kCellMin + kCellGap))));
    const double cell = std::min(kCellMax, (width - (count - 1) * kCellGap) / count);
    return {count, cell};
}

} // namespace

int LegendGrid::heightForWidth(int width) const
{
    const int columns = legendColumns(width).count;
    const int rows = (int(m_items.size()) + columns - 1) / columns;
    return int(std::ceil(rows * kCellHeight + std::max(0, rows - 1) * kCellGap));
}

QSize LegendGrid::sizeHint() const
{
    return QSize(360, heightForWidth(360));
}

QList<QRectF> LegendGrid::cellRects() const
{
    const GridColumns c = legendColumns(width());
    // Columns of the adaptive grid share the width; a cell narrower than its column is centred.
    const double column = (width() - (c.count - 1) * kCellGap) / c.count;
    QList<QRectF> rects;
    for (int i = 0; i < m_items.size(); ++i) {
        const int row = i / c.count, col = i % c.count;
        const double x = col * (column + kCellGap) + (column - c.cell) / 2;
        rects << QRectF(x, row * (kCellHeight + kCellGap), c.cell, kCellHeight);
    }
    return rects;
}

int LegendGrid::indexAt(const QPointF &point) const
{
    const QList<QRectF> rects = cellRects();
    for (int i = 0; i < rects.size(); ++i) {
        if (rects[i].contains(point))
            return i;
    }
    return -1;
}

void LegendGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const std::optional<QString> current = m_current ? m_current() : std::nullopt;
    const QList<QRectF> rects = cellRects();
    for (int i = 0; i < rects.size(); ++i) {
        const bool marked = current && *current == m_items[i];
        p.setPen(Qt::NoPen);
        p.setBrush(marked ? SettingsStyle::accent(0.8)
                          : SettingsStyle::white(i == m_hover ? 0.1 : 0.06));
        p.drawRoundedRect(rects[i], 6, 6);
        p.setPen(SettingsStyle::white(0.9));
        m_content(p, rects[i], m_items[i]);
    }
}

void LegendGrid::mouseMoveEvent(QMouseEvent *event)
{
    const int hover = indexAt(event->position());
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
}

void LegendGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = indexAt(event->position());
    if (event->button() == Qt::LeftButton && index >= 0)
        m_pick(m_items[index]);
}

void LegendGrid::leaveEvent(QEvent *)
{
    m_hover = -1;
    update();
}

// --- Switch ---

EditorSwitch::EditorSwitch(std::function<bool()> isOn, QWidget *parent)
    : QAbstractButton(parent)
    , m_isOn(std::move(isOn))
    , m_knob(m_isOn() ? 1 : 0)
    , m_animation(new QVariantAnimation(this))
{
    setFixedSize(34, 20);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    m_animation->setDuration(150);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_knob = v.toDouble();
        update();
    });
}

void EditorSwitch::sync()
{
    const double target = m_isOn() ? 1 : 0;
    if (m_animation->state() == QAbstractAnimation::Running
        && m_animation->endValue().toDouble() == target)
        return;
    if (m_knob == target)
        return;
    m_animation->stop();
    m_animation->setStartValue(m_knob);
    m_animation->setEndValue(target);
    m_animation->start();
}

void EditorSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor off = SettingsStyle::white(0.18);
    const QColor on = SettingsStyle::accent();
    QColor fill;
    fill.setRgbF(off.redF() + (on.redF() - off.redF()) * m_knob,
        off.greenF() + (on.greenF() - off.greenF()) * m_knob,
        off.blueF() + (on.blueF() - off.blueF()) * m_knob,
        off.alphaF() + (on.alphaF() - off.alphaF()) * m_knob);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0, 0, 34, 20), 10, 10);
    const QRectF knob(2 + 14 * m_knob, 2, 16, 16);
    p.setBrush(SettingsStyle::black(0.3));
    p.drawEllipse(knob.translated(0, 0.5).adjusted(-0.5, -0.5, 0.5, 0.5));
    p.setBrush(Qt::white);
    p.drawEllipse(knob);
}

// --- Section title and hint ---

EditorSectionTitle::EditorSectionTitle(std::function<QString()> text, QWidget *parent)
    : QLabel(parent)
    , m_text(std::move(text))
{
    QFont font = FontRoles::font(Role::system, 9.5, FontWeight::bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, SettingsStyle::white(0.45));
    setPalette(palette);
    retranslate();
}

void EditorSectionTitle::retranslate()
{
    // The default case mapping, whatever the interface language.
    setText(QLocale::c().toUpper(m_text()));
}

EditorHint::EditorHint(std::function<QString()> text, QWidget *parent, double opacity)
    : QLabel(parent)
    , m_text(std::move(text))
{
    setFont(FontRoles::font(Role::system, 10.5));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, SettingsStyle::white(opacity));
    setPalette(palette);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    retranslate();
}

void EditorHint::retranslate()
{
    setText(m_text());
}

} // namespace fingora
