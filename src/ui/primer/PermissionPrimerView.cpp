#include "ui/primer/PermissionPrimerView.h"

#include "model/app/AppState.h"
#include "model/keymodel/L10n.h"
#include "model/renderer/Color.h"
#include "ui/kit/FontRoles.h"
#include "ui/kit/FrameClock.h"
#include "ui/kit/SymbolIcons.h"
#include "ui/tour/SketchWindow.h"
#include "ui/tour/TourButton.h"
#include "ui/tour/TourStyle.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace fingora {

namespace {

// The primer's own palette.
namespace Sweet {
const QColor bg = QColor::fromRgbF(0.965f, 0.945f, 0.91f);
const QColor ink = QColor::fromRgbF(0.086f, 0.078f, 0.059f);
const QColor ink2 = QColor::fromRgbF(0.337f, 0.322f, 0.29f);
const QColor ink3 = QColor::fromRgbF(0.478f, 0.459f, 0.408f);
const QColor accent = QColor::fromRgbF(0.898f, 0.259f, 0.122f);
const QColor butter = QColor::fromRgbF(0.98f, 0.89f, 0.69f);
const QColor peach = QColor::fromRgbF(0.984f, 0.878f, 0.824f);
const QColor card = Qt::white;
const QColor success = QColor::fromRgbF(0.118f, 0.62f, 0.459f);
} // namespace Sweet

QColor sweetAlpha(QColor c, double a)
{
    c.setAlphaF(float(a));
    return c;
}

QFont primerFont(double size, FontWeight weight = FontWeight::regular)
{
    return FontRoles::font(FontRoles::Role::system, size, weight);
}

QLabel *primerLabel(const QString &text, double size, FontWeight weight, const QColor &ink, bool wraps,
    QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(primerFont(size, weight));
    l->setWordWrap(wraps);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, ink);
    l->setPalette(palette);
    return l;
}

QString primerPermissionKey(AppPermission permission)
{
    return permission == AppPermission::inputMonitoring ? QStringLiteral("perm.inputMonitoring")
                                                        : QStringLiteral("perm.accessibility");
}

// Text drawn on one line, shrunk down to `minimum` of its size before it is cut.
void drawFittedText(QPainter &p, const QRectF &box, const QString &text, QFont f, double minimum,
    Qt::Alignment align)
{
    const double size = f.pixelSize();
    for (double scale = 1.0; scale >= minimum - 1e-6; scale -= 0.05) {
        f.setPixelSize(std::max(1, int(std::round(size * scale))));
        if (QFontMetricsF(f).horizontalAdvance(text) <= box.width())
            break;
    }
    p.setFont(f);
    p.drawText(box, align | Qt::TextSingleLine,
        QFontMetricsF(f).elidedText(text, Qt::ElideRight, box.width()));
}

// The primary button: white text on a filled capsule, a little darker under the pointer.
class CapsuleButton : public QAbstractButton {
public:
    explicit CapsuleButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    void setFill(const QColor &fill)
    {
        m_fill = fill;
        update();
    }
    void setTitle(const QString &title)
    {
        setText(title);
        setAccessibleName(title);
        updateGeometry();
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(primerFont(13, FontWeight::semibold));
        return QSize(int(std::ceil(fm.horizontalAdvance(text()) + 36)), int(std::ceil(fm.height() + 18)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath capsule;
        const QRectF r(rect());
        capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
        p.fillPath(capsule, underMouse() ? m_fill.darker(108) : m_fill);
        p.setFont(primerFont(13, FontWeight::semibold));
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, text());
    }
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }

private:
    QColor m_fill = Sweet::accent;
};

} // namespace

