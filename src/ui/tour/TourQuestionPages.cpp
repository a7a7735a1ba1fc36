#include "ui/tour/TourQuestionPages.h"

#include "model/app/AppState.h"
#include "model/tour/OnboardingPreview.h"
#include "ui/tour/TourChoice.h"
#include "ui/tour/TourHabitScene.h"
#include "ui/tour/TourHandHabit.h"
#include "ui/tour/TourPages.h"
#include "ui/tour/TourSmallAnswer.h"
#include "ui/tour/TourStyle.h"

#include <QHBoxLayout>

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace fingora {

const QList<TourQuestionPage::Answer> &TourQuestionPage::gazeAnswers()
{
    static const QList<Answer> list {
        {QStringLiteral("often"), QStringLiteral("Ser mest ned"),
            QStringLiteral("Jeg ser ofte på tastaturet.")},
        {QStringLiteral("sometimes"), QStringLiteral("Ser opp og ned"),
            QStringLiteral("Jeg bytter mellom skjermen og tastene.")},
        {QStringLiteral("rarely"), QStringLiteral("Ser mest på skjermen"),
            QStringLiteral("Jeg finner stort sett tastene uten å se ned.")},
        {QStringLiteral("unsure"), QStringLiteral("Jeg er usikker"), QString()},
    };
    return list;
}

const QList<TourQuestionPage::Answer> &TourQuestionPage::handsAnswers()
{
    static const QList<Answer> list {
        {QStringLiteral("moving"), QStringLiteral("Skriver på min egen måte"),
            QStringLiteral("Jeg bruker noen eller mange fingre. Hendene flytter seg dit jeg trenger "
                           "dem.")},
        {QStringLiteral("home"), QStringLiteral("Finner tilbake av seg selv"),
            QStringLiteral("Fingrene går tilbake til samme plass etter en tast. Jeg trenger ikke "
                           "tenke på det.")},
        {QStringLiteral("learning"), QStringLiteral("Litt begge deler"), QString()},
        {QStringLiteral("unsure"), QStringLiteral("Jeg er usikker"), QString()},
    };
    return list;
}

void TourQuestionPage::answer(TourContext &c, Question question, const QString &id)
{
    OnboardingJourney::Progress p = c.journey.progress.get();
    (question == Question::gaze ? p.gaze : p.hands) = id;
    c.journey.progress = p;
    c.journey.needsAnswer = false;
    c.journey.save();
}

TourQuestionPage::TourQuestionPage(Question question, TourContext &context, QWidget *parent)
    : TourPage(context, parent)
    , m_question(question)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    const bool gaze = question == Question::gaze;
    column->addWidget(TourStyle::caption(gaze
            ? QStringLiteral("Tenk på sist du skrev en melding. Hvor ofte så du ned for å finne tastene?")
            : QStringLiteral("Tenk på en vanlig melding. Velg det som ligner mest på måten du skriver i dag.")));

    const QList<Answer> &answers = gaze ? gazeAnswers() : handsAnswers();
    auto *cards = new QWidget;
    auto *cardRow = new QHBoxLayout(cards);
    cardRow->setContentsMargins(0, 0, 0, 0);
    cardRow->setSpacing(12);
    const int cardCount = gaze ? 3 : 2;
    for (int i = 0; i < cardCount; ++i) {
        const Answer a = answers.at(i);
        auto *card = new TourChoice(true, [this, id = a.id] { answer(m_c, m_question, id); });
        if (gaze) {
            auto *scene = new TourHabitScene(i);
            m_pictures.append(scene);
            card->addContent(scene);
            card->setFixedHeight(fullCardHeight(question));
        } else {
            // Each habit lights keys on a sandbox of its own.
            OnboardingPreview *preview = &m_c.preview;
            if (m_c.newPreview) {
                m_habitPreviews.push_back(m_c.newPreview());
                preview = m_habitPreviews.back().get();
            }
            card->addContent(new TourHandHabit(i == 0, m_c.reduceMotion, std::nullopt,
                preview->state(),
                [preview](const std::optional<QString> &key) { preview->press(key, std::nullopt); },
                m_c.layout, m_c.scheduler));
            card->setFixedHeight(fullCardHeight(question));
        }
        card->addContent(TourStyle::label(a.title, gaze ? 16 : 17, FontWeight::semibold,
            TourStyle::ink, true));
        card->addContent(TourStyle::caption(a.copy));
        card->content()->addStretch();
        card->setObjectName(QStringLiteral("tourAnswer"));
        m_cards.append(card);
        m_cardIds.append(a.id);
        cardRow->addWidget(card, 1);
    }
    column->addWidget(cards);

    auto *chips = new QWidget;
    auto *chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    for (int i = cardCount; i < answers.size(); ++i) {
        const Answer a = answers.at(i);
        auto *chip = new TourSmallAnswer(a.title, [this, id = a.id] { answer(m_c, m_question, id); });
        m_chips.append(chip);
        m_chipIds.append(a.id);
        chipRow->addWidget(chip);
    }
    chipRow->addStretch();
    column->addWidget(chips);
    if (!gaze)
        column->addWidget(TourStyle::caption(
            QStringLiteral("Det er ingen prøve. Svaret hjelper oss å foreslå passe mye støtte.")));
    column->addStretch();
    refresh();
}

TourQuestionPage::~TourQuestionPage() = default;

int TourQuestionPage::fullCardHeight(Question question)
{
    return question == Question::gaze ? 362 : 310;
}

void TourQuestionPage::fitRoom(int room)
{
    if (m_cards.isEmpty() || !layout() || width() <= 0)
        return;
    const int now = m_cards.first()->height();
    const int page = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                   : layout()->totalSizeHint().height();
    const int full = fullCardHeight(m_question);
    int wanted = std::min(room - (page - now), full);
    // The pictures give up height first; the rest of a card never does.
    for (QWidget *picture : std::as_const(m_pictures))
        picture->setFixedHeight(std::max(fullPictureHeight - (full - wanted), minPictureHeight));
    for (TourChoice *card : std::as_const(m_cards)) {
        card->setFixedHeight(full); // measured at its full height, the layout's own minimum
        wanted = std::max(wanted, card->layout()->minimumSize().height());
    }
    for (TourChoice *card : std::as_const(m_cards))
        card->setFixedHeight(std::min(wanted, full));
}

void TourQuestionPage::refresh()
{
    const auto &p = m_c.journey.progress.get();
    const std::optional<QString> stored = m_question == Question::gaze ? p.gaze : p.hands;
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards[i]->setSelected(stored == m_cardIds[i]);
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setSelected(stored == m_chipIds[i]);
}

} // namespace fingora
