#include "ui/settings/OnboardingResumeCard.h"

#include "model/app/AppState.h"
#include "model/app/CommandNotifications.h"
#include "model/renderer/SystemColors.h"
#include "model/tour/TourSettings.h"
#include "ui/renderer/BuyKeyButton.h"
#include "ui/settings/KitButton.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"
#include "ui/settings/SymbolButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace fingora {

using namespace SettingsStyle;

OnboardingResumeCard::OnboardingResumeCard(SettingsContext &context, OnboardingJourney &journey, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_journey(journey)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(15, 15, 15, 15);
    row->setSpacing(14);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    // The tour's own texts, as written.
    texts->addWidget(new SettingsText(
        context.refresh, [] { return QStringLiteral("Finn oppsettet som passer deg"); },
        systemFont(13, FontWeight::semibold), Qt::white, false, this));
    texts->addWidget(new SettingsText(
        context.refresh, [] { return QStringLiteral("Du kan fortsette der du slapp. Valgene dine er lagret."); },
        systemFont(11), white(0.55), true, this));
    row->addLayout(texts, 1);
    BuyKeyFace face;
    face.text = QStringLiteral("Fortsett oppsettet");
    face.fontSize = 11.5;
    face.horizontalPadding = 13;
    face.verticalPadding = 6.5;
    auto *resume = new BuyKeyButton(face, this);
    connect(resume, &QAbstractButton::clicked, this,
        [this] { m_context.post(CommandNotifications::replayOnboarding); });
    row->addWidget(resume, 0, Qt::AlignVCenter);
    auto *hide = new SymbolButton(QStringLiteral("xmark"), 12, white(0.6), QSize(18, 18), QColor(), this);
    hide->setAccessibleName(QStringLiteral("Skjul påminnelsen"));
    hide->setToolTip(QStringLiteral("Skjul påminnelsen"));
    connect(hide, &QAbstractButton::clicked, this, [this] {
        OnboardingJourney::Progress progress = m_journey.progress();
        progress.reminderDismissed = true;
        m_journey.progress = progress;
        m_journey.save();
        sync();
    });
    row->addWidget(hide, 0, Qt::AlignVCenter);
    sync();
    context.refresh.watch(this, [this] { sync(); });
}

bool OnboardingResumeCard::shows(const AppState &state, const OnboardingJourney &journey)
{
    return !state.tourSettings().hasCompletedOnboarding() && state.inputMonitoringGranted()
        && state.accessibilityGranted() && journey.shouldOfferResume();
}

void OnboardingResumeCard::sync()
{
    setVisible(shows(m_context.state, m_journey));
}

void OnboardingResumeCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 10, 10);
    p.fillPath(card, qcolor(SystemColors::orange, 0.09));
}

} // namespace fingora
