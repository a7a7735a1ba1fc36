#include "ui/tour/PlacementStage.h"

#include "model/app/AppState.h"
#include "ui/kit/WidgetOpacity.h"
#include "ui/tour/TourButton.h"
#include "ui/tour/TourCountdown.h"
#include "ui/tour/TourKeyboard.h"
#include "ui/tour/TourStyle.h"
#include "ui/tour/TourWindowBar.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace fingora {

using Page = OnboardingJourney::Page;

namespace {

struct PageLook {
    Color background;
    double maxScale;
    double widthShare;
};

PageLook look(Page page)
{
    switch (page) {
    case Page::follow:
        return {TourStyle::blue.opacity(0.1), 0.36, 0.44};
    case Page::pause:
        return {TourStyle::purple.opacity(0.09), 0.42, 0.62};
    default:
        return {TourStyle::wash, 0.47, 0.66};
    }
}

void setOpacity(QWidget *w, double opacity)
{
    w->setVisible(opacity > 0.001);
    setWidgetOpacity(w, opacity);
}

// A white mock window with its title strip; the caller draws the rest inside the clip and
// restores the painter.
void beginWindow(QPainter &p, const QRectF &win, const QString &title)
{
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(win, 10, 10);
    p.setClipPath(clip, Qt::IntersectClip);
    p.fillPath(clip, Qt::white);
    TourWindowBar::paint(p, QRectF(win.left(), win.top(), win.width(), TourWindowBar::height), title);
}

} // namespace

// The pointer and the explanation line lie above the keyboard.
class PlacementStage::TopLayer : public QWidget {
public:
    explicit TopLayer(PlacementStage *stage)
        : QWidget(stage)
        , m_stage(stage)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        m_stage->paintTop(p);
    }

private:
    PlacementStage *m_stage;
};

PlacementStage::PlacementStage(AppState &sandbox, const KeyboardLayoutSource &layout,
    Scheduler &scheduler, QWidget *parent)
    : QWidget(parent)
    , m_keyboard(new TourKeyboard(sandbox, layout, scheduler, 84, 0.47, 1, this))
    , m_finish(new TourButton(QStringLiteral("Ferdig å skrive ✓"), TourButton::Style::bordered,
          [this] {
              if (onFinishWriting)
                  onFinishWriting();
          },
          this))
    , m_countdown(new TourCountdown(this))
    , m_top(nullptr)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_finish->setFontSize(10);
    for (int i = 0; i < 2; ++i) {
        m_fields[i] = TourStyle::field(QString(), 14, false, this);
        m_fields[i]->installEventFilter(this);
        QObject::connect(m_fields[i], &QLineEdit::textEdited, this, [this, i](const QString &t) {
            if (onTyped)
                onTyped(t, i);
        });
    }
    m_top = new TopLayer(this);
    for (Animator *a : {&m_roomHeight, &m_keyboardOpacity, &m_keyboardX})
        a->setOnChange([this] { place(); });
}

PlacementStage::~PlacementStage() = default;

QLineEdit *PlacementStage::field(int i) const
{
    return m_fields[std::clamp(i, 0, 1)];
}