// The step pill and the bar beside it.
class PermissionPrimerView::Progress : public QWidget {
public:
    explicit Progress(PermissionPrimerView &view)
        : QWidget(&view)
        , m_view(view)
    {
        setFixedHeight(18);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto pending = m_view.pending();
        const QString text = pending
            ? L10n::shared().format(QStringLiteral("permPrimer.step"),
                  {pending == AppPermission::inputMonitoring ? 1 : 2, 2})
            : L10n::text("permPrimer.allSet");
        const QFont f = primerFont(11, FontWeight::semibold);
        const double w = QFontMetricsF(f).horizontalAdvance(text) + 20;
        const QRectF pill(0, 0, w, height());
        QPainterPath capsule;
        capsule.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        p.fillPath(capsule, pending ? Sweet::peach : sweetAlpha(Sweet::success, 0.14));
        p.setFont(f);
        p.setPen(pending ? Sweet::accent : Sweet::success);
        p.drawText(pill, Qt::AlignCenter, text);
        const QRectF track(pill.right() + 10, height() / 2.0 - 1.5, width() - pill.right() - 10, 3);
        QPainterPath bar;
        bar.addRoundedRect(track, 1.5, 1.5);
        p.fillPath(bar, sweetAlpha(Sweet::ink, 0.1));
        const double fraction = pending == AppPermission::inputMonitoring ? 0.5 : 1.0;
        QPainterPath filled;
        filled.addRoundedRect(QRectF(track.left(), track.top(), track.width() * fraction, 3), 1.5, 1.5);
        p.fillPath(filled, pending ? Sweet::accent : Sweet::success);
    }

private:
    PermissionPrimerView &m_view;
};

class PermissionPrimerView::HeroTile : public QWidget {
public:
    explicit HeroTile(PermissionPrimerView &view)
        : QWidget(&view)
        , m_view(view)
    {
        setFixedSize(42, 42);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto pending = m_view.pending();
        QPainterPath tile;
        tile.addRoundedRect(QRectF(rect()), 12, 12);
        p.fillPath(tile, pending ? Sweet::peach : sweetAlpha(Sweet::success, 0.14));
        const QString symbol = !pending ? QStringLiteral("checkmark.seal.fill")
            : *pending == AppPermission::inputMonitoring ? QStringLiteral("keyboard")
                                                         : QStringLiteral("text.cursor");
        SymbolIcons::paint(p, symbol, QRectF(10.5, 10.5, 21, 21),
            Color::fromQColor(pending ? Sweet::accent : Sweet::success));
    }

private:
    PermissionPrimerView &m_view;
};

// A white card with a thin rim around its layout.
class PermissionPrimerView::Card : public QWidget {
public:
    explicit Card(QWidget *parent)
        : QWidget(parent)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(14, 12, 14, 12);
        column->setSpacing(9);
    }
    QVBoxLayout *column() { return static_cast<QVBoxLayout *>(layout()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        p.fillPath(card, Sweet::card);
        p.setPen(QPen(sweetAlpha(Sweet::ink, 0.12), 1));
        p.drawPath(card);
    }
};

// The desktop's settings window in miniature, with Fingora's row highlighted.
class PermissionPrimerView::Sketch : public QWidget {
public:
    explicit Sketch(PermissionPrimerView &view)
        : QWidget(&view)
        , m_view(view)
    {
        setFixedSize(268, 24 + 172);
    }

