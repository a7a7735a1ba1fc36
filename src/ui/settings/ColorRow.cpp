#include "ui/settings/ColorRow.h"

#include "model/settings/SwatchColors.h"
#include "ui/settings/PopoverWindow.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"
#include "ui/settings/SwatchDot.h"
#include "ui/settings/SwatchPickerPopover.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace fingora {

using namespace SettingsStyle;

namespace {

// The picker row's button: the colour on a 44 × 22 plate and its hex text.
class SwatchHexButton : public QAbstractButton {
public:
    SwatchHexButton(std::function<Color()> color, QWidget *parent)
        : QAbstractButton(parent)
        , m_color(std::move(color))
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(monoFont(10));
        return QSize(44 + 8 + int(std::ceil(fm.horizontalAdvance(QStringLiteral("#RRGGBBAA")))), 22);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Color color = m_color();
        QPainterPath plate;
        plate.addRoundedRect(QRectF(0.5, 0.5, 43, 21), 5, 5);
        p.fillPath(plate, color.toQColor());
        p.setPen(QPen(white(0.35), 1));
        p.drawPath(plate);
        p.setFont(monoFont(10));
        p.setPen(white(0.6));
        p.drawText(QRectF(52, 0, width() - 52, height()), Qt::AlignVCenter | Qt::AlignLeft,
            color.toHex());
    }

private:
    std::function<Color()> m_color;
};

} // namespace

ColorRow::ColorRow(
    SettingsContext &context, std::function<QString()> title, Binding<Color> color, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new SettingsText(context.refresh, std::move(title), systemFont(12), white(0.9), false, this));
    row->addStretch(1);
    row->addSpacing(6 - 8);
    for (const Color &preset : SwatchColors::rowPresets()) {
        auto *dot = new SwatchDot(
            preset, 18, [get = color.get, preset] { return SwatchColors::matches(preset, get()); },
            2.5, 1, 0.3, this);
        connect(dot, &QAbstractButton::clicked, this, [set = color.set, preset] { set(preset); });
        row->addWidget(dot);
    }
}

ColorPickerRow::ColorPickerRow(
    SettingsContext &context, std::function<QString()> title, Binding<Color> color, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_title(std::move(title))
    , m_color(std::move(color))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new SettingsText(context.refresh, m_title, systemFont(12), white(0.9), false, this));
    row->addStretch(1);
    auto *button = new SwatchHexButton(m_color.get, this);
    // The click outside that closes the popover is not replayed on the button (it would open
    // the popover again).
    button->setAttribute(Qt::WA_NoMouseReplay);
    button->setObjectName(QStringLiteral("colorSwatch"));
    connect(button, &QAbstractButton::clicked, this, [this] { setShowPicker(!showPicker()); });
    m_button = button;
    row->addWidget(button);
}

ColorPickerRow::~ColorPickerRow() = default;

void ColorPickerRow::setShowPicker(bool show)
{
    if (show == showPicker())
        return;
    if (!show) {
        m_popover->close();
        return;
    }
    auto *content = new SwatchPickerPopover(m_context.refresh, m_title, m_color.get,
        [this](const Color &c) {
            m_color.set(c);
            m_button->update();
        });
    auto *popover = new PopoverWindow(content, m_context.windows, this);
    // The platform's dismissal (a click outside) closes it like the button does.
    popover->onClosed = [this, popover] {
        if (m_popover == popover) {
            m_popover = nullptr;
            popover->deleteLater();
        }
    };
    m_popover = popover;
    popover->showBelow(m_button);
}

} // namespace fingora