bool PlacementStage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 2; ++i) {
            if (watched == m_fields[i] && !m_syncing && onFocus)
                onFocus(event->type() == QEvent::FocusIn ? std::optional<int>(i) : std::nullopt);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PlacementStage::setFocusedField(std::optional<int> field)
{
    m_syncing = true;
    if (field && m_fields[*field]->isVisible())
        m_fields[*field]->setFocus(Qt::OtherFocusReason);
    else
        for (QLineEdit *f : m_fields)
            if (f->hasFocus())
                f->clearFocus();
    m_syncing = false;
}

void PlacementStage::setInput(
    const PlacementStageInput &in, const QString &text, const QString &secondText, bool reduce)
{
    const bool first = !m_hasInput || in.page != m_in.page;
    m_in = in;
    m_hasInput = true;
    m_text = text;
    m_secondText = secondText;
    m_reduceMotion = reduce;
    m_scene = PlacementStageScene::make(in);
    const PageLook pl = look(in.page);
    m_keyboard->setMaxScale(pl.maxScale);

    const double opacity = in.page == Page::pause ? (m_scene.hidden ? 0 : 1)
                                                  : (m_scene.showing ? 1 : 0);
    const double roomHeight = m_scene.roomMade ? 127 : 195;
    const double x = m_scene.keyboardField == 1 ? 1 : 0;
    const Motion motion = Motion::easeInOut(0.4);
    const auto go = [&](Animator &a, double target) {
        if (first || reduce)
            a.jumpTo(target);
        else if (a.target() != target)
            a.animateTo(target, motion);
    };
    go(m_keyboardOpacity, opacity);
    go(m_roomHeight, roomHeight);
    go(m_keyboardX, x);

    const bool tryIt = !in.autoDemo;
    const QString placeholders[] = {in.page == Page::room ? QStringLiteral("Begynn å skrive her …")
            : in.page == Page::pause                      ? QStringLiteral("Skriv her, og ta en pause …")
                                                          : QStringLiteral("Klikk her og skriv …"),
        QStringLiteral("Klikk her og skriv …")};
    const QString texts[] = {text, secondText};
    for (int i = 0; i < 2; ++i) {
        QLineEdit *f = m_fields[i];
        const bool shown = tryIt && (i == 0 || in.page == Page::follow);
        f->setVisible(shown);
        f->setPlaceholderText(placeholders[i]);
        f->setFont(TourStyle::font(in.page == Page::pause ? 16 : 14));
        if (f->text() != texts[i])
            f->setText(texts[i]);
    }
    m_finish->setVisible(in.page == Page::room);
    m_countdown->setVisible(in.page == Page::pause);
    m_countdown->set(m_scene.secondsLeft, in.autoHideWhenIdle);
    place();
    update();
}

void PlacementStage::settle()
{
    m_keyboardOpacity.jumpTo(m_keyboardOpacity.target());
    m_roomHeight.jumpTo(m_roomHeight.target());
    m_keyboardX.jumpTo(m_keyboardX.target());
    place();
}

QRectF PlacementStage::roomWindow(double W) const
{
    return QRectF(0.1 * W, 15, 0.8 * W, m_roomHeight.value());
}

QRectF PlacementStage::followCard(int i, double W) const
{
    const double w = (0.9 * W - 30) / 2;
    return QRectF(0.05 * W + i * (w + 30), 20, w, 100);
}

QRectF PlacementStage::pauseWindow(double W) const
{
    return QRectF(0.1 * W, 22, 0.8 * W, TourWindowBar::height + 22 + 22 + 22);
}

void PlacementStage::resizeEvent(QResizeEvent *)
{
    place();
}

void PlacementStage::place()
{
    const double W = width();
    const PageLook pl = look(m_in.page);
    double kx = 0.17 * W;
    double ky = 159;
    if (m_in.page == Page::room) {
        // The keyboard rides with the window's bottom edge: 147 below a shortened window.
        ky = 159 - (195 - m_roomHeight.value()) * (12.0 / 68.0);
        const QRectF win = roomWindow(W);
        m_finish->adjustSize();
        m_finish->move(int(win.right() - 9 - m_finish->width()),
            int(win.top() + (TourWindowBar::height - m_finish->height()) / 2));
        m_fields[0]->setGeometry(QRect(int(win.left() + 17), int(win.bottom() - 17 - 22),
            int(win.width() - 34), 22));
    } else if (m_in.page == Page::follow) {
        kx = (0.04 + (0.52 - 0.04) * m_keyboardX.value()) * W;
        ky = 132;
        for (int i = 0; i < 2; ++i) {
            const QRectF card = followCard(i, W);
            m_fields[i]->setGeometry(
                QRect(int(card.left() + 18), int(card.top() + 18 + 16 + 12), int(card.width() - 36), 22));
        }
    } else if (m_in.page == Page::pause) {
        kx = 0.05 * W;
        ky = 137;
        const QRectF win = pauseWindow(W);
        m_fields[0]->setGeometry(QRect(int(win.left() + 22), int(win.top() + TourWindowBar::height + 22),
            int(win.width() - 44), 24));
        m_countdown->move(int(0.78 * W), 127);
    }
    // The keyboard ends above the explanation line under it.
    m_keyboard->setFitHeight(labelTop - labelGap - ky);
    m_keyboard->setGeometry(QRect(int(kx), int(ky), int(pl.widthShare * W), 84));
    setOpacity(m_keyboard, m_keyboardOpacity.value());
    m_countdown->raise();
    m_top->setGeometry(rect());
    m_top->raise();
    m_top->update();
    update();
}

void PlacementStage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 13, 13);
    p.setClipPath(clip);
    p.fillRect(rect(), look(m_in.page).background.toQColor());
    const double W = width();
    switch (m_in.page) {
    case Page::room:
        paintRoom(p, W);
        break;
    case Page::follow:
        paintFollow(p, W);
        break;
    case Page::pause:
        paintPause(p, W);
        break;
    default:
        break;
    }
}

