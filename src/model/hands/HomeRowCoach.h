#pragma once
// The home-row coach: classifies every key press it is handed, fades out a playing cue as soon
// as the user types, feeds the detector, and when the user pauses 0.7 s after a signal (or after
// earning praise) asks the policy and plays a short cue on the home-row keys. It publishes the
// cue's animated values for the coach layer and the hands mode and keeps its learned rhythm and
// its policy in the settings store. Main thread; every cue step runs on the scheduler.

#include "model/app/CoachPreviewRequest.h"
#include "model/hands/CoachCommands.h"
#include "model/hands/CoachStage.h"
#include "model/hands/HomeRowCoachPolicy.h"
#include "model/input/KeyConsumer.h"
#include "runtime/Published.h"
#include "runtime/Scheduler.h"

#include <QMap>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fingora {

struct KeyEvent;
class SettingsStore;

// How the change being published moves: at once, or along a curve the views follow.
struct CoachAnimation {
    enum class Curve { none, easeIn, easeOut, easeInOut, spring };
    Curve curve = Curve::none;
    // The curve's duration, or the spring's response.
    double duration = 0;
    double damping = 1;

    static CoachAnimation none() { return {}; }
    static CoachAnimation easeIn(double d) { return {Curve::easeIn, d, 1}; }
    static CoachAnimation easeOut(double d) { return {Curve::easeOut, d, 1}; }
    static CoachAnimation easeInOut(double d) { return {Curve::easeInOut, d, 1}; }
    static CoachAnimation spring(double response, double damping)
    {
        return {Curve::spring, response, damping};
    }
    bool operator==(const CoachAnimation &) const = default;
};

class HomeRowCoach final : public CoachCommands {
public:
    enum class CoachTint { finger, wave, praise };

    static inline const QString baselineKey = QStringLiteral("homeRowCoachBaseline");
    static inline const QString samplesKey = QStringLiteral("homeRowCoachBaselineSamples");
    static inline const QString policyKey = QStringLiteral("homeRowCoachPolicy");
    static constexpr double pauseDelay = 0.7;
    static constexpr double signalLifetime = 20;
    static constexpr double praiseWindow = 180;
    static constexpr int praiseStrokes = 60;
    static constexpr int praiseCorrections = 3;
    static constexpr int baselineSaveStep = 100;

    // Restores the learned rhythm and the policy from `defaults`; both must outlive the coach.
    HomeRowCoach(SettingsStore &defaults, Scheduler &scheduler);
    ~HomeRowCoach() override;
    HomeRowCoach(const HomeRowCoach &) = delete;
    HomeRowCoach &operator=(const HomeRowCoach &) = delete;

    // The coach the program installed, if any.
    static HomeRowCoach *shared();
    static void install(HomeRowCoach *coach);

    Signal<> objectWillChange;
    Published<bool> isPlaying {false, &objectWillChange};
    Published<bool> breathing {false, &objectWillChange};
    // Glow 0..1 and colour family per home-key label ("A" ... "Ø").
    Published<QMap<QString, double>> keyGlow {{}, &objectWillChange};
    Published<QMap<QString, CoachTint>> keyTint {{}, &objectWillChange};
    Published<std::optional<QString>> helpText {std::nullopt, &objectWillChange};
    Published<std::optional<QString>> helpDetail {std::nullopt, &objectWillChange};
    Published<double> helpOpacity {0, &objectWillChange};
    Published<double> knobScale {1, &objectWillChange};
    Published<double> knobLift {0, &objectWillChange};
    Published<double> ringScale {1, &objectWillChange};
    Published<double> ringOpacity {0, &objectWillChange};

    // The movement of the change being published now; views read it while told of a change.
    const CoachAnimation &animation() const { return m_animation; }

    // Where the cues are drawn (it must outlive the coach, or be taken away first); none, as
    // until the launch sets it: no signal or praise cue shows, and the key positions keep their
    // own names.
    void setStage(CoachStage *stage) { m_stage = stage; }
    // Uniform rolls in [0, 1) for the policy's choices (tests give their own).
    std::function<double()> random;

    // One key press, while the coach is switched on and no practice window is up.
    void handle(const KeyEvent &event);
    // Every key handed to it by the key route (which decides when the coach is asked).
    KeyConsumer &keys() { return m_keys; }
    // Plays one cue at once, replacing any cue on screen; neither the policy nor the stage is
    // asked whether it may.
    void play(HomeRowCoachVariant variant, const std::optional<HomeRowCoachHelp> &help);
    // The settings window's preview: the next cue of a fixed cycle with its explanation.
    void playSettingsPreview();
    // A preview asked for by another program of the user.
    void playPreview(const CoachPreviewRequest &request) override;
    // Fades out the cue on screen.
    void dismissEarly();
    // Writes the learned rhythm and the policy (the quit order).
    void saveNow() override;

    // How many keys' worth of correction a word deletion (Ctrl+Backspace) counts for.
    static constexpr int wordDeleteWeight = 3;

    static HomeRowCoachStroke::Kind kind(const KeyEvent &event);
    static HomeRowCoachStroke stroke(const KeyEvent &event);
    // "2025-3-7" for the local calendar day of `date`.
    static QString dayString(Date date);
    static const QStringList &homeKeys();
    // `text` with each home key named on its own (not inside a word) by `cap` of it.
    static QString namingKeys(
        const QString &text, const std::function<QString(const QString &)> &cap);

    const HomeRowCoachDetector &detector() const { return m_detector; }
    const HomeRowCoachPolicy &policy() const { return m_policy; }
    bool hasPendingSignal() const { return m_pending.has_value(); }
    bool praiseReady() const { return m_praiseReady; }
    bool watchingForPraise() const { return m_praiseWatch.has_value(); }

private:
    // The stage allows a signal or praise cue now.
    bool canShow() const;
    // The stage's key caps; none without a stage.
    std::function<QString(const QString &)> keyCap() const;

    struct Pending {
        HomeRowCoachSignal signal;
        double time = 0;
    };
    struct PraiseWatch {
        double since = 0;
        int text = 0;
        int corrections = 0;
    };

    void pauseReached();
    void trackPraise(const HomeRowCoachStroke::Kind &kind, double now);
    void persistBaselineIfNeeded();
    void saveBaseline();
    void savePolicy();
    void recordCue(const QString &today);
    double roll();

    // Cue playback.
    void withAnimation(const CoachAnimation &animation, const std::function<void()> &change);
    void after(double delay, std::function<void()> step);
    void cancelTimers();
    void finish(double at);
    void reset();
    void prepare(const QStringList &keys, CoachTint tint);
    void light(const QStringList &keys, double glow, std::optional<CoachTint> tint, double at,
        const CoachAnimation &animation);
    void pulse(double at);
    void schedule(HomeRowCoachVariant variant);
    double scriptEnd(HomeRowCoachVariant variant) const;

    SettingsStore &m_defaults;
    Scheduler &m_scheduler;
    CoachAnimation m_animation;
    HomeRowCoachDetector m_detector;
    HomeRowCoachPolicy m_policy;
    std::optional<Pending> m_pending;
    WorkItem m_pauseWork;
    std::vector<std::unique_ptr<WorkItem>> m_timers;
    int m_savedSamples = 0;
    std::optional<PraiseWatch> m_praiseWatch;
    bool m_praiseReady = false;
    int m_previewIndex = 0;
    KeyStepOf<HomeRowCoach, &HomeRowCoach::handle> m_keys {*this};
    CoachStage *m_stage = nullptr;
};

} // namespace fingora
