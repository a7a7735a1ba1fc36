#include "ui/tour/TourWelcomePage.h"

#include "model/tour/OnboardingPreview.h"
#include "model/tour/TourDemoState.h"
#include "ui/kit/SymbolIcons.h"
#include "ui/tour/TourButton.h"
#include "ui/tour/TourChoice.h"
#include "ui/tour/TourKeyboard.h"
#include "ui/tour/TourPages.h"
#include "ui/tour/TourStyle.h"
#include "ui/tour/TourWindowBar.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace fingora {

namespace {


struct WelcomeStyle {
    QString card;
    QString symbol;
    QString windowTitle;
    QString message;
    QColor cardBackground;
    QColor windowBackground;
    QColor text;
    bool monospaced;
};

const WelcomeStyle &welcomeStyle(int index)
{
    static const WelcomeStyle styles[3] = {
        {QStringLiteral("E-post"), QStringLiteral("envelope.fill"), QStringLiteral("Ny melding"),
            QStringLiteral("Hei Solva! Her er planen for i morgen."),
            TourStyle::blue.withAlpha(0.1).toQColor(), Qt::white, TourStyle::ink.toQColor(), false},
        {QStringLiteral("Kode"), QStringLiteral("chevron.left.forwardslash.chevron.right"),
            QStringLiteral("welcome.cpp"),
            QStringLiteral("func skriv() {\n    fortsett()\n}"),
            QColor::fromRgbF(0.21f, 0.21f, 0.21f), QColor::fromRgbF(0.16f, 0.16f, 0.16f),
            QColor::fromRgbF(1, 1, 1, 0.85f), true},
        {QStringLiteral("Chat"), QStringLiteral("bubble.left.and.bubble.right.fill"),
            QStringLiteral("Meldinger"), QStringLiteral("Hei! Har du tid til en kaffe?"),
            TourStyle::pink.withAlpha(0.12).toQColor(), Qt::white, TourStyle::ink.toQColor(), false},
    };
    return styles[std::clamp(index, 0, 2)];
}

} // namespace

// The demo card: the mock window typing its message, over the demo keyboard.
class TourWelcomePage::Scene : public QWidget {
public:
    Scene(TourWelcomePage &page, TourContext &context, QWidget *parent)
        : QWidget(parent)
        , m_page(page)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(18, 18, 18, 18);
        column->setSpacing(16);
        m_window = new QWidget(this);
        m_window->setFixedHeight(27 + 100);
        auto *inset = new QHBoxLayout;
        inset->setContentsMargins(60, 0, 60, 0);
        inset->addWidget(m_window);
        column->addLayout(inset);
        column->addWidget(new TourKeyboard(
            context.preview.state(), context.layout, context.scheduler, 170, 0.8, 1, this));
        m_window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint) {
            paintWindow();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()), 14, 14);
        p.fillPath(card, welcomeStyle(m_page.style()).cardBackground);
    }

public:
    void refresh()
    {
        update();
        m_window->update();
    }

private:
    void paintWindow()
    {
        const WelcomeStyle &style = welcomeStyle(m_page.style());
        QPainter p(m_window);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(m_window->rect());
        QPainterPath shape;
        shape.addRoundedRect(r, 10, 10);
        p.setClipPath(shape);
        p.fillRect(r, style.windowBackground);
        const QRectF bar(r.left(), r.top(), r.width(), TourWindowBar::height);
        TourWindowBar::paint(p, bar, style.windowTitle);
        const QRectF block = QRectF(r.left(), bar.bottom(), r.width(), r.height() - 27)
                                 .adjusted(18, 18, -18, -18);
        QFont font = TourStyle::font(16);
        if (style.monospaced)
            font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
        p.setFont(font);
        p.setPen(style.text);
        p.drawText(block, Qt::AlignLeft | Qt::AlignVCenter, m_page.shownText() + QStringLiteral("▏"));
    }

    TourWelcomePage &m_page;
    QWidget *m_window;
};

TourWelcomePage::TourWelcomePage(TourContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    column->addWidget(TourStyle::caption(
        QStringLiteral("Et tastatur på skjermen viser veien mens du skriver i appene dine. Se "
                       "hvordan uttrykket kan endres."),
        this));

    auto *cards = new QHBoxLayout;
    cards->setSpacing(10);
    for (int i = 0; i < 3; ++i) {
        auto *card = new TourChoice(false, [this, i] { selectStyle(i); }, this);
        card->setObjectName(QStringLiteral("welcomeStyle%1").arg(i));
        card->setAccessibleName(welcomeStyle(i).card);
        card->setFixedHeight(57);
        auto *label = new QWidget(card);
        auto *row = new QHBoxLayout(label);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        auto *icon = new QLabel(label);
        icon->setPixmap(QPixmap::fromImage(SymbolIcons::image(welcomeStyle(i).symbol, 16, TourStyle::ink)));
        row->addWidget(icon);
        row->addWidget(TourStyle::label(welcomeStyle(i).card, 14, FontWeight::semibold, TourStyle::ink, false, label));
        row->addStretch(1);
        card->addContent(label);
        m_cards << card;
        cards->addWidget(card, 1);
    }
    column->addLayout(cards);

    auto *controls = new QHBoxLayout;
    m_note = TourStyle::caption(QString(), this);
    controls->addWidget(m_note, 1);
    m_play = new TourButton(QString(), TourButton::Style::plain, [this] { togglePlaying(); }, this);
    m_play->setObjectName(QStringLiteral("welcomePlay"));
    controls->addWidget(m_play);
    column->addLayout(controls);

    m_scene = new Scene(*this, context, this);
    column->addWidget(m_scene);

    m_watch += context.changed.connect([this] { sync(); });
    sync();
}

int TourWelcomePage::style() const
{
    return m_context.demo.welcomeDemo.style();
}

QString TourWelcomePage::shownText() const
{
    // With less motion the page stands still on the whole message.
    if (m_context.reduceMotion)
        return welcomeStyle(style()).message;
    return m_context.demo.welcomeDemo.text();
}

void TourWelcomePage::selectStyle(int index)
{
    OnboardingWelcomeDemo &demo = m_context.demo.welcomeDemo;
    demo.elapsedMs = index * OnboardingWelcomeDemo::periodMs;
    demo.isPaused = false;
    demo.pressedKey.reset();
    m_context.preview.press(std::nullopt, std::nullopt);
    m_context.configurePreview();
    sync();
}

void TourWelcomePage::togglePlaying()
{
    OnboardingWelcomeDemo &demo = m_context.demo.welcomeDemo;
    demo.isPaused = !demo.isPaused;
    demo.pressedKey.reset();
    m_context.preview.press(std::nullopt, std::nullopt);
    sync();
}

void TourWelcomePage::sync()
{
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards.at(i)->setSelected(i == style());
    const bool still = m_context.reduceMotion;
    m_note->setText(still ? QStringLiteral("Velg en stil for å se forskjellen.")
                          : QStringLiteral("Demoen skriver selv og bytter stil automatisk."));
    m_play->setVisible(!still);
    m_play->setTitle(m_context.demo.welcomeDemo.isPaused ? QStringLiteral("Spill eksemplet")
                                                  : QStringLiteral("Pause eksemplet"));
    m_scene->refresh();
}

} // namespace fingora