    // The highlighted row's switch, out to whole pixels; empty before the first paint.
    QRect knobArea() const { return m_knobArea; }
    // How far its knob slides from off to on; 0 before the first paint.
    double knobTravel() const { return m_knob.width() - m_knob.height(); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const auto pending = m_view.pending();
        const double dpr = devicePixelRatioF();
        // A frame of the flipping switch draws the switch alone over the rest of the picture
        // as it was last drawn; anything else draws that picture anew.
        if (m_still.isNull() || m_still.devicePixelRatio() != dpr
            || !m_knobArea.contains(event->rect())) {
            m_still = QImage((QSizeF(size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
            m_still.setDevicePixelRatio(dpr);
            m_still.fill(Qt::transparent);
            QPainter still(&m_still);
            SketchWindow::Style style;
            style.radius = 10;
            style.fill = Sweet::card;
            style.outline = sweetAlpha(Sweet::ink, 0.14);
            style.barHeight = 24;
            style.bodyHeight = 172;
            style.sidebarWidth = 96;
            SketchWindow::paint(still, rect(), style,
                [&](const SketchWindow::Layout &l) { paintInside(still, l, pending); });
        }
        QPainter p(this);
        p.drawImage(QPointF(0, 0), m_still);
        p.setRenderHint(QPainter::Antialiasing);
        miniSwitch(p, m_knob, pending ? m_view.knob() : 1.0);
    }

private:
    static void miniSwitch(QPainter &p, const QRectF &capsule, double on)
    {
        TourStyle::settingsSwitch(
            p, capsule, on, Color(0.847, 0.835, 0.808), Color::fromQColor(Sweet::success));
    }

    // Everything but the highlighted row's switch, whose place it notes.
    void paintInside(
        QPainter &p, const SketchWindow::Layout &l, std::optional<AppPermission> pending)
    {
        const QRectF &bar = l.bar;
        p.fillRect(bar, QColor::fromRgbF(0.937f, 0.925f, 0.898f));
        p.setPen(Qt::NoPen);
        p.setBrush(sweetAlpha(Sweet::ink, 0.16));
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QRectF(bar.left() + 9 + i * 10, bar.center().y() - 3, 6, 6));
        p.setPen(Sweet::ink3);
        p.setFont(primerFont(10));
        p.drawText(QRectF(bar.left() + 9 + 30 + 4, bar.top(), 200, bar.height()), Qt::AlignVCenter,
            L10n::text("permPrimer.systemSettings"));

        const QRectF &side = l.side;
        p.fillRect(side, QColor::fromRgbF(0.957f, 0.949f, 0.929f));
        auto placeholder = [&](double x, double y, double w) {
            QPainterPath bar6;
            bar6.addRoundedRect(QRectF(x, y, w, 6), 3, 3);
            p.fillPath(bar6, sweetAlpha(Sweet::ink, 0.1));
        };
        double y = side.top() + 7;
        placeholder(side.left() + 7 + 6, y + 5, 46);
        y += 16 + 4;
        placeholder(side.left() + 7 + 6, y + 5, 54);
        y += 16 + 4;
        const QRectF selected(side.left() + 7, y, side.width() - 14, 20);
        QPainterPath entry;
        entry.addRoundedRect(selected, 5, 5);
        p.fillPath(entry, Sweet::accent);
        SymbolIcons::paint(p, QStringLiteral("hand.raised.fill"),
            QRectF(selected.left() + 6, selected.center().y() - 4, 8, 8), Color::fromQColor(Qt::white));
        p.setPen(Qt::white);
        drawFittedText(p, selected.adjusted(18, 0, -6, 0), L10n::text("permPrimer.sidebar.privacy"),
            primerFont(9.5, FontWeight::semibold), 0.7, Qt::AlignVCenter | Qt::AlignLeft);
        y += 20 + 4;
        placeholder(side.left() + 7 + 6, y + 5, 40);

        const QRectF pane = l.pane.adjusted(10, 9, -10, -9);
        const QString paneName
            = L10n::shared().string(primerPermissionKey(pending.value_or(AppPermission::accessibility)));
        SymbolIcons::paint(p, QStringLiteral("chevron.left"), QRectF(pane.left(), pane.top() + 2, 9, 9),
            Color::fromQColor(Sweet::ink3));
        p.setPen(Sweet::ink);
        drawFittedText(p, QRectF(pane.left() + 13, pane.top(), pane.width() - 13, 14), paneName,
            primerFont(11.5, FontWeight::semibold), 0.7, Qt::AlignVCenter | Qt::AlignLeft);
        double ry = pane.top() + 14 + 2 + 6;
        const auto switchIn = [](const QRectF &row) {
            return QRectF(row.right() - 7 - 28, row.center().y() - 8, 28, 16);
        };
        auto rowSwitch = [&](const QRectF &row, double on) { miniSwitch(p, switchIn(row), on); };
        const double rowHeight = 28;
        auto placeholderRow = [&](double top) {
            const QRectF row(pane.left(), top, pane.width(), rowHeight);
            placeholder(row.left() + 7, row.center().y() - 3, 52);
            rowSwitch(row, 0);
        };
        placeholderRow(ry);
        ry += rowHeight + 6;
        const QRectF highlighted(pane.left(), ry, pane.width(), rowHeight);
        QPainterPath plate;
        plate.addRoundedRect(highlighted, 6, 6);
        p.fillPath(plate, Sweet::butter);
        p.setPen(QPen(pending ? Sweet::accent : Sweet::success, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(plate);
        p.setPen(Sweet::ink);
        p.setFont(primerFont(10.5, FontWeight::semibold));
        p.drawText(highlighted.adjusted(7, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
            QStringLiteral("Fingora"));
        m_knob = switchIn(highlighted);
        // Its antialiased rim reaches into the pixels around it.
        m_knobArea = m_knob.toAlignedRect().adjusted(-1, -1, 1, 1);
        ry += rowHeight + 6;
        placeholderRow(ry);
    }

    PermissionPrimerView &m_view;
    QImage m_still;
    QRectF m_knob;
    QRect m_knobArea;
};

// The card as it looked before a step change, laid over the new one while it fades out.
class PermissionPrimerView::FadeCover : public QWidget {
public:
    explicit FadeCover(PermissionPrimerView &view)
        : QWidget(&view)
        , m_view(view)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
    void cover(QPixmap before)
    {
        m_before = std::move(before);
        setGeometry(m_view.rect());
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setOpacity(m_view.fadingOut());
        p.drawPixmap(0, 0, m_before);
    }

private:
    PermissionPrimerView &m_view;
    QPixmap m_before;
};

PermissionPrimerView::PermissionPrimerView(Services services, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
{
    setFixedSize(700, 430);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(26, 30, 26, 20);
    root->setSpacing(0);

    m_progress = new Progress(*this);
    root->addWidget(m_progress);
    root->addSpacing(14);

    auto *hero = new QHBoxLayout;
    hero->setSpacing(12);
    m_tile = new HeroTile(*this);
    hero->addWidget(m_tile, 0, Qt::AlignTop);
    auto *heroTexts = new QVBoxLayout;
    heroTexts->setSpacing(3);
    m_heroTitle = primerLabel(QString(), 19, FontWeight::semibold, Sweet::ink, true, this);
    m_heroTitle->setObjectName(QStringLiteral("primerTitle"));
    m_heroText = primerLabel(QString(), 13, FontWeight::regular, Sweet::ink2, true, this);
    heroTexts->addWidget(m_heroTitle);
    heroTexts->addWidget(m_heroText);
    hero->addLayout(heroTexts, 1);
    root->addLayout(hero);
    root->addSpacing(16);

    auto *columns = new QHBoxLayout;
    columns->setSpacing(16);
    auto *left = new QVBoxLayout;
    left->setSpacing(10);
    m_howCard = new Card(this);
    m_howCard->column()->addWidget(
        primerLabel(L10n::text("permPrimer.how"), 11, FontWeight::semibold, Sweet::ink3, false, m_howCard));
    for (int i = 1; i <= 3; ++i) {
        auto *row = new QHBoxLayout;
        row->setSpacing(9);
        auto *number = primerLabel(QString::number(i), 11, FontWeight::bold, Sweet::accent, false, m_howCard);
        number->setAlignment(Qt::AlignCenter);
        number->setFixedSize(20, 20);
        number->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(Sweet::peach.name()));
        row->addWidget(number, 0, Qt::AlignTop);
        QLabel *text = primerLabel(QString(), 12.5, FontWeight::regular, Sweet::ink, true, m_howCard);
        if (i == 1)
            m_howFirst = text;
        else if (i == 2)
            m_howSecond = text;
        else
            text->setText(L10n::text("permPrimer.how.3"));
        row->addWidget(text, 1);
        m_howCard->column()->addLayout(row);
    }
    left->addWidget(m_howCard);
    m_summaryCard = new Card(this);
    for (AppPermission permission : AppPermissions::allCases) {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        auto *check = new QLabel(m_summaryCard);
        check->setPixmap(QPixmap::fromImage(SymbolIcons::image(
            QStringLiteral("checkmark.circle.fill"), 17, Color::fromQColor(Sweet::success))));
        row->addWidget(check);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->addWidget(primerLabel(L10n::shared().string(primerPermissionKey(permission)), 13,
            FontWeight::medium, Sweet::ink, false, m_summaryCard));
        texts->addWidget(primerLabel(L10n::shared().string(AppPermissions::descriptionKey(permission)),
            11, FontWeight::regular, Sweet::ink3, true, m_summaryCard));
        row->addLayout(texts, 1);
        m_summaryCard->column()->addLayout(row);
    }
    left->addWidget(m_summaryCard);
    // The privacy note.
    auto *note = new QWidget(this);
    note->setObjectName(QStringLiteral("primerPrivacy"));
    note->setStyleSheet(QStringLiteral("#primerPrivacy { background: %1; border-radius: 11px; }")
                            .arg(Sweet::peach.name()));
    note->setAttribute(Qt::WA_StyledBackground);
    auto *noteRow = new QHBoxLayout(note);
    noteRow->setContentsMargins(12, 9, 12, 9);
    noteRow->setSpacing(8);
    auto *lock = new QLabel(note);
    lock->setPixmap(QPixmap::fromImage(
        SymbolIcons::image(QStringLiteral("lock.fill"), 12, Color::fromQColor(Sweet::accent))));
    noteRow->addWidget(lock, 0, Qt::AlignTop);
    noteRow->addWidget(
        primerLabel(L10n::text("permPrimer.privacy"), 11.5, FontWeight::regular, Sweet::ink2, true, note), 1);
    left->addWidget(note);
    left->addStretch(1);
    columns->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(6);
    m_sketch = new Sketch(*this);
    right->addWidget(m_sketch, 0, Qt::AlignHCenter);
    m_sketchCaption = primerLabel(QString(), 10.5, FontWeight::regular, Sweet::ink3, false, this);
    m_sketchCaption->setFixedWidth(268);
    m_sketchCaption->setAlignment(Qt::AlignCenter);
    right->addWidget(m_sketchCaption);
    right->addStretch(1);
    auto *rightBox = new QWidget(this);
    rightBox->setFixedWidth(268);
    rightBox->setLayout(right);
    columns->addWidget(rightBox, 0, Qt::AlignTop);
    root->addLayout(columns);
    root->addStretch(1);
    root->addSpacing(12);

    // Footer: a dashed rule, then the status line and the buttons.
    auto *rule = new QWidget(this);
    rule->setFixedHeight(1);
    rule->setObjectName(QStringLiteral("primerRule"));
    root->addWidget(rule);
    root->addSpacing(10);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_statusDone = new QWidget(this);
    auto *doneRow = new QHBoxLayout(m_statusDone);
    doneRow->setContentsMargins(0, 0, 0, 0);
    doneRow->setSpacing(5);
    auto *doneCheck = new QLabel(m_statusDone);
    doneCheck->setPixmap(QPixmap::fromImage(SymbolIcons::image(
        QStringLiteral("checkmark.circle.fill"), 12, Color::fromQColor(Sweet::success))));
    doneRow->addWidget(doneCheck);
    doneRow->addWidget(primerLabel(L10n::text("permPrimer.doneStatus"), 12, FontWeight::medium,
        Sweet::success, false, m_statusDone));
    buttons->addWidget(m_statusDone);
    m_statusWaiting = new QWidget(this);
    auto *waiting = new QVBoxLayout(m_statusWaiting);
    waiting->setContentsMargins(0, 0, 0, 0);
    waiting->setSpacing(2);
    auto *waitingRow = new QHBoxLayout;
    waitingRow->setSpacing(5);
    auto *clock = new QLabel(m_statusWaiting);
    clock->setPixmap(QPixmap::fromImage(
        SymbolIcons::image(QStringLiteral("clock"), 12, Color::fromQColor(Sweet::ink3))));
    waitingRow->addWidget(clock);
    waitingRow->addWidget(primerLabel(L10n::text("permPrimer.waiting"), 12, FontWeight::regular,
        Sweet::ink3, false, m_statusWaiting));
    waitingRow->addStretch(1);
    waiting->addLayout(waitingRow);
    auto *noDialog = new TourButton(L10n::text("permPrimer.noDialog"), TourButton::Style::plain,
        [this] {
            if (const auto p = pending(); p && m_services.requests)
                AppPermissions::openSystemSettings(*p, *m_services.requests);
        },
        m_statusWaiting);
    noDialog->setTint(Color::fromQColor(Sweet::accent));
    noDialog->setFontSize(11.5, true);
    noDialog->setObjectName(QStringLiteral("primerNoDialog"));
    waiting->addWidget(noDialog, 0, Qt::AlignLeft);
    buttons->addWidget(m_statusWaiting);
    buttons->addStretch(1);
    buttons->addSpacing(8);
    auto *skip = new TourButton(L10n::text("onboarding.skip"), TourButton::Style::plain,
        [this] {
            if (m_services.onClose)
                m_services.onClose();
        },
        this);
    skip->setTint(Color::fromQColor(Sweet::ink3));
    skip->setObjectName(QStringLiteral("primerSkip"));
    m_skip = skip;
    buttons->addWidget(skip);
    auto *primary = new CapsuleButton(this);
    primary->setObjectName(QStringLiteral("primerPrimary"));
    connect(primary, &QAbstractButton::clicked, this, [this] { primaryAction(); });
    m_primary = primary;
    buttons->addWidget(primary);
    root->addLayout(buttons);

    m_cover = new FadeCover(*this);
    m_fade.setOnChange([this] {
        m_cover->update();
        if (m_fade.value() <= 0)
            m_cover->hide();
    });

    m_watch += m_services.state.inputMonitoringGranted.changes().sink([this](const bool &) {
        std::weak_ptr<int> alive = m_alive;
        QTimer::singleShot(0, this, [this, alive] {
            if (alive.lock())
                sync();
        });
    });
    m_watch += m_services.state.accessibilityGranted.changes().sink([this](const bool &) {
        std::weak_ptr<int> alive = m_alive;
        QTimer::singleShot(0, this, [this, alive] {
            if (alive.lock())
                sync();
        });
    });
    // What keeps keys from being read may change while they still cannot be.
    m_watch += m_services.state.keyInputGap.changes().sink([this](const KeyInputGap &) {
        std::weak_ptr<int> alive = m_alive;
        QTimer::singleShot(0, this, [this, alive] {
            if (alive.lock())
                sync();
        });
    });
    sync();
}

PermissionPrimerView::~PermissionPrimerView()
{
    stopKnob();
}

void PermissionPrimerView::startKnob()
{
    if (m_knobTick)
        return;
    FrameClock &clock = FrameClock::shared();
    m_knobStart = clock.now();
    // Off and on again every 1.5 s, easing at both ends, after a half-second pause.
    const auto knobAt = [start = m_knobStart](double time) {
        const double t = time - start - 0.5;
        if (t < 0)
            return 0.0;
        const double phase = std::fmod(t / 0.75, 2.0);
        return Motion::easeInOut(1).progress(phase < 1 ? phase : 2 - phase);
    };
    m_knobTick = clock.add([this, knobAt](double now) {
        const double knob = knobAt(now);
        setKnob(knob);
        // The next frame is the first in which the knob shows moved, by half a pixel of its
        // track: slow near its ends, the switch needs far fewer frames than the clock offers.
        const double travel = m_sketch->knobTravel() * devicePixelRatioF();
        if (travel > 0) {
            double next = now + FrameClock::frameSeconds;
            while (std::abs(knobAt(next) - knob) * travel < 0.5 && next < now + 0.75)
                next += FrameClock::frameSeconds;
            FrameClock::shared().deferUntil(m_knobTick, next);
        }
        return true;
    });
    // Nothing moves during the pause.
    clock.deferUntil(m_knobTick, m_knobStart + 0.5);
}

void PermissionPrimerView::stopKnob()
{
    if (m_knobTick)
        FrameClock::shared().cancel(m_knobTick);
    m_knobTick = 0;
}

std::optional<AppPermission> PermissionPrimerView::pending() const
{
    if (!m_services.state.inputMonitoringGranted())
        return AppPermission::inputMonitoring;
    if (!m_services.state.accessibilityGranted())
        return AppPermission::accessibility;
    return std::nullopt;
}

void PermissionPrimerView::primaryAction()
{
    const auto p = pending();
    if (!p) {
        if (m_services.onClose)
            m_services.onClose();
        return;
    }
    m_requested.insert(*p);
    if (m_services.requests)
        AppPermissions::requestFromSystem(*p, *m_services.requests, m_services.scheduler);
    sync();
}

void PermissionPrimerView::setKnob(double knob)
{
    if (knob == m_knob)
        return;
    m_knob = knob;
    // Only the switch moves: the rest of the miniature stays as it was painted.
    const QRect area = m_sketch->knobArea();
    FrameClock::shared().repaint(m_sketch, area.isEmpty() ? m_sketch->rect() : area);
}

void PermissionPrimerView::sync()
{
    const auto p = pending();
    if (m_shownStep && *m_shownStep != p && isVisible()) {
        // The step changes: the card as it was (mid-fade too) fades out over the new one.
        m_cover->cover(grab());
        m_fade.jumpTo(1);
        m_fade.animateTo(0, Motion::easeInOut(0.35));
    }
    m_shownStep = p;
    m_progress->update();
    m_tile->update();
    m_sketch->update();
    if (p) {
        const QString name = L10n::shared().string(primerPermissionKey(*p));
        m_heroTitle->setText(L10n::shared().format(QStringLiteral("permPrimer.title"), {name}));
        m_heroText->setText(L10n::shared().string(
            AppPermissions::descriptionKey(*p, m_services.state.keyInputGap())));
    } else {
        m_heroTitle->setText(L10n::text("permPrimer.doneTitle"));
        m_heroText->setText(L10n::text("permPrimer.doneBody"));
    }
    // Where key input is missing for want of something other than a permission (a group
    // membership, a login manager, a login session), the steps are that remedy's.
    const QStringList remedy = p == AppPermission::inputMonitoring
        ? AppPermissions::howToKeys(m_services.state.keyInputGap())
        : QStringList();
    if (remedy.size() == 2) {
        m_howFirst->setText(L10n::shared().string(remedy[0]));
        m_howSecond->setText(L10n::shared().string(remedy[1]));
    } else {
        m_howFirst->setText(
            L10n::shared().format(QStringLiteral("permPrimer.how.1"), {L10n::text("perm.grant")}));
        m_howSecond->setText(L10n::text("permPrimer.how.2"));
    }
    m_howCard->setVisible(p.has_value());
    m_summaryCard->setVisible(!p);
    m_sketchCaption->setText(L10n::text("permPrimer.pathPrefix") + QStringLiteral(" → ")
        + L10n::shared().string(primerPermissionKey(p.value_or(AppPermission::accessibility))));
    m_statusDone->setVisible(!p);
    m_statusWaiting->setVisible(p && m_requested.contains(*p));
    m_skip->setVisible(p.has_value());
    auto *primary = static_cast<CapsuleButton *>(m_primary);
    primary->setTitle(p ? L10n::text("perm.grant") : L10n::text("permPrimer.done"));
    primary->setFill(p ? Sweet::accent : Sweet::success);
    if (p && isVisible())
        startKnob();
    else if (!p)
        stopKnob();
    update();
}

void PermissionPrimerView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    sync();
}

void PermissionPrimerView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    stopKnob();
    m_fade.jumpTo(0);
}

void PermissionPrimerView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 14, 14);
    p.fillPath(card, Sweet::bg);
    // The footer's dashed rule.
    if (QWidget *rule = findChild<QWidget *>(QStringLiteral("primerRule"))) {
        QPen pen(sweetAlpha(Sweet::ink, 0.16), 1);
        pen.setDashPattern({3, 4});
        p.setPen(pen);
        const double y = rule->geometry().center().y() + 0.5;
        p.drawLine(QPointF(rule->geometry().left(), y), QPointF(rule->geometry().right(), y));
    }
}

} // namespace fingora
