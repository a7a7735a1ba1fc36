#include "ui/tour/TourStylePage.h"

#include "model/app/AppState.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/overlay/OverlaySettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/tour/OnboardingPreview.h"
#include "model/tour/TourDemoState.h"
#include "model/tour/TourSummaryTexts.h"
#include "ui/previews/LookPreview.h"
#include "ui/settings/KitSlider.h"
#include "ui/tour/TourChoice.h"
#include "ui/tour/TourKeyboard.h"
#include "ui/tour/TourPages.h"
#include "ui/tour/TourStyle.h"
#include "ui/tour/TourSwitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace fingora {

namespace {

struct StyleColorCard {
    KeyboardColorMode mode;
    QString title;
    QList<Color> swatches;
};

const QList<StyleColorCard> &styleColorCards()
{
    using namespace TourStyle;
    static const QList<StyleColorCard> cards {
        {KeyboardColorMode::colored, QStringLiteral("Fingersoner"), {red, orange, yellow, green, blue}},
        {KeyboardColorMode::monotone, QStringLiteral("Monoton"), {gray, gray, gray, gray, gray}},
        {KeyboardColorMode::cutePink, QStringLiteral("Rosa"),
            {pink, pink.opacity(0.5), purple.opacity(0.5), pink, pink.opacity(0.4)}},
    };
    return cards;
}

struct StyleLookCard {
    KeyboardLook look;
    QString tooltip;
};

const QList<StyleLookCard> &styleLookCards()
{
    static const QList<StyleLookCard> cards {
        {KeyboardLook::flat, QStringLiteral("Flate taster uten dybde.")},
        {KeyboardLook::raised3D,
            QStringLiteral("Opphøyde taster med dybde. Velg ramme og bakpanel separat.")},
        {KeyboardLook::raised3DTall,
            QStringLiteral("Som 3D, men med ekstra høye taster. Velg ramme og bakpanel separat.")},
        {KeyboardLook::glass,
            QStringLiteral("Gjennomskinnelige glasstaster som bryter skrivebordet bak.")},
    };
    return cards;
}

// Five swatches and the card's title.
class StyleSwatchRow : public QWidget {
public:
    StyleSwatchRow(QList<Color> colors, QString title)
        : m_colors(std::move(colors))
        , m_title(std::move(title))
    {
        setMinimumHeight(25);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        double x = 0;
        const double y = (height() - 25) / 2.0;
        for (const Color &c : m_colors) {
            TourStyle::roundedRect(p, QRectF(x, y, 22, 25), 3, c);
            x += 22 + 4;
        }
        TourStyle::text(p, QRectF(x, 0, width() - x, height()), m_title,
            TourStyle::font(12, FontWeight::semibold), TourStyle::ink,
            Qt::AlignRight | Qt::AlignVCenter);
    }

private:
    QList<Color> m_colors;
    QString m_title;
};

// The mark of the look and row cards.
void paintStyleMark(QPainter &p, const QRectF &box, bool selected)
{
    TourStyle::symbol(p, selected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
        box, selected ? TourStyle::accent : TourStyle::muted);
}

// A look's sample keys over its name and mark.
class StyleLookContent : public QWidget {
public:
    StyleLookContent(KeyboardLook look, const AppState &state, const QString &name)
        : m_look(look)
        , m_state(state)
        , m_name(name)
    {
        setMinimumHeight(36 + 9 + 16);
    }
    bool selected = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // On the card: its white veil over the paper.
        KeyboardLookPreview::make(
            m_look, m_state, TourStyle::white.opacity(0.38).over(TourStyle::paper))
            .paint(p, QRectF(0, 0, width(), 36));
        const QRectF row(0, 36 + 9, width(), 16);
        TourStyle::text(p, row, m_name, TourStyle::font(12, FontWeight::medium), TourStyle::ink,
            Qt::AlignLeft | Qt::AlignVCenter);
        paintStyleMark(p, QRectF(row.right() - 16, row.top(), 16, 16), selected);
    }

private:
    KeyboardLook m_look;
    const AppState &m_state;
    QString m_name;
};

