#pragma once
// The reminder at the top of the settings column for a tour left early: an orange-tinted card
// that continues the tour or hides the reminder for good. It takes no room while the tour is
// done, a permission is missing or the tour no longer offers a resume.

#include <QWidget>

namespace fingora {

class AppState;
class OnboardingJourney;
struct SettingsContext;

class OnboardingResumeCard : public QWidget {
public:
    OnboardingResumeCard(SettingsContext &context, OnboardingJourney &journey, QWidget *parent = nullptr);

    // The four conditions, in their order.
    static bool shows(const AppState &state, const OnboardingJourney &journey);
    void sync();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SettingsContext &m_context;
    OnboardingJourney &m_journey;
};

} // namespace fingora
