#include "ui/tour/TourPermissionsPage.h"

#include "model/app/AppState.h"
#include "model/keymodel/L10n.h"
#include "model/keymodel/MenuBarIcon.h"
#include "model/tour/TourDemoState.h"
#include "platform/ports/DesktopSession.h"
#include "ui/kit/SymbolIcons.h"
#include "ui/tour/SketchWindow.h"
#include "ui/tour/TourButton.h"
#include "ui/tour/TourPages.h"
#include "ui/tour/TourStyle.h"
#include "ui/tour/TourWindowBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace fingora {

namespace {


const QString hintFind
    = QStringLiteral("Åpne innstillingene med knappen under. Finn Fingora, og slå på bryteren.");
const QString hintApprove = QStringLiteral(
    "Hvis skrivebordet ber om det, godkjenn med passordet ditt i systemdialogen. Kom tilbake hit "
    "etterpå. Statusen oppdateres automatisk.");

struct SketchFrame {
    QString label;
    // The pane shows the steps for a program missing from the list instead of its row.
    bool missingPane;
    bool switchOn;
};

QList<SketchFrame> sketchSequence(bool missingApp)
{
    if (missingApp)
        return {{QStringLiteral("Trykk +"), true, false},
            {QStringLiteral("Velg Fingora"), true, false}, {QStringLiteral("Slå på"), false, true},
            {QStringLiteral("Godkjenn"), false, true}};
    return {{QStringLiteral("Finn Fingora"), false, false}, {QStringLiteral("Slå på"), false, true},
        {QStringLiteral("Godkjenn"), false, true}};
}

// A caption as tall as the longest of the texts it shows in turn, so that what stands below it
// holds still (for a click) while the sketch plays.
class SteadyCaption : public QLabel {
public:
    SteadyCaption(QStringList texts, QWidget *parent)
        : QLabel(parent)
        , m_texts(std::move(texts))
    {
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    int heightForWidth(int width) const override
    {
        const QMargins m = contentsMargins();
        const int frame = m.top() + m.bottom() + 2 * margin();
        const QRect room(0, 0, std::max(1, width - m.left() - m.right() - 2 * margin()), 1 << 20);
        int height = QLabel::heightForWidth(width);
        for (const QString &text : m_texts) {
            const int flags = Qt::TextWordWrap | int(alignment());
            height
                = std::max(height, fontMetrics().boundingRect(room, flags, text).height() + frame);
        }
        return height;
    }

private:
    QStringList m_texts;
};

} // namespace

// The two steps, each ticked once granted.
class TourPermissionsPage::Strip : public QWidget {
public:
    Strip(const AppState &state, QWidget *parent)
        : QWidget(parent)
        , m_state(state)
    {
        setFixedHeight(22);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QFont f = TourStyle::font(13, FontWeight::semibold);
        p.setFont(f);
        const QFontMetricsF fm(f);
        double x = 0;
        const double cy = height() / 2.0;
        auto label = [&](const QString &symbol, const QString &text) {
            TourStyle::symbol(p, symbol, QRectF(x, cy - 8, 16, 16), TourStyle::ink);
            x += 21;
            p.setPen(TourStyle::ink.toQColor());
            p.drawText(QPointF(x, cy + fm.ascent() / 2 - 1), text);
            x += fm.horizontalAdvance(text) + 16;
        };
        label(m_state.inputMonitoringGranted() ? QStringLiteral("checkmark.circle.fill")
                                               : QStringLiteral("keyboard"),
            QStringLiteral("1  Inndataovervåking"));
        TourStyle::symbol(p, QStringLiteral("arrow.right"), QRectF(x, cy - 7, 14, 14), TourStyle::muted);
        x += 14 + 16;
        label(m_state.accessibilityGranted() ? QStringLiteral("checkmark.circle.fill")
                                             : QStringLiteral("text.cursor"),
            QStringLiteral("2  Tilgjengelighet"));
    }

private:
    const AppState &m_state;
};

// The desktop's settings window, drawn: a sidebar with the two permissions and the pane of the
// current one, with Fingora's row and its switch, or the steps to add a missing program.
class TourPermissionsPage::Sketch : public QWidget {
public:
    Sketch(TourContext &context, QWidget *parent)
        : QWidget(parent)
        , m_context(context)
    {
        setFixedHeight(27 + 220);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppState &s = m_context.appState;
        const TourDemoState &d = m_context.demo;
        const bool inputStep = !s.inputMonitoringGranted();
        QPainter p(this);
        SketchWindow::Style style;
        style.radius = 12;
        style.fill = QColor(255, 255, 255, 153);
        style.outline = TourStyle::line.toQColor();
        style.barHeight = TourWindowBar::height;
        style.bodyHeight = 220;
        style.sidebarWidth = 200;
        SketchWindow::paint(p, rect(), style, [&](const SketchWindow::Layout &l) {
            TourWindowBar::paint(p, l.bar, QStringLiteral("Innstillinger · Personvern og sikkerhet"));
            paintBody(p, l, inputStep, d);
        });
    }

private:
    void paintBody(QPainter &p, const SketchWindow::Layout &l, bool inputStep, const TourDemoState &d) const
    {
        const QRectF &body = l.body;
        const QRectF &side = l.side;
        // Sidebar.
        double y = side.top() + 22;
        TourStyle::symbol(
            p, QStringLiteral("hand.raised.fill"), QRectF(side.left() + 22, y, 13, 13), TourStyle::ink);
        p.setPen(TourStyle::ink.toQColor());
        p.setFont(TourStyle::font(12, FontWeight::semibold));
        p.drawText(QPointF(side.left() + 22 + 18, y + 11), QStringLiteral("Personvern"));
        p.setFont(TourStyle::font(11));
        y += 13 + 18;
        p.setPen(inputStep ? TourStyle::accent.toQColor() : TourStyle::muted.toQColor());
        p.drawText(QPointF(side.left() + 22, y + 10), QStringLiteral("Inndataovervåking"));
        y += 13 + 18;
        p.setPen(!inputStep ? TourStyle::accent.toQColor() : TourStyle::muted.toQColor());
        p.drawText(QPointF(side.left() + 22, y + 10), QStringLiteral("Tilgjengelighet"));
        p.fillRect(QRectF(side.right(), body.top(), 1, body.height()), TourStyle::line.toQColor());

        // Pane.
        const QRectF pane = QRectF(side.right() + 1, body.top(), body.right() - side.right() - 1,
            body.height()).adjusted(22, 22, -22, -22);
        p.setPen(TourStyle::ink.toQColor());
        p.setFont(TourStyle::font(18, FontWeight::semibold));
        p.drawText(QPointF(pane.left(), pane.top() + 18),
            L10n::text(inputStep ? "perm.inputMonitoring" : "perm.accessibility"));
        double py = pane.top() + 22 + 16;
        const QList<SketchFrame> frames = sketchSequence(d.missingApp);
        const SketchFrame &frame = frames.at(std::clamp(d.permissionFrame, 0, int(frames.size()) - 1));
        if (frame.missingPane) {
            const bool first = d.permissionFrame == 0;
            p.setFont(TourStyle::font(13));
            p.drawText(QPointF(pane.left(), py + 13),
                first ? QStringLiteral("Mangler Fingora i listen?")
                      : QStringLiteral("Velg Fingora i Programmer."));
            py += 16 + 16;
            // The list's add button, or the folder of installed programs, drawn.
            const QRectF symbol(pane.left(), py + 41 - 19, 38, 38);
            p.setPen(Qt::NoPen);
            p.setBrush(TourStyle::accent.toQColor());
            if (first) {
                p.drawRoundedRect(symbol.adjusted(3, 3, -3, -3), 7, 7);
                p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(symbol.center().x(), symbol.top() + 11),
                    QPointF(symbol.center().x(), symbol.bottom() - 11));
                p.drawLine(QPointF(symbol.left() + 11, symbol.center().y()),
                    QPointF(symbol.right() - 11, symbol.center().y()));
            } else {
                p.drawRoundedRect(QRectF(symbol.left() + 2, symbol.top() + 7, 15, 8), 3, 3);
                p.drawRoundedRect(QRectF(symbol.left() + 2, symbol.top() + 10, 34, 24), 4, 4);
            }
            p.setPen(TourStyle::ink.toQColor());
            p.drawText(QRectF(symbol.right() + 8, py, pane.width() - 46, 82), Qt::AlignVCenter,
                first ? QStringLiteral("Trykk på + nederst i listen.")
                      : QStringLiteral("Marker Fingora og velg Åpne."));
            py += 82;
        } else {
            const QRectF row(pane.left(), py, pane.width(), 36 + 28);
            QPainterPath plate;
            plate.addRoundedRect(row, 9, 9);
            p.fillPath(plate, Qt::white);
            const QRectF icon(row.left() + 14, row.center().y() - 18, 36, 36);
            p.drawImage(icon, MenuBarIcon::image(MenuBarIcon::Variant::light, 72));
            p.setPen(TourStyle::ink.toQColor());
            p.setFont(TourStyle::font(14, FontWeight::semibold));
            p.drawText(QRectF(icon.right() + 8, row.top(), 200, row.height()), Qt::AlignVCenter,
                QStringLiteral("Fingora"));
            TourStyle::settingsSwitch(p, QRectF(row.right() - 14 - 40, row.center().y() - 12, 40, 24),
                frame.switchOn ? 1 : 0, TourStyle::gray.withAlpha(0.4), TourStyle::blue);
            py = row.bottom() + 16;
            TourStyle::symbol(p, QStringLiteral("plus"), QRectF(pane.left(), py, 13, 13), TourStyle::muted);
            p.setPen(TourStyle::muted.toQColor());
            p.setFont(TourStyle::font(13));
            p.drawText(QPointF(pane.left() + 17, py + 11), QStringLiteral("+"));
            py += 13;
        }
        p.setPen(TourStyle::muted.toQColor());
        p.setFont(TourStyle::font(10));
        p.drawText(QPointF(pane.left(), std::max(py + 16 + 10, pane.bottom())),
            QStringLiteral("Illustrasjon. Tilgangen godkjennes i innstillingene."));
    }

