#include "ui/tour/OnboardingView.h"

#include "model/keymodel/L10n.h"
#include "model/keymodel/MenuBarIcon.h"
#include "ui/kit/SymbolIcons.h"
#include "ui/tour/TourButton.h"
#include "ui/tour/TourPage.h"
#include "ui/tour/TourPermissionsPage.h"
#include "ui/tour/TourPrimaryButton.h"
#include "ui/tour/TourStyle.h"
#include "ui/tour/TourWelcomePage.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace fingora {

namespace {

using Page = OnboardingJourney::Page;

void setViewInk(QWidget *w, const Color &ink)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, ink.toQColor());
    palette.setColor(QPalette::Text, ink.toQColor());
    w->setPalette(palette);
}

bool isLessonPage(Page page)
{
    const int raw = static_cast<int>(page);
    return raw >= static_cast<int>(Page::lessonHands) && raw <= static_cast<int>(Page::lessonBumps);
}

} // namespace

// --- Header ---

class OnboardingView::Header : public QWidget {
public:
    Header(TourFrame &frame, QWidget *parent)
        : QWidget(parent)
        , m_frame(frame)
    {
        m_columnLayout = new QVBoxLayout(this);
        auto *column = m_columnLayout;
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        // Room for the icon, the name and the counter, which are painted.
        row->addSpacing(36 + 8 + 110);
        row->addStretch(1);
        m_leave = new TourButton(QStringLiteral("Bruk nå ↗"), TourButton::Style::plain,
            [this] { m_frame.leaveEarly(); }, this);
        m_leave->setObjectName(QStringLiteral("tourLeaveEarly"));
        row->addWidget(m_leave);
        row->addSpacing(12);
        m_restart = new TourButton(QStringLiteral("Start på nytt"), TourButton::Style::bordered,
            [this] { m_frame.restart(); }, this);
        m_restart->setSymbol(QStringLiteral("arrow.counterclockwise"));
        m_restart->setObjectName(QStringLiteral("tourRestart"));
        row->addWidget(m_restart);
        column->addLayout(row);
        // The progress bar is painted into the 3 px strip below the row.
        column->addSpacing(3);
        setCompact(false);
    }

    // On a short screen the bands give the page more room.
    void setCompact(bool compact)
    {
        m_top = compact ? 12 : 30;
        m_bottom = compact ? 8 : 12;
        const int spacing = compact ? 8 : 14;
        m_columnLayout->setContentsMargins(30, m_top, 30, m_bottom);
        m_columnLayout->setSpacing(spacing);
        setFixedHeight(m_top + 36 + spacing + 3 + m_bottom);
        update();
    }

    // "Steg N av 6": the page's numbered step.
    int step() const { return OnboardingJourney::section(m_frame.page()) + 1; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF icon(30, m_top, 36, 36);
        p.drawImage(icon, MenuBarIcon::image(MenuBarIcon::Variant::light, 72));
        p.setPen(TourStyle::ink.toQColor());
        p.setFont(TourStyle::font(16, FontWeight::bold));
        p.drawText(QPointF(icon.right() + 8, icon.top() + 16), QStringLiteral("Fingora"));
        p.setPen(TourStyle::muted.toQColor());
        p.setFont(TourStyle::font(11));
        p.drawText(QPointF(icon.right() + 8, icon.top() + 33),
            QStringLiteral("Steg ") + QString::number(step()) + QStringLiteral(" av 6"));

        const double top = height() - m_bottom - 3;
        const double width = this->width() - 60;
        const double segment = (width - 5 * 5) / 6;
        const int lit = step() - 1;
        for (int i = 0; i < 6; ++i) {
            QPainterPath capsule;
            capsule.addRoundedRect(QRectF(30 + i * (segment + 5), top, segment, 3), 1.5, 1.5);
            p.fillPath(capsule, (i <= lit ? TourStyle::accent : TourStyle::line).toQColor());
        }
    }

private:
    TourFrame &m_frame;
    QVBoxLayout *m_columnLayout;
    int m_top = 30;
    int m_bottom = 12;
    TourButton *m_leave;
    TourButton *m_restart;
};

// --- Footer ---

