#include "ui/pickers/QuickPickers.h"

#include "model/app/AppState.h"
#include "platform/ports/PanelWindowSystem.h"
#include "ui/kit/Animator.h"
#include "ui/kit/ThinScrollBar.h"
#include "ui/pickers/PickerKit.h"
#include "ui/pickers/PickerViews.h"
#include "ui/settings/RefreshHub.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>

#include <cmath>
#include <utility>

namespace fingora {

namespace {

constexpr int arrow = 7;
constexpr int radius = 10;

PanelWindowSystem *g_windows = nullptr;

// A popup beside a pill of the overlay: it takes no activation from the application being typed
// in, and closes on a click outside it, Escape, or the overlay hiding.
class PickerPopover : public QWidget {
public:
    PickerPopover(QuickPicker kind, AppState &state, OpenSettingsFn openSettings, QRect anchor,
        QWidget *overlay, std::function<void()> onClosed)
        : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
        , m_kind(kind)
        , m_state(state)
        , m_context {state, m_hub,
              [this, open = std::move(openSettings)](const SettingsDeepLink &link) {
                  // The settings panel takes over: the picker would only cover it.
                  if (open)
                      open(link);
                  close();
              }}
        , m_anchor(anchor)
        , m_overlay(overlay)
        , m_onClosed(std::move(onClosed))
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setObjectName(QStringLiteral("quickPicker"));
        m_hub.setRoot(this);
        m_hub.follow(state.objectWillChange);
        // The body clips the picker while the popover grows or shrinks round it, and scrolls it
        // where the screen is lower than the picker.
        m_body = new QScrollArea(this);
        m_body->setFrameShape(QFrame::NoFrame);
        m_body->setWidgetResizable(false);
        m_body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_body->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        ThinScrollBar::install(*m_body, PickerStyle::of(state).tint(0.3, 0.3));
        m_body->setAttribute(Qt::WA_TranslucentBackground);
        m_body->viewport()->setAutoFillBackground(false);
        m_body->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
        setContent(PickerViews::build(kind, m_context));
        m_height.setOnChange([this] { applySize(); });
        if (m_overlay)
            m_overlay->installEventFilter(this);
    }

    ~PickerPopover() override
    {
        // The picker's controls go before the hub and context they read.
        delete m_body->takeWidget();
        if (g_windows && testAttribute(Qt::WA_WState_Created))
            g_windows->release(winId());
    }

    QuickPicker kind() const { return m_kind; }
    bool m_rebuildPending = false;
    QWidget *overlay() const { return m_overlay; }

    void open()
    {
        fit(false);
        QuickPickers::keepPopupOnTop(this);
        show();
        if (holdsOverlay())
            m_state.hoverPickerOpen = true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_overlay && event->type() == QEvent::Hide)
            close();
        // The picker's content grew or shrank: follow it once its layout has settled.
        if (watched == m_content && event->type() == QEvent::LayoutRequest && !m_fitPending) {
            m_fitPending = true;
            QTimer::singleShot(0, this, [this] {
                m_fitPending = false;
                fit(isVisible());
            });
        }
        return false;
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }
    void hideEvent(QHideEvent *event) override
    {
        QWidget::hideEvent(event);
        if (g_windows)
            g_windows->release(winId());
        if (m_overlay)
            m_overlay->removeEventFilter(this);
        if (holdsOverlay())
            m_state.hoverPickerOpen = false;
        if (auto closed = std::exchange(m_onClosed, nullptr))
            closed();
        // A popup hidden by the toolkit (a click outside) is not closed: close it to free it.
        if (!m_closing) {
            m_closing = true;
            close();
        }
    }
    void closeEvent(QCloseEvent *event) override
    {
        m_closing = true;
        QWidget::closeEvent(event);
    }
    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        // The picker writes its texts as it is built: a fresh one in the new language, once the
        // change has reached every widget (not in the middle of that round).
        if (event->type() == QEvent::LanguageChange && !m_rebuildPending) {
            m_rebuildPending = true;
            QTimer::singleShot(0, this, [this] {
                m_rebuildPending = false;
                QWidget *old = m_body->takeWidget();
                setContent(PickerViews::build(m_kind, m_context));
                m_content->show();
                delete old;
                fit(isVisible());
            });
        }
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF body = QRectF(m_body->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(body, radius, radius);
        const double cx = std::clamp(
            double(m_arrowX), body.left() + radius + arrow, body.right() - radius - arrow);
        QPainterPath tip;
        if (m_above) {
            tip.moveTo(cx - arrow - 1, body.bottom() - 1);
            tip.lineTo(cx, body.bottom() + arrow);
            tip.lineTo(cx + arrow + 1, body.bottom() - 1);
        } else {
            tip.moveTo(cx - arrow - 1, body.top() + 1);
            tip.lineTo(cx, body.top() - arrow);
            tip.lineTo(cx + arrow + 1, body.top() + 1);
        }
        tip.closeSubpath();
        path = path.united(tip);
        const PickerStyle style = PickerStyle::of(m_state);
        p.fillPath(path, style.surface());
        p.setPen(QPen(style.tint(0.12, 0.14), 1));
        p.drawPath(path);
        // The content paints its own surface inside the rounded body.
        p.setClipPath(path);
    }

private:
    void setContent(QWidget *content)
    {
        m_content = content;
        m_body->setWidget(content);
        // The popover paints the surface; the content draws over it.
        content->setAutoFillBackground(false);
        content->installEventFilter(this);
    }

