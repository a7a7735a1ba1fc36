#include "ui/tour/TourRecommendationPage.h"

#include "model/app/AppState.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/tour/OnboardingPreview.h"
#include "model/tour/TourDemoState.h"
#include "ui/tour/TourButton.h"
#include "ui/tour/TourKeyboard.h"
#include "ui/tour/TourPages.h"
#include "ui/tour/TourStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace fingora {

// The white field row; its border follows the submitted and focus state.
class TourRecommendationPage::FieldBox : public QWidget {
public:
    bool submitted = false;
    bool focused = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const Color border = submitted ? TourStyle::green : focused ? TourStyle::accent : TourStyle::line;
        TourStyle::roundedRect(p, QRectF(rect()), 10, TourStyle::white, border,
            submitted || focused ? 2 : 1);
        if (submitted)
            TourStyle::symbol(p, QStringLiteral("checkmark.circle.fill"),
                QRectF(width() - 14 - 24, (height() - 24) / 2.0, 24, 24), TourStyle::green);
    }
};

namespace {

class RecommendationSymbol : public QWidget {
public:
    explicit RecommendationSymbol(QString name)
        : m_name(std::move(name))
    {
        setFixedSize(20, 20);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        TourStyle::symbol(p, m_name, QRectF(rect()), TourStyle::ink);
    }

private:
    QString m_name;
};

} // namespace

QString TourRecommendationPage::pageText(const QString &profile)
{
    return profile == QLatin1String("flow")
        ? QStringLiteral("Du finner allerede tilbake. Vi foreslår mindre fingerhjelp og skjuling ved pause.")
        : QStringLiteral("Vi foreslår fingerhjelp og tydelige fingersoner. Du velger selv uttrykket videre.");
}

TourRecommendationPage::TourRecommendationPage(TourContext &context, QWidget *parent)
    : TourPage(context, parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    m_text = TourStyle::caption(QString());
    m_text->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_text);

    auto *tryBox = new QWidget;
    // The window's narrowest page column still holds the full box.
    tryBox->setFixedWidth(570);
    auto *tryColumn = new QVBoxLayout(tryBox);
    tryColumn->setContentsMargins(0, 0, 0, 0);
    tryColumn->setSpacing(8);
    tryColumn->addWidget(TourStyle::label(QStringLiteral("Skriv en kort melding. Trykk Enter når du er klar."),
        13, FontWeight::medium, TourStyle::ink, true));
    m_box = new FieldBox;
    auto *boxRow = new QHBoxLayout(m_box);
    boxRow->setContentsMargins(14, 14, 14, 14);
    m_field = TourStyle::field(QStringLiteral("Skriv her …"), 18, false);
    m_field->setMinimumHeight(28);
    m_field->setAccessibleName(QStringLiteral("Prøv det anbefalte oppsettet"));
    boxRow->addWidget(m_field, 1);
    m_clear = new TourButton(QString(), TourButton::Style::plain, [this] { clear(); });
    m_clear->setSymbol(QStringLiteral("xmark.circle.fill"));
    m_clear->setTint(TourStyle::muted);
    m_clear->setFontSize(20);
    m_clear->setAccessibleName(QStringLiteral("Tøm skrivefeltet"));
    m_clear->setFixedSize(24, 24);
    boxRow->addWidget(m_clear);
    tryColumn->addWidget(m_box);
    column->addWidget(tryBox, 0, Qt::AlignHCenter);

    QObject::connect(m_field, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_c.demo.text = t;
        if (t.size() > m_previous.size())
            m_c.typed(t, 0);
        else
            m_c.preview.press(std::nullopt, std::nullopt);
        m_previous = t;
        refresh();
    });
    QObject::connect(m_field, &QLineEdit::returnPressed, this, [this] { submit(); });
    m_subscriptions.add(m_c.focusRequested.connect([this](int field) {
        if (field == 0 && m_field->isEnabled())
            m_field->setFocus(Qt::OtherFocusReason);
    }));

    column->addWidget(new TourKeyboard(m_c.preview.state(), m_c.layout, m_c.scheduler, 195, 0.8, 1));

    auto *handsRow = new QWidget;
    auto *hands = new QHBoxLayout(handsRow);
    hands->setContentsMargins(0, 0, 0, 0);
    hands->addStretch();
    m_handsIcon = new RecommendationSymbol(QStringLiteral("hand.raised.fingers.spread.fill"));
    hands->addWidget(m_handsIcon);
    m_handsLabel = TourStyle::label(QString(), 14, FontWeight::semibold, TourStyle::ink, false);
    hands->addWidget(m_handsLabel);
    hands->addStretch();
    column->addWidget(handsRow);

    auto *note = TourStyle::caption(
        QStringLiteral("Dette er et startforslag. Du kan endre alt i innstillingene senere."));
    note->setAlignment(Qt::AlignHCenter);
    column->addWidget(note);
    column->addWidget(new TourButton(QStringLiteral("Endre svarene mine"), TourButton::Style::plain,
                          [this] { m_c.go(OnboardingJourney::Page::gaze); }),
        0, Qt::AlignHCenter);
    column->addStretch();

    m_followUp = WorkItem(m_c.scheduler, [this] {
        if (m_c.journey.progress.get().page == OnboardingJourney::Page::recommendation
            && m_c.demo.recommendationSubmitted)
            m_c.journey.next();
    });
    refresh();
}

void TourRecommendationPage::submit()
{
    if (m_c.demo.recommendationSubmitted)
        return;
    m_c.demo.focusedField.reset();
    m_field->clearFocus();
    m_c.preview.press(std::nullopt, std::nullopt);
    m_c.demo.recommendationSubmitted = true;
    m_followUp.schedule(0.7);
    refresh();
}

void TourRecommendationPage::clear()
{
    m_c.demo.text.clear();
    m_field->clear();
    m_previous.clear();
    m_c.preview.press(std::nullopt, std::nullopt);
    m_c.demo.focusedField = 0;
    m_field->setFocus(Qt::OtherFocusReason);
    refresh();
}

void TourRecommendationPage::hideEvent(QHideEvent *)
{
    // Leaving the page cancels the pending step.
    m_followUp.cancel();
}

void TourRecommendationPage::refresh()
{
    m_text->setText(pageText(m_c.journey.profile()));
    const bool submitted = m_c.demo.recommendationSubmitted;
    if (!submitted)
        m_followUp.cancel();
    const QString text = m_c.demo.text;
    if (m_field->text() != text) {
        m_field->setText(text);
        m_previous = text;
    }
    m_field->setEnabled(!submitted);
    m_box->submitted = submitted;
    m_box->focused = m_c.demo.focusedField == 0 || m_field->hasFocus();
    m_box->update();
    m_clear->setVisible(!submitted);
    m_clear->setEnabled(!text.isEmpty());
    m_clear->setTint(text.isEmpty() ? Color() : TourStyle::muted);
    m_handsLabel->setText(m_c.appState.handsAndCoachSettings().showHandsOverlay.get()
            ? QStringLiteral("Fingerhjelp på")
            : QStringLiteral("Mindre fingerhjelp"));
}

} // namespace fingora