class OnboardingView::Footer : public QWidget {
public:
    Footer(TourFrame &frame, QWidget *parent)
        : QWidget(parent)
        , m_frame(frame)
    {
        m_row = new QHBoxLayout(this);
        auto *row = m_row;
        row->setContentsMargins(30, 20, 30, 20);
        row->setSpacing(10);
        m_back = new TourButton(
            QStringLiteral("← Tilbake"), TourButton::Style::plain, [this] { m_frame.back(); }, this);
        m_back->setTint(TourStyle::ink);
        m_back->setObjectName(QStringLiteral("tourBack"));
        row->addWidget(m_back);
        row->addStretch(1);

        // The answer hint: its symbol, then its text, at most 280 pt wide together.
        m_hint = new QWidget(this);
        m_hint->setObjectName(QStringLiteral("tourAnswerHint"));
        m_hint->setMaximumWidth(hintWidth);
        auto *hintRow = new QHBoxLayout(m_hint);
        hintRow->setContentsMargins(0, 0, 0, 0);
        hintRow->setSpacing(hintSpacing);
        m_hintSymbol = new QLabel(m_hint);
        m_hintSymbol->setObjectName(QStringLiteral("tourAnswerHintSymbol"));
        m_hintSymbol->setFixedSize(hintSymbol, hintSymbol);
        hintRow->addWidget(m_hintSymbol, 0, Qt::AlignVCenter);
        m_hintText = new QLabel(m_hint);
        m_hintText->setObjectName(QStringLiteral("tourAnswerHintText"));
        m_hintText->setWordWrap(true);
        m_hintText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_hintText->setTextFormat(Qt::PlainText);
        hintRow->addWidget(m_hintText, 1);
        row->addWidget(m_hint);

        // Clickable also while not ready: the click brings up the insistent hint.
        m_forward = new TourPrimaryButton(QString(), true, [this] { m_frame.advance(); }, this);
        m_forward->setObjectName(QStringLiteral("tourForward"));
        row->addWidget(m_forward, 0, Qt::AlignVCenter);
        m_permission = new TourPrimaryButton(
            QString(), true, [this] { m_frame.requestPermission(); }, this);
        m_permission->setObjectName(QStringLiteral("tourRequestPermission"));
        row->addWidget(m_permission, 0, Qt::AlignVCenter);
    }

    // On a short screen the band keeps only the room the forward key's own lift and shadow
    // take round it.
    void setCompact(bool compact)
    {
        const int vertical = compact ? 4 : 20;
        m_row->setContentsMargins(30, vertical, 30, vertical);
    }

    void sync()
    {
        const Page page = m_frame.page();
        m_back->setVisible(page != Page::welcome);
        const AppState &s = m_frame.appState();
        const bool permissionMode = m_frame.permissionMode();
        const bool ready = m_frame.journey().canAdvance();
        m_permission->setVisible(permissionMode);
        if (permissionMode)
            m_permission->setTitle(QStringLiteral("Åpne ")
                + L10n::text(s.inputMonitoringGranted() ? "perm.accessibility" : "perm.inputMonitoring"));
        m_forward->setVisible(!permissionMode);
        m_forward->setTitle(m_frame.nextTitle());
        m_forward->setReady(ready);
        m_hint->setVisible(!permissionMode && !ready);
        const bool insisting = m_frame.journey().needsAnswer();
        const QString text = insisting ? QStringLiteral("Velg ett svar, eller «Jeg er usikker».")
                                       : QStringLiteral("Velg ett svar for å fortsette.");
        const QFont font = TourStyle::font(12, insisting ? FontWeight::semibold : FontWeight::regular);
        const Color ink = insisting ? TourStyle::accent : TourStyle::muted;
        if (m_hintText->text() != text || m_hintText->font() != font) {
            m_hintText->setText(text);
            m_hintText->setFont(font);
            // A word-wrapping label asks for little width; it gets what its one line needs
            // (within the 280 pt), so it wraps only when the phrase is longer than that.
            const int room = hintWidth - hintSymbol - hintSpacing;
            m_hintText->setMinimumWidth(std::min(room, int(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 2));
            const qreal dpr = devicePixelRatioF();
            QPixmap symbol = QPixmap::fromImage(SymbolIcons::image(
                insisting ? QStringLiteral("exclamationmark.circle.fill") : QStringLiteral("info.circle"),
                int(std::ceil(hintSymbol * dpr)), ink));
            symbol.setDevicePixelRatio(dpr);
            m_hintSymbol->setPixmap(symbol);
        }
        setViewInk(m_hintText, ink);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), TourStyle::wash.withAlpha(0.4).toQColor());
        p.fillRect(QRectF(0, 0, width(), 1), TourStyle::line.withAlpha(0.5).toQColor());
    }

private:
    TourFrame &m_frame;
    QHBoxLayout *m_row;
    static constexpr int hintWidth = 280;
    static constexpr int hintSymbol = 13;
    static constexpr int hintSpacing = 5;
    TourButton *m_back;
    QWidget *m_hint;
    QLabel *m_hintSymbol;
    QLabel *m_hintText;
    TourPrimaryButton *m_forward;
    TourPrimaryButton *m_permission;
};

// --- The view ---

