#pragma once
// The tour's demo keyboards draw from a private settings state of their own, never the user's:
// demos press keys, switch looks and spotlight fingers in it, and it writes only to memory. It
// lights keys the way the key router does, including the light going out after the feedback time.

#include "model/app/AppState.h"
#include "runtime/Scheduler.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace fingora {

class OnboardingPreview {
public:
    // `services` are the user's settings state's: the sandbox reads a copy of its store now.
    explicit OnboardingPreview(const AppState::Services &services);
    OnboardingPreview(const OnboardingPreview &) = delete;
    OnboardingPreview &operator=(const OnboardingPreview &) = delete;

    // The upper-case labels of the demo keys (the Norwegian letters, four punctuation keys and
    // the space bar) and the key codes their presses carry.
    static const QHash<QString, std::uint16_t> &keys();

    AppState &state() { return *m_state; }
    const AppState &state() const { return *m_state; }

    // The user's look on the demo keyboards; `hands` overrides the user's hands setting. Clears
    // the tour's spotlights.
    void copyAppearance(const AppState &source, std::optional<bool> hands);
    // Holds `key` (and `secondaryKey`) lit until the next press; a key outside the table, or
    // none, turns the light off.
    void press(const std::optional<QString> &key, const std::optional<QString> &secondaryKey);
    // One stroke that goes out by itself after the sandbox's feedback time.
    void type(const std::optional<QString> &key);

private:
    std::unique_ptr<AppState> m_state;
    Scheduler &m_scheduler;
    WorkItem m_feedbackWork;
};

} // namespace fingora