// The row card's mini keyboard, title and mark.
class StyleRowContent : public QWidget {
public:
    StyleRowContent(bool numbers, QString title)
        : m_numbers(numbers)
        , m_title(std::move(title))
    {
        setMinimumHeight(38);
    }
    bool selected = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Color lit = selected ? TourStyle::accent.opacity(0.25) : Color::gray(0.5, 0.12);
        const double rowWidth = 8 * 13 + 7 * 2;
        const double h = m_numbers ? 15 + 3 + 12 : 12 + 3 + 15;
        double y = (height() - h) / 2;
        if (m_numbers) {
            for (int i = 0; i < 8; ++i) {
                const QRectF key(i * 15, y, 13, 15);
                TourStyle::roundedRect(p, key, 2, lit);
                TourStyle::text(p, key, QString::number(i + 1), TourStyle::font(8), TourStyle::ink,
                    Qt::AlignCenter);
            }
            y += 15 + 3;
        }
        for (int i = 0; i < 8; ++i)
            TourStyle::roundedRect(p, QRectF(i * 15, y, 13, 12), 2, TourStyle::line);
        y += 12 + 3;
        if (!m_numbers)
            TourStyle::roundedRect(p, QRectF((rowWidth - 82) / 2, y, 82, 15), 3, lit);
        const double markX = width() - 16;
        TourStyle::text(p, QRectF(rowWidth + 8, 0, markX - 8 - rowWidth - 8, height()), m_title,
            TourStyle::font(12, FontWeight::medium), TourStyle::ink, Qt::AlignRight | Qt::AlignVCenter);
        paintStyleMark(p, QRectF(markX, (height() - 16) / 2, 16, 16), selected);
    }

private:
    bool m_numbers;
    QString m_title;
};

QWidget *styleRow(int spacing)
{
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    if (spacing >= 0)
        l->setSpacing(spacing);
    return w;
}

} // namespace

TourStylePage::TourStylePage(TourContext &context, QWidget *parent)
    : TourPage(context, parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    AppState &user = m_c.appState;

    auto *colors = styleRow(-1);
    for (const StyleColorCard &card : styleColorCards()) {
        auto *choice = new TourChoice(false, [this, mode = card.mode] {
            m_c.appState.keyboardLookSettings().keyboardColorMode = mode;
            recordEdit(QStringLiteral("color"));
        });
        choice->addContent(new StyleSwatchRow(card.swatches, card.title));
        choice->setFixedHeight(61);
        choice->setObjectName(QStringLiteral("tourColorCard"));
        m_colorCards.append(choice);
        colors->layout()->addWidget(choice);
    }
    column->addWidget(colors);
    m_colorCaption = TourStyle::caption(QString());
    column->addWidget(m_colorCaption);

    m_keyboard = new TourKeyboard(m_c.preview.state(), m_c.layout, m_c.scheduler, 155,
        user.overlaySettings().overlayScale.get() * 0.8, 1);
    column->addWidget(m_keyboard);

    auto *looks = styleRow(9);
    for (const StyleLookCard &card : styleLookCards()) {
        auto *choice = new TourChoice(false, [this, look = card.look] {
            m_c.appState.keyboardLookSettings().keyboardLook = look;
            recordEdit(QStringLiteral("look"));
        });
        choice->addContent(new StyleLookContent(card.look, user, TourSummaryTexts::lookName(card.look)));
        choice->setToolTip(card.tooltip);
        choice->setFixedHeight(96);
        choice->setObjectName(QStringLiteral("tourLookCard"));
        m_lookCards.append(choice);
        looks->layout()->addWidget(choice);
    }
    column->addWidget(looks);

    auto *size = styleRow(-1);
    size->layout()->addWidget(
        TourStyle::label(QStringLiteral("Størrelse"), 12, FontWeight::regular, TourStyle::ink, false));
    auto *slider
        = new KitSlider([this] { return m_c.appState.overlaySettings().overlayScale.get(); },
            [this](double v) { setScale(v); }, 0.55, 1.15, 0.05);
    slider->setTint(TourStyle::accent.toQColor());
    m_slider = slider;
    size->layout()->addWidget(slider);
    m_sizeText = TourStyle::label(QString(), 12, FontWeight::regular, TourStyle::ink, false);
    m_sizeText->setFixedWidth(45);
    m_sizeText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    size->layout()->addWidget(m_sizeText);
    column->addWidget(size);

    auto *rows = styleRow(12);
    for (bool numbers : {true, false}) {
        auto *choice = new TourChoice(false, [this, numbers] {
            auto &setting = numbers ? m_c.appState.overlaySettings().showNumberRow
                                    : m_c.appState.overlaySettings().showSpaceRow;
            setting = !setting.get();
            recordEdit(numbers ? QStringLiteral("numbers") : QStringLiteral("space"));
        });
        choice->addContent(new StyleRowContent(
            numbers, numbers ? QStringLiteral("Tallraden") : QStringLiteral("Mellomromsraden")));
        choice->setFixedHeight(70);
        choice->setObjectName(QStringLiteral("tourRowCard"));
        (numbers ? m_numbers : m_space) = choice;
        rows->layout()->addWidget(choice);
    }
    column->addWidget(rows);

    auto *hands = new TourSwitch(QStringLiteral("Vis hendene"), 12, [this](bool on) { setHands(on); });
    hands->setObjectName(QStringLiteral("tourHandsSwitch"));
    m_handsSwitch = hands;
    column->addWidget(hands, 0, Qt::AlignHCenter);
    column->addStretch();
    refresh();
}