    TourContext &m_context;
};

TourPermissionsPage::TourPermissionsPage(
    TourContext &context, DesktopSession *session, QString applicationPath, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_session(session)
    , m_applicationPath(std::move(applicationPath))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    m_strip = new Strip(context.appState, this);
    column->addWidget(m_strip);

    // Both granted.
    m_success = new QWidget(this);
    m_success->setObjectName(QStringLiteral("permissionsDone"));
    auto *done = new QVBoxLayout(m_success);
    done->setContentsMargins(0, 60, 0, 60);
    done->setSpacing(20);
    auto *seal = new QLabel(m_success);
    seal->setPixmap(QPixmap::fromImage(SymbolIcons::image(
        QStringLiteral("checkmark.seal.fill"), 64, TourStyle::green)));
    seal->setAlignment(Qt::AlignCenter);
    done->addWidget(seal);
    QLabel *doneTitle = TourStyle::label(QStringLiteral("Begge tilgangene er på plass."), 22,
        FontWeight::semibold, TourStyle::ink, true, m_success);
    doneTitle->setAlignment(Qt::AlignCenter);
    done->addWidget(doneTitle);
    QLabel *doneText = TourStyle::caption(
        QStringLiteral("Fingora kan reagere på tastene og finne skrivefeltet. Nå finner vi riktig "
                       "hjelp for deg."),
        m_success);
    doneText->setAlignment(Qt::AlignCenter);
    done->addWidget(doneText);
    column->addWidget(m_success);

    // A permission missing.
    m_steps = new QWidget(this);
    m_steps->setObjectName(QStringLiteral("permissionsSteps"));
    auto *steps = new QVBoxLayout(m_steps);
    steps->setContentsMargins(0, 0, 0, 0);
    steps->setSpacing(18);
    m_lead = TourStyle::caption(QString(), m_steps);
    steps->addWidget(m_lead);
    m_sketch = new Sketch(context, m_steps);
    steps->addWidget(m_sketch);

    m_player = new QWidget(m_steps);
    auto *player = new QHBoxLayout(m_player);
    player->setContentsMargins(0, 0, 0, 0);
    player->setSpacing(9);
    for (int i = 0; i < 4; ++i) {
        auto *button = new TourButton(QString(), TourButton::Style::bordered, [this, i] {
            m_context.demo.permissionPlaying = false;
            m_context.demo.permissionFrame = i;
            sync();
        }, m_player);
        m_frameButtons << button;
        player->addWidget(button);
    }
    player->addStretch(1);
    m_play = new TourButton(QString(), TourButton::Style::plain, [this] {
        m_context.demo.permissionPlaying = !m_context.demo.permissionPlaying;
        sync();
    }, m_player);
    m_play->setTint(TourStyle::ink);
    m_play->setObjectName(QStringLiteral("permissionPlay"));
    player->addWidget(m_play);
    steps->addWidget(m_player);

    m_hint = TourStyle::caption(new SteadyCaption({hintFind, hintApprove}, m_steps));
    m_hint->setObjectName(QStringLiteral("permissionHint"));
    steps->addWidget(m_hint);

    auto *missingRow = new QHBoxLayout;
    m_missing = new TourButton(QString(), TourButton::Style::plain, [this] {
        TourDemoState &d = m_context.demo;
        d.missingApp = !d.missingApp;
        d.permissionFrame = 0;
        d.ticks = 0;
        sync();
    }, m_steps);
    m_missing->setObjectName(QStringLiteral("permissionMissingApp"));
    missingRow->addWidget(m_missing);
    missingRow->addStretch(1);
    m_revealButton = new TourButton(
        QStringLiteral("Vis Fingora i filbehandleren"), TourButton::Style::bordered,
        [this] {
            if (m_session)
                m_session->revealApplication();
        },
        m_steps);
    m_revealButton->setObjectName(QStringLiteral("permissionReveal"));
    missingRow->addWidget(m_revealButton);
    steps->addLayout(missingRow);

    m_helpToggle = new TourButton(QStringLiteral("Jeg får det ikke til"), TourButton::Style::plain,
        [this] { m_help->setVisible(!m_help->isVisible()); updateHelpToggle(); }, m_steps);
    m_helpToggle->setTint(TourStyle::ink);
    m_helpToggle->setFontSize(12);
    m_helpToggle->setSymbol(QStringLiteral("chevron.right"));
    m_helpToggle->setObjectName(QStringLiteral("permissionHelp"));
    steps->addWidget(m_helpToggle, 0, Qt::AlignLeft);
    m_help = TourStyle::caption(QStringLiteral("Hvis appen ikke vises automatisk: trykk +, finn "
                                               "Fingora og legg den til. Den kjørende appen ligger "
                                               "her: ")
            + m_applicationPath
            + QStringLiteral(". Hvis skrivebordet ber om en omstart, avslutt og åpne Fingora "
                             "igjen. Fremdriften er lagret."),
        m_steps);
    m_help->setContentsMargins(0, 8, 0, 0);
    m_help->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_help->hide();
    steps->addWidget(m_help);
    column->addWidget(m_steps);

    m_watch += context.changed.connect([this] { sync(); });
    m_watch += context.appState.objectWillChange.connect([this] {
        QTimer::singleShot(0, this, [this] { sync(); });
    });
    sync();
}

