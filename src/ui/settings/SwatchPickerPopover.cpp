#include "ui/settings/SwatchPickerPopover.h"

#include "model/settings/SwatchColors.h"
#include "ui/settings/KitButton.h"
#include "ui/settings/SettingsCard.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"
#include "ui/settings/SliderRow.h"
#include "ui/settings/SwatchDot.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace fingora {

using namespace SettingsStyle;

namespace {

// The current colour: a small rounded plate.
class CurrentColorPlate : public QWidget {
public:
    explicit CurrentColorPlate(std::function<Color()> color, QWidget *parent)
        : QWidget(parent)
        , m_color(std::move(color))
    {
        setFixedSize(32, 24);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath plate;
        plate.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        p.fillPath(plate, m_color().toQColor());
        p.setPen(QPen(white(0.35), 1));
        p.drawPath(plate);
    }

private:
    std::function<Color()> m_color;
};

} // namespace

SwatchPickerPopover::SwatchPickerPopover(RefreshHub &hub, std::function<QString()> title,
    std::function<Color()> current, std::function<void(const Color &)> onPick,
    std::function<void()> onReset, QWidget *parent)
    : QWidget(parent)
    , m_current(std::move(current))
    , m_onPick(std::move(onPick))
{
    setFixedWidth(300);
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(12, 12, 12, 12);
    stack->setSpacing(10);
    stack->addWidget(
        new SettingsText(hub, std::move(title), systemFont(11, FontWeight::semibold), white(0.85), false, this));

    auto *hexRow = new QHBoxLayout;
    hexRow->setSpacing(8);
    hexRow->addWidget(new CurrentColorPlate(m_current, this));
    m_hex = new QLineEdit(this);
    m_hex->setPlaceholderText(QStringLiteral("#RRGGBB"));
    m_hex->setFont(monoFont(11));
    m_hex->setFixedWidth(100);
    m_hex->setStyleSheet(QStringLiteral(
        "QLineEdit { background: rgba(255,255,255,0.08); color: white; border: 1px solid "
        "rgba(255,255,255,0.25); border-radius: 5px; padding: 2px 4px; "
        "selection-background-color: rgb(10,132,255); }"));
    connect(m_hex, &QLineEdit::returnPressed, this, [this] { applyHex(); });
    hexRow->addWidget(m_hex);
    auto *ok = new KitButton([] { return QStringLiteral("OK"); }, 11, false, this);
    connect(ok, &QAbstractButton::clicked, this, [this] { applyHex(); });
    hexRow->addWidget(ok);
    hexRow->addStretch(1);
    stack->addLayout(hexRow);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    const QList<Color> &presets = SwatchColors::popoverPresets();
    for (int i = 0; i < presets.size(); ++i) {
        const Color preset = presets[i];
        auto *dot = new SwatchDot(
            preset, 22, [this, preset] { return SwatchColors::matches(preset, m_current()); }, 2,
            0.8, 0.25, this);
        connect(dot, &QAbstractButton::clicked, this, [this, preset] { pick(preset); });
        auto *cell = new QHBoxLayout;
        cell->setContentsMargins(2, 0, 2, 0); // 26 pt columns
        cell->addWidget(dot);
        grid->addLayout(cell, i / 8, i % 8, Qt::AlignCenter);
    }
    auto *gridRow = new QHBoxLayout;
    gridRow->addStretch(1);
    gridRow->addLayout(grid);
    gridRow->addStretch(1);
    stack->addLayout(gridRow);

    auto *divider = new CardDivider(this);
    stack->addWidget(divider);
    const QColor channelColors[] {QColor(255, 69, 58), QColor(48, 209, 88), QColor(10, 132, 255)};
    const char *letters[] {"R", "G", "B"};
    for (int channel = 0; channel < 3; ++channel) {
        Binding<double> binding {
            [this, channel] { return SwatchColors::channel(m_current(), channel); },
            [this, channel](const double &v) { pick(SwatchColors::withChannel(m_current(), channel, v)); }};
        stack->addWidget(
            new RGBSliderRow(hub, QString::fromLatin1(letters[channel]), binding, channelColors[channel], this));
    }
    if (onReset) {
        auto *reset = new KitButton([] { return localized(QStringLiteral("common.reset")); }, 11, true, this);
        connect(reset, &QAbstractButton::clicked, this, [onReset] { onReset(); });
        stack->addWidget(reset, 0, Qt::AlignLeft);
    }
}

QString SwatchPickerPopover::hexText() const
{
    return m_hex->text();
}

void SwatchPickerPopover::setHexText(const QString &text)
{
    m_hex->setText(text);
}

void SwatchPickerPopover::pick(const Color &color)
{
    if (m_onPick)
        m_onPick(color);
    m_hex->setText(color.toHex());
    update();
}

void SwatchPickerPopover::applyHex()
{
    const SwatchColors::HexApplied applied = SwatchColors::applyHex(m_hex->text(), m_current());
    if (applied.picked && m_onPick)
        m_onPick(*applied.picked);
    m_hex->setText(applied.text);
    update();
}

void SwatchPickerPopover::showEvent(QShowEvent *event)
{
    m_hex->setText(m_current().toHex());
    QWidget::showEvent(event);
}

void SwatchPickerPopover::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), 10, 10);
    p.fillPath(plate, grey(0.13));
}

} // namespace fingora
