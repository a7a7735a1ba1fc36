#include "ui/tour/TourLessonPage.h"

#include "model/app/AppState.h"
#include "model/tour/OnboardingPreview.h"
#include "model/tour/TourDemoState.h"
#include "model/tour/OnboardingFingers.h"
#include "ui/kit/WidgetOpacity.h"
#include "ui/tour/TourBumpLesson.h"
#include "ui/tour/TourButton.h"
#include "ui/tour/TourKeyboard.h"
#include "ui/tour/TourPages.h"
#include "ui/tour/TourStyle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace fingora {

using Page = OnboardingJourney::Page;

namespace {

// A home-row key tile: display only.
class LessonKeyTile : public QWidget {
public:
    explicit LessonKeyTile(QChar c)
        : m_c(c)
    {
        setFixedSize(37, 40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        TourStyle::roundedRect(p, QRectF(rect()), 6, TourStyle::white.opacity(0.8));
        TourStyle::text(p, QRectF(rect()), QString(m_c), TourStyle::font(19, FontWeight::medium),
            TourStyle::ink, Qt::AlignCenter);
    }

private:
    QChar m_c;
};

QWidget *lessonHomeKeys(const QString &keys)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    for (QChar c : keys)
        layout->addWidget(new LessonKeyTile(c));
    return row;
}

// How long a change of lesson takes to settle.
constexpr double lessonChangeSeconds = 0.45;
// How far the zones and keys sit lower while they are not shown.
constexpr int lessonPartDrop = 6;

// Laid out but invisible and unclickable (the hands lesson keeps the zones' room); `amount`
// (0 to 1) is how far it has come in: its opacity, and it rises from 6 pt lower. `room` (0 to
// 1) is how much of its height it takes: it gives its room back as it leaves the last lessons.
void setLessonPart(QWidget *w, bool present, double amount, double room)
{
    setWidgetOpacity(w, amount);
    const int drop = int(std::lround(lessonPartDrop * (1 - amount)));
    // The room stays the same: what leaves the top goes to the bottom.
    w->layout()->setContentsMargins(0, drop, 0, lessonPartDrop - drop);
    w->setAttribute(Qt::WA_TransparentForMouseEvents, !present);
    w->setEnabled(present);
    if (room >= 1) {
        w->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    const int full
        = w->hasHeightForWidth() ? w->heightForWidth(w->width()) : w->layout()->sizeHint().height();
    w->setMaximumHeight(int(std::lround(full * room)));
}

// The text of the lesson left, over the new one, fading out.
QLabel *leavingText(QLabel *like, QWidget *parent)
{
    auto *ghost = new QLabel(parent);
    ghost->setFont(like->font());
    ghost->setPalette(like->palette());
    ghost->setStyleSheet(like->styleSheet());
    ghost->setWordWrap(like->wordWrap());
    ghost->setAlignment(like->alignment());
    ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    ghost->hide();
    return ghost;
}

QHBoxLayout *lessonRow(QWidget *row, int spacing = -1)
{
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

} // namespace

const QStringList &TourLessonPage::stepLabels()
{
    static const QStringList labels {QStringLiteral("Hendene"), QStringLiteral("Fingersoner"),
        QStringLiteral("P og røde taster"), QStringLiteral("Startplassen"), QStringLiteral("F og J")};
    return labels;
}

const QStringList &TourLessonPage::titles()
{
    static const QStringList list {QStringLiteral("Det begynner med hendene dine."),
        QStringLiteral("Hver finger har sitt eget område."),
        QStringLiteral("P og de røde tastene til høyre hører sammen."),
        QStringLiteral("En fast plass å komme tilbake til."),
        QStringLiteral("Finn plassen uten å se ned.")};
    return list;
}

const QStringList &TourLessonPage::captions()
{
    static const QStringList list {
        QStringLiteral("Touchskriving er å finne tastene uten å se ned. Fingrene deler jobben. Med "
                       "øvelse kan det gi tryggere og raskere skriving."),
        QStringLiteral("Samme farge knytter fingeren til tastene. Velg en finger, og se hvilke taster "
                       "den bruker."),
        QStringLiteral("Alle de markerte røde tastene bruker høyre lillefinger. Her viser vi P: fra Ø "
                       "til P og tilbake. De andre fingrene blir på J, K og L."),
        QStringLiteral("Pekefingrene på F og J, de andre fingrene ved siden av. Denne rekken kalles "
                       "hjemmeraden. Tomlene tar mellomrom."),
        QStringLiteral("F og J har en liten forhøyning nederst på tasten. Du kan kjenne den med "
                       "pekefingeren uten å se ned."),
    };
    return list;
}

TourLessonPage::TourLessonPage(TourContext &context, QWidget *parent)
    : TourPage(context, parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *steps = new QWidget;
    auto *stepRow = lessonRow(steps, 7);
    for (int i = 0; i < 5; ++i) {
        auto *b = new TourButton(QString::number(i + 1) + QStringLiteral("  ") + stepLabels().at(i),
            TourButton::Style::bordered, [this, i] { m_c.go(Page(i + 4)); });
        m_steps.append(b);
        stepRow->addWidget(b);
    }
    stepRow->addStretch();
    column->addWidget(steps);

    m_title = TourStyle::label(QString(), 20, FontWeight::semibold, TourStyle::ink, true);
    column->addWidget(m_title);
    m_caption = TourStyle::caption(QString());
    m_caption->setMinimumHeight(34);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(m_caption);
    m_leavingTitle = leavingText(m_title, this);
    m_leavingCaption = leavingText(m_caption, this);

    m_zones = new QWidget;
    auto *grid = new QGridLayout(m_zones);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(6);
    const auto &fingers = onboardingFingers();
    for (int i = 0; i < fingers.size(); ++i) {
        auto *b = new TourButton(fingers.at(i).name, TourButton::Style::bordered, [this, i] {
            m_c.demo.finger = i;
            m_c.demo.ticks = 0;
            m_c.demo.autoDemo = true;
            m_c.configurePreview();
            m_c.changed();
        });
        b->setMinimumWidth(10);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_fingerButtons.append(b);
        grid->addWidget(b, i / 4, i % 4);
    }
    // The zones give their room back as they leave: the grid may be squeezed below its size.
    grid->setSizeConstraint(QLayout::SetNoConstraint);
    column->addWidget(m_zones);

    m_keyboard = new TourKeyboard(m_c.preview.state(), m_c.layout, m_c.scheduler, 205, 0.8, 1);
    m_keyboard->setContentsMargins(0, 10, 0, 0);
    column->addSpacing(10);
    column->addWidget(m_keyboard);
    m_bump = new TourBumpLesson;
    column->addWidget(m_bump);

    m_keyBlock = new QWidget;
    auto *block = new QVBoxLayout(m_keyBlock);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(10);
    m_keyRow = new QWidget;
    lessonRow(m_keyRow);
    block->addWidget(m_keyRow);
    m_keyHint = TourStyle::label(QString(), 13, FontWeight::regular, TourStyle::muted, true);
    block->addWidget(m_keyHint);
    block->setSizeConstraint(QLayout::SetNoConstraint);
    column->addWidget(m_keyBlock);

    m_pRow = new QWidget;
    auto *pRow = lessonRow(m_pRow);
    pRow->addStretch();
    pRow->addWidget(new TourButton(QStringLiteral("Vis trykk på P"), TourButton::Style::bordered, [this] {
        m_c.demo.autoDemo = false;
        m_c.preview.press(QStringLiteral("P"), std::nullopt);
        m_c.changed();
    }));
    pRow->addWidget(new TourButton(QStringLiteral("Tilbake til Ø"), TourButton::Style::bordered, [this] {
        m_c.demo.autoDemo = false;
        m_c.preview.press(std::nullopt, std::nullopt);
        m_c.changed();
    }));
    pRow->addStretch();
    column->addWidget(m_pRow);

    m_homeRow = new QWidget;
    auto *homeRow = lessonRow(m_homeRow, 20);
    homeRow->addStretch();
    homeRow->addWidget(lessonHomeKeys(QStringLiteral("ASDF")));
    homeRow->addWidget(lessonHomeKeys(QStringLiteral("JKLØ")));
    homeRow->addStretch();
    column->addWidget(m_homeRow);

    auto *noteRow = new QWidget;
    auto *notes = lessonRow(noteRow);
    notes->setContentsMargins(0, 6, 0, 0);
    m_note = TourStyle::label(QString(), 13, FontWeight::regular, TourStyle::muted, true);
    notes->addWidget(m_note, 1);
    m_pause = new TourButton(QStringLiteral("Pause"), TourButton::Style::plain, [this] {
        m_c.demo.autoDemo = !m_c.demo.autoDemo;
        m_c.changed();
    });
    m_pause->setTint(TourStyle::ink);
    notes->addWidget(m_pause);
    notes->addWidget(new TourButton(QStringLiteral("Jeg kjenner dette. Vis oppsettet →"),
        TourButton::Style::plain, [this] {
            m_c.applyRecommendation();
            m_c.go(Page::recommendation);
        }));
    column->addWidget(noteRow);
    column->addStretch();
    m_textIn.setOnChange([this] { applyMotion(); });
    m_partsIn.setOnChange([this] { applyMotion(); });
    m_partsRoom.setOnChange([this] { applyMotion(); });
    refresh();
}

void TourLessonPage::applyMotion()
{
    const double text = m_textIn.value();
    setWidgetOpacity(m_title, text);
    setWidgetOpacity(m_caption, text);
    for (QLabel *ghost : {m_leavingTitle, m_leavingCaption}) {
        setWidgetOpacity(ghost, 1 - text);
        if (text >= 1)
            ghost->hide();
    }
    const bool present = lesson() == 1;
    const double room = m_partsRoom.value();
    setLessonPart(m_zones, present, m_partsIn.value(), room);
    setLessonPart(m_keyBlock, present, m_partsIn.value(), room);
    // Gone once their room is given back.
    const bool kept = lesson() <= 1 || room > 0;
    m_zones->setVisible(kept);
    m_keyBlock->setVisible(kept);
}

bool TourLessonPage::zonesVisible() const
{
    return m_zones->isVisibleTo(this);
}

int TourLessonPage::pageHeightOfZones() const
{
    return m_zones->isVisibleTo(this) ? m_zones->height() : 0;
}

int TourLessonPage::lesson() const
{
    return std::clamp(int(m_c.journey.progress.get().page) - 4, 0, 4);
}

void TourLessonPage::rebuildKeys()
{
    const int finger = m_c.demo.finger;
    if (finger == m_keysFor)
        return;
    m_keysFor = finger;
    auto *layout = static_cast<QHBoxLayout *>(m_keyRow->layout());
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout->addStretch();
    for (const QString &key : onboardingFingers().at(finger).keys) {
        auto *b = new TourButton(key, TourButton::Style::bordered, [this, key] {
            m_c.demo.autoDemo = false;
            m_c.preview.press(key, std::nullopt);
            m_c.changed();
        });
        b->setFontSize(18, true);
        b->setMinimumWidth(40);
        layout->addWidget(b);
    }
    layout->addStretch();
}

void TourLessonPage::refresh()
{
    const int i = lesson();
    for (int s = 0; s < m_steps.size(); ++s)
        m_steps[s]->setTint(s == i ? TourStyle::accent : TourStyle::muted);
    if (i != m_shownLesson) {
        // A change of lesson cross-fades the titles and captions, and brings the zones and keys
        // in (or takes them out) as they rise or sink, making or giving back their room; the
        // first show and reduced motion do not.
        const bool animate = m_shownLesson >= 0 && !m_c.reduceMotion;
        const double parts = i == 1 ? 1 : 0;
        const double room = i <= 1 ? 1 : 0;
        if (animate) {
            for (auto [ghost, shown] :
                {std::pair {m_leavingTitle, m_title}, std::pair {m_leavingCaption, m_caption}}) {
                ghost->setText(shown->text());
                ghost->setGeometry(shown->geometry());
                ghost->show();
                ghost->raise();
            }
            m_textIn.jumpTo(0);
            m_textIn.animateTo(1, Motion::easeInOut(lessonChangeSeconds));
            m_partsIn.animateTo(parts, Motion::easeInOut(lessonChangeSeconds));
            m_partsRoom.animateTo(room, Motion::easeInOut(lessonChangeSeconds));
        } else {
            m_textIn.jumpTo(1);
            m_partsIn.jumpTo(parts);
            m_partsRoom.jumpTo(room);
        }
        m_shownLesson = i;
    }
    m_title->setText(titles().at(i));
    m_caption->setText(captions().at(i));
    applyMotion();
    const int finger = m_c.demo.finger;
    for (int f = 0; f < m_fingerButtons.size(); ++f)
        m_fingerButtons[f]->setTint(f == finger ? TourStyle::accent : TourStyle::muted);
    rebuildKeys();
    m_keyHint->setText(finger == 3 || finger == 7
            ? QStringLiteral("Lillefingeren har også en jobb. Det kan kjennes uvant i starten. Begynn rolig.")
            : QStringLiteral("Trykk på en bokstav for å se fingerens plassering."));

    m_keyboard->setVisible(i != 4);
    m_keyboard->setKeyboardVisibility(i == 0 ? 0 : 1);
    m_bump->setVisible(i == 4);
    m_pRow->setVisible(i == 2);
    m_homeRow->setVisible(i == 3);
    m_note->setText(m_c.journey.profile() == QLatin1String("flow")
            ? QStringLiteral("En kort oppfriskning for deg som allerede finner tilbake.")
            : QStringLiteral("Du trenger ikke lære alt nå. Guiden hjelper deg mens du skriver."));
    m_pause->setVisible(i >= 1 && i <= 3);
    m_pause->setTitle(m_c.demo.autoDemo ? QStringLiteral("Pause") : QStringLiteral("Spill"));
}

} // namespace fingora
