#include "ui/settings/SliderRow.h"

#include "model/settings/SettingsFormats.h"
#include "ui/settings/KitButton.h"
#include "ui/settings/KitSlider.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace fingora {

using namespace SettingsStyle;

namespace {

// The frame each slider end gives its picture.
constexpr QSize endFrame(46, 34);

// Keeps a slider end's picture at its own size (its size hint, when larger than the frame),
// centred on the frame. A larger picture reaches past the frame equally on both sides, into the
// gap beside the slider and the margin around the row, which the row's own rectangle would cut
// off: it is shown by the nearest widget around the frame that holds it whole, and follows the
// frame as it moves, shows and hides.
class EndPicture : public QObject {
public:
    EndPicture(QWidget *frame, QWidget *picture)
        : QObject(frame)
        , m_frame(frame)
        , m_picture(picture)
    {
        const QSize own = picture->sizeHint().expandedTo(endFrame);
        // Whole points on either side, so that the picture stays centred.
        m_reach = QMargins((own.width() - endFrame.width() + 1) / 2,
            (own.height() - endFrame.height() + 1) / 2, (own.width() - endFrame.width() + 1) / 2,
            (own.height() - endFrame.height() + 1) / 2);
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        picture->setParent(frame);
        picture->setFixedSize(endFrame.grownBy(m_reach));
        place();
    }
    ~EndPicture() override { delete m_picture.data(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
            place();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The nearest widget around the frame whose rectangle holds the whole picture; the frame
    // itself while none does (a row not yet placed).
    QWidget *host() const
    {
        const QRect wanted = QRect(QPoint(), m_frame->size()).marginsAdded(m_reach);
        for (QWidget *w = m_frame->parentWidget(); w; w = w->parentWidget()) {
            if (w->rect().contains(QRect(m_frame->mapTo(w, wanted.topLeft()), wanted.size())))
                return w;
            if (w->isWindow())
                break;
        }
        return m_frame;
    }

    void place()
    {
        if (!m_picture)
            return;
        QWidget *in = host();
        if (m_picture->parentWidget() != in) {
            m_picture->setParent(in);
            m_picture->raise();
        }
        // The frame moves within the host with every widget between them; until there is a
        // host, any widget around it may become one.
        QWidget *stop = in == m_frame ? nullptr : in;
        for (QWidget *w = m_frame; w && w != stop; w = w->parentWidget())
            w->installEventFilter(this);
        m_picture->move(m_frame->mapTo(in, QPoint(-m_reach.left(), -m_reach.top())));
        m_picture->setVisible(in == m_frame || m_frame->isVisibleTo(in));
    }

    QWidget *m_frame;
    QPointer<QWidget> m_picture;
    QMargins m_reach;
};

} // namespace

double SliderRow::stored(double raw, double lower, double upper, double step)
{
    return SettingsFormats::snapped(raw, lower, upper, step);
}

SliderRow::SliderRow(RefreshHub &hub, std::function<QString()> label, Binding<double> value,
    double lower, double upper, double step, Format format, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *caption = new SettingsText(hub, std::move(label), systemFont(12), white(0.9), false, this);
    caption->setFixedWidth(96);
    row->addWidget(caption);
    // The slider moves freely; what is stored jumps from stop to stop.
    m_slider = new KitSlider(value.get,
        [set = value.set, lower, upper, step](double raw) {
            set(stored(raw, lower, upper, step));
        },
        lower, upper, 0, this);
    row->addWidget(m_slider, 1);
    auto *valueText = new SettingsText(
        hub, [get = value.get, format] { return format(get()); }, monoFont(11, FontWeight::medium),
        white(0.6), false, this);
    valueText->setFixedWidth(46);
    valueText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(valueText);
}

VisualSliderRow::VisualSliderRow(RefreshHub &hub, std::function<QString()> label,
    Binding<double> value, double lower, double upper, double step, SliderRow::Format format,
    QWidget *leftPreview, QWidget *rightPreview, QWidget *parent)
    : QWidget(parent)
{
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 2, 0, 2);
    stack->setSpacing(8);
    auto *top = new QHBoxLayout;
    top->addWidget(new SettingsText(hub, std::move(label), systemFont(12), white(0.9), false, this));
    top->addStretch(1);
    top->addWidget(new SettingsText(
        hub, [get = value.get, format] { return format(get()); }, monoFont(11, FontWeight::medium),
        white(0.6), false, this));
    stack->addLayout(top);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    const auto end = [this](QWidget *picture) {
        auto *frame = new QWidget(this);
        frame->setFixedSize(endFrame);
        new EndPicture(frame, picture);
        return frame;
    };
    if (leftPreview)
        bottom->addWidget(end(leftPreview));
    m_slider = new KitSlider(value.get, value.set, lower, upper, step, this);
    bottom->addWidget(m_slider, 1);
    if (rightPreview)
        bottom->addWidget(end(rightPreview));
    stack->addLayout(bottom);
}

RGBSliderRow::RGBSliderRow(
    RefreshHub &hub, const QString &label, Binding<double> value, const QColor &color, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *letter = new SettingsText(
        hub, [label] { return label; }, monoFont(11, FontWeight::bold), color, false, this);
    letter->setFixedWidth(14);
    letter->setAlignment(Qt::AlignCenter);
    row->addWidget(letter);
    auto *slider = new KitSlider(value.get, value.set, 0, 255, 0, this);
    slider->setTint(color);
    row->addWidget(slider, 1);
    auto *minus = new KitButton([] { return QStringLiteral("\u2212"); }, 12, true, this);
    minus->setFixedWidth(16);
    QObject::connect(minus, &QAbstractButton::clicked, this,
        [value] { value.set(std::max(0.0, value.get() - 1)); });
    row->addWidget(minus);
    auto *number = new SettingsText(
        hub, [get = value.get] { return QString::number(static_cast<long long>(std::trunc(get()))); },
        systemFont(10, FontWeight::medium), white(0.85), false, this);
    number->setFixedWidth(28);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(number);
    auto *plus = new KitButton([] { return QStringLiteral("+"); }, 12, true, this);
    plus->setFixedWidth(16);
    QObject::connect(plus, &QAbstractButton::clicked, this,
        [value] { value.set(std::min(255.0, value.get() + 1)); });
    row->addWidget(plus);
}

} // namespace fingora
