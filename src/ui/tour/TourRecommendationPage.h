#pragma once
// The recommendation page: one sentence of the proposed setup, a field to try it in while the
// sandbox keyboard lights each typed key (Enter confirms and moves on to the style page 0.7 s
// later), the live hands setting, and a way back to the questions.

#include "runtime/Scheduler.h"
#include "ui/tour/TourPage.h"

class QLabel;
class QLineEdit;

namespace fingora {

class TourButton;
class TourKeyboard;

class TourRecommendationPage : public TourPage {
public:
    explicit TourRecommendationPage(TourContext &context, QWidget *parent = nullptr);

    static QString pageText(const QString &profile);
    void refresh() override;
    QLineEdit *field() const { return m_field; }
    bool isWaitingToAdvance() const { return m_followUp.isPending(); }
    void submit();
    void clear();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    class FieldBox;
    QLabel *m_text;
    FieldBox *m_box;
    QLineEdit *m_field;
    TourButton *m_clear;
    QLabel *m_handsLabel;
    QWidget *m_handsIcon;
    QString m_previous;
    WorkItem m_followUp;
};

} // namespace fingora