void TourStylePage::recordEdit(const QString &key)
{
    OnboardingJourney::Progress p = m_c.journey.progress.get();
    p.editedSettings.insert(key);
    m_c.journey.progress = p;
    m_c.journey.save();
    m_c.appState.saveSettings();
    m_c.configurePreview();
    refresh();
}

void TourStylePage::setScale(double value)
{
    if (value == m_c.appState.overlaySettings().overlayScale.get())
        return;
    m_c.appState.overlaySettings().overlayScale = value;
    recordEdit(QStringLiteral("scale"));
}

void TourStylePage::setHands(bool on)
{
    if (on == m_c.appState.handsAndCoachSettings().showHandsOverlay.get())
        return;
    m_c.appState.handsAndCoachSettings().showHandsOverlay = on;
    recordEdit(QStringLiteral("hands"));
}

void TourStylePage::refresh()
{
    const AppState &user = m_c.appState;
    for (int i = 0; i < m_colorCards.size(); ++i)
        m_colorCards[i]->setSelected(
            user.keyboardLookSettings().keyboardColorMode.get() == styleColorCards().at(i).mode);
    m_colorCaption->setText(
        user.keyboardLookSettings().keyboardColorMode.get() == KeyboardColorMode::colored
            ? QStringLiteral("Anbefalt når du lærer: samme farge kobler fingeren til tastene.")
            : QStringLiteral(
                "Velg uttrykket du liker. Du kan alltid bytte tilbake til fingersoner."));
    for (int i = 0; i < m_lookCards.size(); ++i) {
        const bool selected
            = user.keyboardLookSettings().keyboardLook.get() == styleLookCards().at(i).look;
        m_lookCards[i]->setSelected(selected);
        if (auto *content = m_lookCards[i]->findChild<QWidget *>()) {
            if (auto *look = dynamic_cast<StyleLookContent *>(content))
                look->selected = selected;
            content->update();
        }
    }
    m_keyboard->setMaxScale(user.overlaySettings().overlayScale.get() * 0.8);
    m_sizeText->setText(TourSummaryTexts::scalePercent(user.overlaySettings().overlayScale.get()));
    m_slider->update();
    for (bool numbers : {true, false}) {
        TourChoice *card = numbers ? m_numbers : m_space;
        const bool on = numbers ? user.overlaySettings().showNumberRow.get()
                                : user.overlaySettings().showSpaceRow.get();
        card->setSelected(on);
        if (auto *content = dynamic_cast<StyleRowContent *>(card->findChild<QWidget *>())) {
            content->selected = on;
            content->update();
        }
    }
    static_cast<TourSwitch *>(m_handsSwitch)
        ->setOn(user.handsAndCoachSettings().showHandsOverlay.get());
}

} // namespace fingora
