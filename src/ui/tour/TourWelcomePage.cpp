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
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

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
        m_column = new QVBoxLayout(this);
        m_window = new QWidget(this);
        auto *inset = new QHBoxLayout;
        inset->setContentsMargins(60, 0, 60, 0);
        inset->addWidget(m_window);
        m_column->addLayout(inset);
        m_keyboard = new TourKeyboard(context.preview.state(), context.layout, context.scheduler,
            fullKeyboardHeight, 0.8, 1, this);
        m_keyboard->setObjectName(QStringLiteral("tourDemoKeyboard"));
        m_column->addWidget(m_keyboard);
        m_window->installEventFilter(this);
        setTight(false);
    }

    TourKeyboard *keyboard() const { return m_keyboard; }
    int bottomPadding() const { return m_column->contentsMargins().bottom(); }
    // Tight: less padding round the scene and its text, and a text block only as tall as the
    // longest message (three lines of code).
    void setTight(bool tight)
    {
        const int padding = tight ? 10 : 18;
        m_column->setContentsMargins(padding, padding, padding, padding);
        m_column->setSpacing(tight ? 8 : 16);
        m_textPadding = tight ? 8 : 18;
        const int lines = int(std::ceil(3 * QFontMetricsF(messageFont(true)).lineSpacing()));
        m_window->setFixedHeight(
            int(TourWindowBar::height) + (tight ? lines + 2 * m_textPadding : 100));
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
        const QRectF block
            = QRectF(r.left(), bar.bottom(), r.width(), r.height() - 27)
                  .adjusted(m_textPadding, m_textPadding, -m_textPadding, -m_textPadding);
        p.setFont(messageFont(style.monospaced));
        p.setPen(style.text);
        p.drawText(block, Qt::AlignLeft | Qt::AlignVCenter, m_page.shownText() + QStringLiteral("▏"));
    }

    static QFont messageFont(bool monospaced)
    {
        QFont font = TourStyle::font(16);
        if (monospaced)
            font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
        return font;
    }

    TourWelcomePage &m_page;
    QVBoxLayout *m_column;
    QWidget *m_window;
    TourKeyboard *m_keyboard;
    int m_textPadding = 18;
};

TourWelcomePage::TourWelcomePage(TourContext &context, QWidget *parent)
    : TourPage(context, parent)
{
    auto *column = new QVBoxLayout(this);
    m_column = column;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    column->addWidget(TourStyle::caption(
        QStringLiteral("Et tastatur på skjermen viser veien mens du skriver i appene dine. Se "
                       "hvordan uttrykket kan endres."),
        this));

    auto *cards = new QHBoxLayout;
    m_cardRow = cards;
    cards->setSpacing(10);
    for (int i = 0; i < 3; ++i) {
        auto *card = new TourChoice(false, [this, i] { selectStyle(i); }, this);
        card->setObjectName(QStringLiteral("welcomeStyle%1").arg(i));
        card->setAccessibleName(welcomeStyle(i).card);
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
    setTight(false);
    refresh();
}

TourKeyboard *TourWelcomePage::keyboard() const
{
    return m_scene->keyboard();
}

void TourWelcomePage::setTight(bool tight)
{
    m_column->setSpacing(tight ? 8 : 18);
    // Tight, a card is as low as its label and padding let it be.
    for (TourChoice *card : std::as_const(m_cards))
        card->setFixedHeight(tight ? card->layout()->minimumSize().height() : 57);
    m_scene->setTight(tight);
}

int TourWelcomePage::pageHeight() const
{
    // Sizes set just now count at once, not after the next layout pass.
    m_scene->layout()->invalidate();
    m_scene->updateGeometry();
    m_scene->keyboard()->updateGeometry();
    m_cardRow->invalidate();
    m_column->invalidate();
    return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                         : layout()->totalSizeHint().height();
}

void TourWelcomePage::fitRoom(int room)
{
    if (!layout() || width() <= 0)
        return;
    TourKeyboard *keys = m_scene->keyboard();
    // The card's padding under the keyboard may lie below the fold; the keyboard may not.
    const auto over = [&] { return pageHeight() - m_scene->bottomPadding() - room; };
    setTight(false);
    keys->setSlotHeight(fullKeyboardHeight);
    if (const int o = over(); o <= 0 || fullKeyboardHeight - o >= tightenBelow) {
        keys->setSlotHeight(fullKeyboardHeight - std::max(o, 0));
        return;
    }
    setTight(true);
    keys->setSlotHeight(
        std::clamp(fullKeyboardHeight - over(), leastKeyboardHeight, fullKeyboardHeight));
}

int TourWelcomePage::style() const
{
    return m_c.demo.welcomeDemo.style();
}

QString TourWelcomePage::shownText() const
{
    // With less motion the page stands still on the whole message.
    if (m_c.reduceMotion)
        return welcomeStyle(style()).message;
    return m_c.demo.welcomeDemo.text();
}

void TourWelcomePage::selectStyle(int index)
{
    OnboardingWelcomeDemo &demo = m_c.demo.welcomeDemo;
    demo.elapsedMs = index * OnboardingWelcomeDemo::periodMs;
    demo.isPaused = false;
    demo.pressedKey.reset();
    m_c.preview.press(std::nullopt, std::nullopt);
    m_c.configurePreview();
    refresh();
}

void TourWelcomePage::togglePlaying()
{
    OnboardingWelcomeDemo &demo = m_c.demo.welcomeDemo;
    demo.isPaused = !demo.isPaused;
    demo.pressedKey.reset();
    m_c.preview.press(std::nullopt, std::nullopt);
    refresh();
}

void TourWelcomePage::refresh()
{
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards.at(i)->setSelected(i == style());
    const bool still = m_c.reduceMotion;
    m_note->setText(still ? QStringLiteral("Velg en stil for å se forskjellen.")
                          : QStringLiteral("Demoen skriver selv og bytter stil automatisk."));
    m_play->setVisible(!still);
    m_play->setTitle(m_c.demo.welcomeDemo.isPaused ? QStringLiteral("Spill eksemplet")
                                                   : QStringLiteral("Pause eksemplet"));
    m_scene->refresh();
}

} // namespace fingora
