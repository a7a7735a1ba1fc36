#include "ui/renderer/DisplayModeWidgets.h"

#include "model/hands/HomeRowCoach.h"
#include "model/keymodel/PerformanceProfile.h"
#include "model/renderer/ColorsOnlyView.h"
#include "ui/kit/Animator.h"
#include "ui/hands/HandsOverlayWidget.h"
#include "ui/renderer/CompactHandsPainter.h"
#include "ui/renderer/FingersOnlyWidget.h"
#include "ui/renderer/MacKeyboardWidget.h"
#include "ui/renderer/StatisticsHeatmapWidget.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace fingora {

ColorsOnlyWidget::ColorsOnlyWidget(Scheduler &scheduler, bool showsTypingBar, QWidget *parent)
    : QWidget(parent)
    , m_showsTypingBar(showsTypingBar)
    , m_keyboard(new MacKeyboardWidget(scheduler, this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(ColorsOnlyView::spacing));
    layout->addWidget(m_keyboard, 0, Qt::AlignCenter);
}

void ColorsOnlyWidget::setInput(const DisplayModeInput &input)
{
    m_keyboard->setView(ColorsOnlyView {input, m_showsTypingBar}.keyboard());
}

// The small hand diagram; a finger's dot springs when it lights or goes out.
class FingersAndColorsWidget::HandsRow : public QWidget {
public:
    explicit HandsRow(QWidget *parent)
        : QWidget(parent)
    {
        for (auto &a : m_lit) {
            a = std::make_unique<Animator>(0.0);
            a->setOnChange([this] { update(); });
        }
    }

    void setView(FingersAndColorsView view)
    {
        bool changed = m_first;
        for (Hand h : fingora::Hands::allCases) {
            if (view.handView(h) != m_view.handView(h)
                || view.handOpacity(h) != m_view.handOpacity(h))
                changed = true;
        }
        const bool still = m_first || PerformanceProfile::shared().reduceMotion()();
        const auto target = CompactHandsPainter::settled(view);
        for (std::size_t i = 0; i < m_lit.size(); ++i) {
            // The thumbs change at once.
            const bool thumb = Fingers::isThumb(Fingers::allCases[i]);
            if (m_lit[i]->target() != target[i] || still)
                m_lit[i]->animateTo(target[i], Motion::spring(0.2, 0.6), still || thumb);
        }
        m_first = false;
        m_view = std::move(view);
        if (changed)
            update();
    }
    QSize sizeHint() const override
    {
        const QSizeF s = CompactHandsPainter::size();
        return QSize(int(std::ceil(s.width())), int(std::ceil(s.height())));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QSizeF s = CompactHandsPainter::size();
        p.translate((width() - s.width()) / 2, (height() - s.height()) / 2);
        CompactHandsPainter::LitAmounts lit {};
        for (std::size_t i = 0; i < m_lit.size(); ++i)
            lit[i] = std::clamp(m_lit[i]->value(), 0.0, 1.5);
        CompactHandsPainter::paint(p, m_view, lit);
    }

private:
    FingersAndColorsView m_view;
    bool m_first = true;
    std::array<std::unique_ptr<Animator>, 10> m_lit;
};

FingersAndColorsWidget::FingersAndColorsWidget(Scheduler &scheduler, QWidget *parent)
    : QWidget(parent)
    , m_hands(new HandsRow(this))
    , m_keyboard(new MacKeyboardWidget(scheduler, this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(FingersAndColorsView::spacing));
    layout->addWidget(m_hands, 0, Qt::AlignHCenter);
    layout->addWidget(m_keyboard, 0, Qt::AlignHCenter);
}

QWidget *FingersAndColorsWidget::hands() const
{
    return m_hands;
}

void FingersAndColorsWidget::setInput(const DisplayModeInput &input)
{
    const FingersAndColorsView view {input};
    m_keyboard->setView(view.keyboard());
    m_hands->setView(view);
}

DisplayModeWidget::DisplayModeWidget(Scheduler &scheduler, QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedLayout(this))
    , m_fingers(new FingersOnlyWidget(this))
    , m_colors(new ColorsOnlyWidget(scheduler, true, this))
    , m_fingersAndColors(new FingersAndColorsWidget(scheduler, this))
    , m_heatmap(new StatisticsHeatmapWidget(scheduler, this))
    , m_hands(new HandsOverlayWidget(scheduler, HomeRowCoach::shared(), this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_stack->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : {static_cast<QWidget *>(m_fingers), static_cast<QWidget *>(m_colors),
             static_cast<QWidget *>(m_fingersAndColors), static_cast<QWidget *>(m_heatmap),
             static_cast<QWidget *>(m_hands)})
        m_stack->addWidget(w);
    setMode(DisplayMode::colorsOnly);
}

QWidget *DisplayModeWidget::current() const
{
    switch (m_mode) {
    case DisplayMode::fingersOnly:
        return m_fingers;
    case DisplayMode::colorsOnly:
        return m_colors;
    case DisplayMode::fingersAndColors:
        return m_fingersAndColors;
    case DisplayMode::statisticsHeatmap:
        return m_heatmap;
    case DisplayMode::handsOverlay:
        break;
    }
    return m_hands;
}

MacKeyboardWidget *DisplayModeWidget::keyboard() const
{
    if (m_mode == DisplayMode::colorsOnly)
        return m_colors->keyboard();
    if (m_mode == DisplayMode::fingersAndColors)
        return m_fingersAndColors->keyboard();
    if (m_mode == DisplayMode::handsOverlay)
        return m_hands->keyboard();
    return nullptr;
}

QSize DisplayModeWidget::sizeHint() const
{
    // The shown mode's own size, not the largest of all modes.
    return current()->sizeHint();
}

void DisplayModeWidget::setMode(DisplayMode mode)
{
    m_mode = mode;
    m_stack->setCurrentWidget(current());
    setInput(m_input);
}

void DisplayModeWidget::setInput(const DisplayModeInput &input)
{
    m_input = input;
    // Only the shown mode follows the input; a mode brought forward catches up in setMode.
    switch (m_mode) {
    case DisplayMode::fingersOnly:
        m_fingers->setInput(input);
        break;
    case DisplayMode::colorsOnly:
        m_colors->setInput(input);
        break;
    case DisplayMode::fingersAndColors:
        m_fingersAndColors->setInput(input);
        break;
    case DisplayMode::statisticsHeatmap:
        m_heatmap->setInput(input);
        break;
    case DisplayMode::handsOverlay:
        m_hands->setInput(input);
        break;
    }
    // A layout only for a new size: every key comes here, and each request is another turn of
    // the event loop.
    if (const QSize hint = sizeHint(); hint != m_laidOut) {
        m_laidOut = hint;
        updateGeometry();
    }
}

} // namespace fingora