QStringList TourPermissionsPage::frameTitles() const
{
    QStringList titles;
    const QList<SketchFrame> frames = sketchSequence(m_context.demo.missingApp);
    for (int i = 0; i < frames.size(); ++i)
        titles << QString::number(i + 1) + QStringLiteral(". ") + frames.at(i).label;
    return titles;
}

QString TourPermissionsPage::hint() const
{
    const int last = m_context.demo.missingApp ? 3 : 2;
    return m_context.demo.permissionFrame == last ? hintApprove : hintFind;
}

void TourPermissionsPage::updateHelpToggle()
{
    m_helpToggle->setSymbol(
        m_help->isVisible() ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"));
}

void TourPermissionsPage::sync()
{
    const AppState &s = m_context.appState;
    const TourDemoState &d = m_context.demo;
    const bool done = s.inputMonitoringGranted() && s.accessibilityGranted();
    m_success->setVisible(done);
    m_steps->setVisible(!done);
    m_strip->update();
    if (done)
        return;
    m_lead->setText(!s.inputMonitoringGranted()
            ? QStringLiteral("Først lar du Fingora se tastetrykk, slik at riktig tast og finger "
                             "lyser opp.")
            : QStringLiteral("Tilgjengelighet lar guiden følge skrivefeltet og gi teksten plass "
                             "ved å justere vinduet."));
    const QStringList titles = frameTitles();
    for (int i = 0; i < m_frameButtons.size(); ++i) {
        TourButton *button = m_frameButtons.at(i);
        button->setVisible(i < titles.size());
        if (i < titles.size())
            button->setTitle(titles.at(i));
        button->setTint(i == d.permissionFrame ? TourStyle::accent : TourStyle::muted);
    }
    m_play->setTitle(d.permissionPlaying ? QStringLiteral("Pause") : QStringLiteral("Spill"));
    m_hint->setText(hint());
    m_missing->setTitle(d.missingApp ? QStringLiteral("Fingora finnes allerede i listen")
                                     : QStringLiteral("Mangler Fingora? Husk +"));
    m_revealButton->setVisible(d.missingApp);
    m_sketch->update();
}

} // namespace fingora