OnboardingView::OnboardingView(Services services, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_frame(std::make_unique<TourFrame>(m_services.frame))
{
    setAutoFillBackground(false);
    setMinimumSize(640, 540);
    // The tour keeps its paper whatever the desktop's palette says.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, TourStyle::paper.toQColor());
    palette.setColor(QPalette::Base, Qt::white);
    setPalette(palette);
    setViewInk(this, TourStyle::ink);
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    m_header = new Header(*m_frame, this);
    stack->addWidget(m_header);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *centre = new QHBoxLayout(content);
    centre->setContentsMargins(0, 0, 0, 0);
    auto *limited = new QWidget(content);
    limited->setMaximumWidth(850);
    limited->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    centre->addWidget(limited);
    m_column = new QVBoxLayout(limited);
    m_column->setSpacing(18);
    m_title = new QLabel(limited);
    m_title->setObjectName(QStringLiteral("tourTitle"));
    m_title->setWordWrap(true);
    setViewInk(m_title, TourStyle::ink);
    m_column->addWidget(m_title);
    m_column->addStretch(1);
    m_scroll->setWidget(content);
    stack->addWidget(m_scroll, 1);

    m_footer = new Footer(*m_frame, this);
    stack->addWidget(m_footer);

    m_watch += m_frame->journey().objectWillChange.connect([this] { scheduleSync(); });
    m_watch += m_frame->appState().objectWillChange.connect([this] { scheduleSync(); });
    setCompact(false);
    sync();
}

void OnboardingView::setCompact(bool compact)
{
    if (m_compactSet && m_compact == compact)
        return;
    m_compact = compact;
    m_compactSet = true;
    m_header->setCompact(compact);
    m_footer->setCompact(compact);
    const int vertical = compact ? 12 : 20;
    m_column->setContentsMargins(30, vertical, 30, vertical);
    m_column->setSpacing(compact ? 10 : 18);
    QFont titleFont = TourStyle::font(compact ? 24 : 29, FontWeight::bold);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, compact ? -0.6 : -0.8);
    m_title->setFont(titleFont);
}

void OnboardingView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    setCompact(height() < compactBelow);
    scheduleFit();
}

void OnboardingView::scheduleFit()
{
    std::weak_ptr<int> alive = m_alive;
    QTimer::singleShot(0, this, [this, alive] {
        if (alive.lock())
            fitPage();
    });
}

void OnboardingView::fitPage()
{
    auto *page = dynamic_cast<TourPage *>(m_body);
    if (!page)
        return;
    // What the page has of the scrolling band's height under its title, with nothing scrolled.
    const QMargins margins = m_column->contentsMargins();
    const int title = m_title->heightForWidth(std::max(m_title->width(), 1));
    page->fitRoom(m_scroll->viewport()->height() - margins.top() - margins.bottom()
        - std::max(title, 0) - m_column->spacing());
}

OnboardingView::~OnboardingView()
{
    // Pages hold the frame's context: they go before the frame does.
    delete m_body;
    m_body = nullptr;
}

void OnboardingView::scheduleSync()
{
    // The change is announced before it is stored: read it once the event loop turns.
    if (m_syncPending)
        return;
    m_syncPending = true;
    std::weak_ptr<int> alive = m_alive;
    QTimer::singleShot(0, this, [this, alive] {
        if (!alive.lock())
            return;
        m_syncPending = false;
        sync();
    });
}

void OnboardingView::sync()
{
    if (m_bodyPage != m_frame->page())
        rebuildPage();
    m_title->setText(m_frame->title());
    m_footer->sync();
    m_header->update();
}

QWidget *OnboardingView::makePage(Page page)
{
    TourContext &context = m_frame->context();
    QWidget *parent = m_title->parentWidget();
    switch (page) {
    case Page::welcome:
        return new TourWelcomePage(context, parent);
    case Page::permissions:
        return new TourPermissionsPage(
            context, m_services.session, m_services.applicationPath, parent);
    default:
        return TourPages::make(page, context, parent);
    }
}

void OnboardingView::rebuildPage()
{
    const std::optional<Page> before = m_bodyPage;
    const Page page = m_frame->page();
    // One lesson view serves the five lessons, so a change of lesson can animate in it.
    if (m_body && before && isLessonPage(*before) && isLessonPage(page)) {
        m_bodyPage = page;
        return;
    }
    if (m_body) {
        m_column->removeWidget(m_body);
        delete m_body;
    }
    m_body = makePage(page);
    m_body->setObjectName(QStringLiteral("tourPage"));
    m_column->insertWidget(1, m_body);
    m_bodyPage = page;
    // From one lesson to the next the user keeps their place; elsewhere the page starts at its
    // title.
    if (!(before && isLessonPage(*before) && isLessonPage(page)))
        m_scroll->verticalScrollBar()->setValue(0);
    scheduleFit();
}

void OnboardingView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        m_frame->shown();
}

void OnboardingView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_frame->hidden();
}

void OnboardingView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), TourStyle::paper.toQColor());
}

} // namespace fingora