    // The speed picker is a glance at the meter: it does not keep the overlay up.
    bool holdsOverlay() const { return m_kind != QuickPicker::Speed; }

    // The hands picker eases to its new height over 0.22 s as its block comes and goes; the
    // others take theirs at once.
    bool animatesSize() const { return m_kind == QuickPicker::Hands; }

    void fit(bool animate)
    {
        if (QLayout *l = m_content->layout())
            l->activate();
        // A picker of a fixed width is as wide as that, whatever its layout hints.
        const QSize target = m_content->sizeHint()
                                 .expandedTo(m_content->minimumSize())
                                 .boundedTo(m_content->maximumSize());
        m_content->resize(target);
        // As tall as the picker, or as the room on the roomier side of the pill allows (then
        // it scrolls); never more than the work area.
        const int room = roomForContent();
        m_scrolls = target.height() > room;
        m_width = target.width() + (m_scrolls ? ThinScrollBar::thickness : 0);
        const int height = std::min(target.height(), room);
        if (animate && animatesSize())
            m_height.animateTo(height, Motion::easeOut(0.22));
        else
            m_height.jumpTo(height);
        applySize();
    }

    // The work area of the pill's screen (the desktop's panels left out).
    QRect workArea() const
    {
        QScreen *screen = QGuiApplication::screenAt(m_anchor.center());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect(0, 0, 1 << 14, 1 << 14);
    }

    // The tallest content the popover shows whole beside the pill, above or below; where both
    // sides are low, the work area's height, over the pill.
    int roomForContent() const
    {
        const QRect s = workArea();
        const int above = m_anchor.top() - 2 - arrow - s.top();
        const int below = s.bottom() - (m_anchor.bottom() + 3) - arrow;
        constexpr int enough = 200;
        const int beside = std::max(above, below);
        return beside >= enough ? beside : s.height() - arrow;
    }

    void applySize()
    {
        const int h = int(std::lround(m_height.value()));
        setFixedSize(m_width, h + arrow);
        // A picker that grows or shrinks stays on its pill.
        place();
        m_body->setGeometry(0, m_above ? 0 : arrow, m_width, h);
    }

    // Above the pill when there is room, else below it; kept on the pill's screen.
    void place()
    {
        const QSize size = this->size();
        const QRect s = workArea();
        const int contentH = size.height() - arrow;
        m_above = m_anchor.top() - size.height() - 2 >= s.top()
            || m_anchor.bottom() + size.height() > s.bottom();
        int x = m_anchor.center().x() - size.width() / 2;
        x = std::clamp(x, s.left() + 4, std::max(s.left() + 4, s.right() - size.width() - 4));
        int y = m_above ? m_anchor.top() - 2 - size.height() : m_anchor.bottom() + 3;
        y = std::clamp(y, s.top(), std::max(s.top(), s.bottom() - contentH - arrow));
        m_arrowX = m_anchor.center().x() - x;
        move(x, y);
        update();
    }

    QuickPicker m_kind;
    AppState &m_state;
    RefreshHub m_hub;
    PickerContext m_context;
    QRect m_anchor;
    QPointer<QWidget> m_overlay;
    QScrollArea *m_body = nullptr;
    QWidget *m_content = nullptr;
    bool m_scrolls = false;
    Animator m_height {0};
    int m_width = 0;
    bool m_fitPending = false;
    bool m_above = true;
    int m_arrowX = 0;
    bool m_closing = false;
    std::function<void()> m_onClosed;
};

QPointer<PickerPopover> &current()
{
    static QPointer<PickerPopover> popover;
    return popover;
}

} // namespace

namespace QuickPickers {

void open(QuickPicker picker, AppState &state, OpenSettingsFn openSettings, QRect anchorGlobal,
    QWidget *overlay, std::function<void()> onClosed)
{
    closeAll();
    auto *popover = new PickerPopover(
        picker, state, std::move(openSettings), anchorGlobal, overlay, std::move(onClosed));
    current() = popover;
    popover->open();
}

bool isOpen()
{
    return current() && current()->isVisible();
}

void closeAll()
{
    if (PickerPopover *p = current()) {
        current() = nullptr;
        p->close();
    }
}

QWidget *openPicker()
{
    return isOpen() ? current().data() : nullptr;
}

void setWindowSystem(PanelWindowSystem *windows)
{
    g_windows = windows;
}

void keepPopupOnTop(QWidget *popup)
{
    if (!g_windows)
        return;
    g_windows->setStackingLevel(popup->winId(), popupLevel);
    g_windows->keepOnTop(popup->winId(), true);
}

void releasePopup(QWidget *popup)
{
    if (g_windows && popup->testAttribute(Qt::WA_WState_Created))
        g_windows->release(popup->winId());
}

} // namespace QuickPickers

} // namespace fingora
