#pragma once
// The tour's two questions: where the eyes go while typing (three pictured answers and "Jeg er
// usikker") and how the fingers find the keys (two animated habits and two chips). An answer is
// stored in the tour's progress at once; the page never moves on by itself.

#include "ui/tour/TourPage.h"

#include <memory>
#include <vector>

namespace fingora {

class OnboardingPreview;

class TourChoice;
class TourSmallAnswer;

class TourQuestionPage : public TourPage {
public:
    enum class Question { gaze, hands };
    TourQuestionPage(Question question, TourContext &context, QWidget *parent = nullptr);
    ~TourQuestionPage() override;

    struct Answer {
        QString id;
        QString title;
        QString copy;
    };
    static const QList<Answer> &gazeAnswers();
    static const QList<Answer> &handsAnswers();
    // Stores the answer, clears the reminder and saves the progress.
    static void answer(TourContext &context, Question question, const QString &id);

    void refresh() override;
    // The answer cards as tall as the room lets them be (their pictures giving up height), up
    // to their full height, so each shows whole with the page unscrolled.
    void fitRoom(int room) override;
    TourChoice *card(int i) const { return m_cards.value(i); }
    TourSmallAnswer *chip(int i) const { return m_chips.value(i); }

private:
    static int fullCardHeight(Question question);
    // The gaze pictures' full height, and the least they give up to.
    static constexpr int fullPictureHeight = 214;
    static constexpr int minPictureHeight = 100;

    Question m_question;
    QList<TourChoice *> m_cards;
    QList<QWidget *> m_pictures;
    QList<QString> m_cardIds;
    QList<TourSmallAnswer *> m_chips;
    QList<QString> m_chipIds;
    std::vector<std::unique_ptr<OnboardingPreview>> m_habitPreviews;
};

} // namespace fingora