void PlacementStage::paintRoom(QPainter &p, double W)
{
    const QRectF win = roomWindow(W);
    beginWindow(p, win, QStringLiteral("Et notat til i morgen"));
    double y = win.top() + TourWindowBar::height + 17;
    const double x = win.left() + 17;
    const double w = win.width() - 34;
    TourStyle::text(p, QRectF(x, y, w, 20), QStringLiteral("En liten idé"),
        TourStyle::font(15, FontWeight::semibold), TourStyle::ink, Qt::AlignLeft | Qt::AlignTop);
    y += 20 + 7;
    TourStyle::text(p, QRectF(x, y, w, 36),
        QStringLiteral("Jeg vil skrive videre uten at tastaturet dekker teksten."),
        TourStyle::font(13), TourStyle::muted, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    if (m_in.autoDemo) {
        const QString typed = m_scene.frame.text;
        const bool empty = typed.isEmpty();
        const QString line = empty ? QStringLiteral("Begynn å skrive her …")
                                   : typed + (m_scene.frame.typing ? QStringLiteral("▏") : QString());
        TourStyle::text(p, QRectF(x, win.bottom() - 17 - 22, w, 22), line, TourStyle::font(14),
            empty ? TourStyle::muted : TourStyle::ink, Qt::AlignLeft | Qt::AlignVCenter);
    }
    p.restore();
    TourStyle::roundedRect(p, win, 10, Color(), TourStyle::line, 1);
}

void PlacementStage::paintFollow(QPainter &p, double W)
{
    const QString titles[] = {QStringLiteral("Melding til Solva"), QStringLiteral("Notat til meg selv")};
    for (int i = 0; i < 2; ++i) {
        const QRectF card = followCard(i, W);
        TourStyle::roundedRect(p, card, 10, TourStyle::white.opacity(0.88),
            i == m_scene.activeField ? TourStyle::blue.opacity(0.6) : TourStyle::line, 2);
        const QRectF inner = card.adjusted(18, 18, -18, -18);
        TourStyle::text(p, QRectF(inner.left(), inner.top(), inner.width(), 16),
            (i == 0 ? QStringLiteral("A") : QStringLiteral("B")) + QStringLiteral("   ") + titles[i],
            TourStyle::font(12, FontWeight::semibold), TourStyle::ink, Qt::AlignLeft | Qt::AlignVCenter);
        if (!m_in.autoDemo)
            continue;
        QString line;
        if (m_scene.frame.field == i)
            line = m_scene.frame.text.isEmpty() ? QStringLiteral("Klikk i feltet …")
                                                : m_scene.frame.text + QStringLiteral("▏");
        else if (i == 0)
            line = QStringLiteral("Hei Solva!");
        else
            line = QStringLiteral("Et nytt skrivefelt …");
        TourStyle::text(p, QRectF(inner.left(), inner.top() + 16 + 12, inner.width(), 22), line,
            TourStyle::font(14), m_scene.frame.field == i ? TourStyle::ink : TourStyle::muted,
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    }
}

void PlacementStage::paintPause(QPainter &p, double W)
{
    const QRectF win = pauseWindow(W);
    beginWindow(p, win, QStringLiteral("En liten skrivepause"));
    if (m_in.autoDemo) {
        const QString typed = m_scene.frame.text;
        TourStyle::text(p,
            QRectF(win.left() + 22, win.top() + TourWindowBar::height + 22, win.width() - 44, 24),
            typed.isEmpty() ? QStringLiteral("Skriv her, og ta en pause …") : typed,
            TourStyle::font(16), typed.isEmpty() ? TourStyle::muted : TourStyle::ink,
            Qt::AlignLeft | Qt::AlignVCenter);
    }
    p.restore();
}

void PlacementStage::paintTop(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    const double W = width();
    if (m_in.autoDemo) {
        if (m_in.page == Page::room && !m_reduceMotion) {
            const bool click = m_scene.frame.clickingDone;
            const QPointF at = click ? QPointF(0.82 * W, 35)
                                     : QPointF(0.46 * W, m_scene.roomMade ? 113 : 190);
            TourStyle::symbol(p, click ? QStringLiteral("cursorarrow.click") : QStringLiteral("cursorarrow"),
                QRectF(at, QSizeF(25, 25)), TourStyle::accent);
        } else if (m_in.page == Page::follow) {
            const QPointF at(m_scene.frame.field == 1 ? 0.72 * W : 0.22 * W, 85);
            TourStyle::symbol(p,
                m_scene.frame.typing ? QStringLiteral("text.cursor") : QStringLiteral("cursorarrow.click"),
                QRectF(at, QSizeF(27, 27)), TourStyle::accent);
        }
    }
    TourStyle::text(p, QRectF(12, labelTop, W - 24, 16), m_scene.label, TourStyle::font(11),
        TourStyle::muted, Qt::AlignCenter | Qt::TextSingleLine);
}

} // namespace fingora
