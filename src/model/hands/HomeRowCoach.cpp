#include "model/hands/HomeRowCoach.h"

#include "model/app/StoredCount.h"
#include "model/keymodel/KeyEvent.h"
#include "model/keymodel/L10n.h"
#include "model/keymodel/PerformanceProfile.h"
#include "platform/ports/SettingsStore.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <algorithm>
#include <utility>

namespace fingora {

namespace {

HomeRowCoach *sharedCoach = nullptr;

using Stroke = HomeRowCoachStroke;

bool isTextOrCorrection(const Stroke::Kind &kind)
{
    return std::holds_alternative<Stroke::Text>(kind)
        || std::holds_alternative<Stroke::Correction>(kind);
}

} // namespace

HomeRowCoach::HomeRowCoach(SettingsStore &defaults, Scheduler &scheduler)
    : m_defaults(defaults)
    , m_scheduler(scheduler)
    , m_pauseWork(scheduler, [this] { pauseReached(); })
{
    random = [] { return QRandomGenerator::global()->generateDouble(); };
    // The baseline is a typical gap between keys, so only one the detector could have measured
    // counts; another would keep the rushing test off (or on) for good.
    const auto baseline = defaults.doubleValue(baselineKey);
    if (baseline && *baseline > 0 && *baseline < HomeRowCoachDetector::maxInterval)
        m_detector.baseline = baseline;
    m_detector.baselineSamples = int(StoredCount::read(defaults, samplesKey));
    m_savedSamples = m_detector.baselineSamples;
    if (const auto data = defaults.dataValue(policyKey)) {
        if (const auto policy = HomeRowCoachPolicy::decode(*data))
            m_policy = *policy;
    }
}

HomeRowCoach::~HomeRowCoach()
{
    if (sharedCoach == this)
        sharedCoach = nullptr;
}

HomeRowCoach *HomeRowCoach::shared()
{
    return sharedCoach;
}

void HomeRowCoach::install(HomeRowCoach *coach)
{
    sharedCoach = coach;
}

const QStringList &HomeRowCoach::homeKeys()
{
    static const QStringList keys
        = {QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("D"), QStringLiteral("F"),
            QStringLiteral("J"), QStringLiteral("K"), QStringLiteral("L"), QStringLiteral("Ø")};
    return keys;
}

QString HomeRowCoach::namingKeys(
    const QString &text, const std::function<QString(const QString &)> &cap)
{
    if (!cap)
        return text;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool alone = (i == 0 || !text[i - 1].isLetterOrNumber())
            && (i + 1 == text.size() || !text[i + 1].isLetterOrNumber());
        if (alone && homeKeys().contains(QString(c))) {
            const QString shown = cap(QString(c));
            out += shown.isEmpty() ? QString(c) : shown;
        } else {
            out += c;
        }
    }
    return out;
}

// --- Deciding ---

HomeRowCoachStroke::Kind HomeRowCoach::kind(const KeyEvent &event)
{
    const QString name = event.normalizedKey();
    const KeyModifiers m = event.modifiers;
    if (name == QLatin1String("BACKSPACE") || name == QLatin1String("DELETE")) {
        // Control deletes a whole word here (Super and Alt delete nothing more than the key).
        const int weight = m.contains(KeyModifiers::control) ? wordDeleteWeight : 1;
        return Stroke::Correction {weight};
    }
    for (const char *prefix : {"SHIFT", "CONTROL", "OPTION", "COMMAND"}) {
        if (name.startsWith(QLatin1String(prefix)))
            return Stroke::Ignore {};
    }
    if (name == QLatin1String("FN") || name == QLatin1String("CAPSLOCK"))
        return Stroke::Ignore {};
    static const QStringList navigation = {QStringLiteral("LEFT"), QStringLiteral("RIGHT"),
        QStringLiteral("UP"), QStringLiteral("DOWN"), QStringLiteral("ESCAPE"),
        QStringLiteral("EISU"), QStringLiteral("KANA")};
    if (m.contains(KeyModifiers::command) || m.contains(KeyModifiers::control)
        || navigation.contains(name))
        return Stroke::Navigation {};
    if (name.size() >= 2 && name.front() == QLatin1Char('F')
        && std::all_of(name.cbegin() + 1, name.cend(), [](QChar c) { return c.isDigit(); }))
        return Stroke::Ignore {};
    return Stroke::Text {};
}

HomeRowCoachStroke HomeRowCoach::stroke(const KeyEvent &event)
{
    return Stroke {event.physicalKey().toUpper(), kind(event),
        event.timestamp.timeIntervalSinceReferenceDate(), event.isAutorepeat};
}

QString HomeRowCoach::dayString(Date date)
{
    const QDate d
        = QDateTime::fromMSecsSinceEpoch(qint64(date.secondsSince1970 * 1000)).toLocalTime().date();
    return QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day());
}

void HomeRowCoach::handle(const KeyEvent &event)
{
    const Stroke s = stroke(event);
    if (std::holds_alternative<Stroke::Ignore>(s.kind))
        return;
    if (isPlaying() && isTextOrCorrection(s.kind))
        dismissEarly();
    // The signal's age and the praise window run on the steady clock.
    const double now = m_scheduler.uptime();
    if (const auto signal = m_detector.feed(s))
        m_pending = Pending {*signal, now};
    trackPraise(s.kind, now);
    persistBaselineIfNeeded();
    if (m_pending || m_praiseReady)
        m_pauseWork.schedule(pauseDelay);
}

double HomeRowCoach::roll()
{
    return random ? random() : 0.0;
}

void HomeRowCoach::recordCue(const QString &today)
{
    if (m_policy.day != today) {
        m_policy.day = today;
        m_policy.shownToday = 0;
        m_policy.praisedToday = 0;
    }
}

bool HomeRowCoach::canShow() const
{
    return m_stage && m_stage->coachCanShow();
}

std::function<QString(const QString &)> HomeRowCoach::keyCap() const
{
    if (!m_stage)
        return {};
    return [stage = m_stage](const QString &position) { return stage->keyCap(position); };
}

void HomeRowCoach::pauseReached()
{
    const Date now = m_scheduler.now();
    const QString today = dayString(now);
    if (m_praiseReady) {
        // Earned praise is used up here even when it cannot be shown.
        m_praiseReady = false;
        if (isPlaying() || !canShow() || (m_policy.day == today && m_policy.praisedToday > 0))
            return;
        recordCue(today);
        m_policy.praisedToday += 1;
        const auto help = m_policy.help(HomeRowCoachVariant::praise, 0, 0);
        m_policy.noteHelp(help, HomeRowCoachVariant::praise);
        savePolicy();
        play(HomeRowCoachVariant::praise, help);
        return;
    }
    if (!m_pending)
        return;
    const Pending pending = *m_pending;
    m_pending.reset();
    if (m_scheduler.uptime() - pending.time >= signalLifetime)
        return;
    if (isPlaying() || !canShow() || !m_policy.allows(now.secondsSince1970, today))
        return;
    HomeRowCoachVariant variant = m_policy.pick(pending.signal, roll());
    if (PerformanceProfile::shared().reduceMotion()())
        variant = HomeRowCoachVariant::knobs;
    recordCue(today);
    m_policy.shownToday += 1;
    m_policy.lastShown = now.secondsSince1970;
    m_policy.lastVariant = variant;
    const double helpRoll = roll();
    const double tipRoll = roll();
    const auto help = m_policy.help(variant, helpRoll, tipRoll);
    m_policy.noteHelp(help, variant);
    savePolicy();
    play(variant, help);
    m_praiseWatch = PraiseWatch {m_scheduler.uptime(), 0, 0};
}

void HomeRowCoach::trackPraise(const Stroke::Kind &kind, double now)
{
    if (!m_praiseWatch)
        return;
    if (now - m_praiseWatch->since > praiseWindow) {
        m_praiseWatch.reset();
        return;
    }
    if (std::holds_alternative<Stroke::Text>(kind))
        m_praiseWatch->text += 1;
    else if (std::holds_alternative<Stroke::Correction>(kind))
        m_praiseWatch->corrections += 1;
    if (m_praiseWatch->corrections >= praiseCorrections) {
        m_praiseWatch.reset();
    } else if (m_praiseWatch->text >= praiseStrokes) {
        m_praiseWatch.reset();
        m_praiseReady = true;
    }
}

void HomeRowCoach::persistBaselineIfNeeded()
{
    if (m_detector.baselineSamples - m_savedSamples >= baselineSaveStep && m_detector.baseline)
        saveBaseline();
}

void HomeRowCoach::saveBaseline()
{
    if (!m_detector.baseline)
        return;
    m_savedSamples = m_detector.baselineSamples;
    m_defaults.setDouble(baselineKey, *m_detector.baseline);
    m_defaults.setInteger(samplesKey, m_detector.baselineSamples);
}

void HomeRowCoach::savePolicy()
{
    m_defaults.setData(policyKey, m_policy.encode());
}

void HomeRowCoach::saveNow()
{
    saveBaseline();
    savePolicy();
}

// --- Previews ---

void HomeRowCoach::playSettingsPreview()
{
    using V = HomeRowCoachVariant;
    static const V cycle[]
        = {V::knobs, V::heartbeat, V::wave, V::knobLift, V::breathe, V::fingerColors};
    const V v = cycle[m_previewIndex % 6];
    ++m_previewIndex;
    play(v, HomeRowCoachHelp::explain(v));
}

void HomeRowCoach::playPreview(const CoachPreviewRequest &request)
{
    const HomeRowCoachVariant v
        = HomeRowCoachVariants::fromRaw(request.variant).value_or(HomeRowCoachVariant::knobs);
    switch (request.help) {
    case CoachPreviewRequest::Help::intro:
        play(v, HomeRowCoachHelp::introduction());
        break;
    case CoachPreviewRequest::Help::tip:
        play(v, HomeRowCoachHelp::tipNumber(request.tipIndex));
        break;
    case CoachPreviewRequest::Help::variant:
        play(v, HomeRowCoachHelp::explain(v));
        break;
    }
}

// --- Playing ---

void HomeRowCoach::withAnimation(
    const CoachAnimation &animation, const std::function<void()> &change)
{
    const CoachAnimation outer = std::exchange(m_animation, animation);
    change();
    m_animation = outer;
}

void HomeRowCoach::after(double delay, std::function<void()> step)
{
    auto item = std::make_unique<WorkItem>(m_scheduler, std::move(step));
    item->schedule(delay);
    m_timers.push_back(std::move(item));
}

void HomeRowCoach::cancelTimers()
{
    for (const auto &item : m_timers)
        item->cancel();
    m_timers.clear();
}

void HomeRowCoach::reset()
{
    withAnimation(CoachAnimation::none(), [this] {
        breathing = false;
        keyGlow = QMap<QString, double>();
        keyTint = QMap<QString, CoachTint>();
        knobScale = 1;
        knobLift = 0;
        helpText = std::nullopt;
        helpDetail = std::nullopt;
        helpOpacity = 0;
        ringScale = 1;
        ringOpacity = 0;
    });
}

void HomeRowCoach::prepare(const QStringList &keys, CoachTint tint)
{
    withAnimation(CoachAnimation::none(), [&] {
        auto glow = keyGlow();
        auto tints = keyTint();
        for (const QString &k : keys) {
            glow.insert(k, 0);
            tints.insert(k, tint);
        }
        keyGlow = glow;
        keyTint = tints;
    });
}

void HomeRowCoach::light(const QStringList &keys, double glow, std::optional<CoachTint> tint,
    double at, const CoachAnimation &animation)
{
    after(at, [this, keys, glow, tint, animation] {
        withAnimation(animation, [&] {
            auto glows = keyGlow();
            for (const QString &k : keys)
                glows.insert(k, glow);
            keyGlow = glows;
            if (tint) {
                auto tints = keyTint();
                for (const QString &k : keys)
                    tints.insert(k, *tint);
                keyTint = tints;
            }
        });
    });
}

void HomeRowCoach::pulse(double at)
{
    after(at, [this] {
        withAnimation(CoachAnimation::none(), [this] {
            ringScale = 1;
            ringOpacity = 0.95;
        });
        after(0.03, [this] {
            withAnimation(CoachAnimation::easeOut(0.95), [this] {
                ringScale = 1.55;
                ringOpacity = 0;
            });
        });
    });
}

void HomeRowCoach::play(HomeRowCoachVariant variant, const std::optional<HomeRowCoachHelp> &help)
{
    cancelTimers();
    reset();
    withAnimation(CoachAnimation::none(), [this] { isPlaying = true; });
    if (m_stage)
        m_stage->cueStarted();
    if (help) {
        withAnimation(CoachAnimation::none(), [&] {
            helpText = L10n::shared().string(help->titleKey());
            if (const auto detail = help->detailKey())
                helpDetail = help->namesHomeRow()
                    ? namingKeys(L10n::shared().string(*detail), keyCap())
                    : L10n::shared().string(*detail);
            else
                helpDetail = std::nullopt;
        });
        after(0.15,
            [this] { withAnimation(CoachAnimation::easeOut(0.35), [this] { helpOpacity = 1; }); });
    }
    schedule(variant);
    finish(scriptEnd(variant));
}

double HomeRowCoach::scriptEnd(HomeRowCoachVariant variant) const
{
    switch (variant) {
    case HomeRowCoachVariant::knobs:
    case HomeRowCoachVariant::wave:
        return 3.0;
    case HomeRowCoachVariant::breathe:
        return 3.3;
    case HomeRowCoachVariant::fingerColors:
    case HomeRowCoachVariant::knobLift:
        return 2.8;
    case HomeRowCoachVariant::heartbeat:
        return 2.9;
    case HomeRowCoachVariant::praise:
        break;
    }
    return 2.2;
}

void HomeRowCoach::finish(double at)
{
    double end = at;
    if (helpText()) {
        end += helpDetail() ? 2.6 : 1.3;
        after(end - 0.5,
            [this] { withAnimation(CoachAnimation::easeIn(0.45), [this] { helpOpacity = 0; }); });
    }
    after(end, [this] {
        reset();
        withAnimation(CoachAnimation::none(), [this] { isPlaying = false; });
        if (m_stage)
            m_stage->cueEnded();
    });
}

void HomeRowCoach::dismissEarly()
{
    cancelTimers();
    withAnimation(CoachAnimation::easeOut(0.25), [this] {
        breathing = false;
        auto glows = keyGlow();
        for (auto it = glows.begin(); it != glows.end(); ++it)
            it.value() = 0;
        keyGlow = glows;
        ringOpacity = 0;
        knobScale = 1;
        knobLift = 0;
        helpOpacity = 0;
    });
    after(0.3, [this] {
        reset();
        withAnimation(CoachAnimation::none(), [this] { isPlaying = false; });
        if (m_stage)
            m_stage->cueEnded();
    });
}

void HomeRowCoach::schedule(HomeRowCoachVariant variant)
{
    using A = CoachAnimation;
    using T = CoachTint;
    const QStringList index = {QStringLiteral("F"), QStringLiteral("J")};
    const QStringList &home = homeKeys();
    switch (variant) {
    case HomeRowCoachVariant::knobs:
        prepare(index, T::finger);
        light(index, 1.0, std::nullopt, 0.02, A::easeOut(0.35));
        pulse(0.05);
        pulse(1.05);
        light(index, 0, std::nullopt, 2.1, A::easeInOut(0.8));
        break;
    case HomeRowCoachVariant::breathe:
        prepare(index, T::finger);
        after(0.02, [this] { withAnimation(A::easeInOut(0.7), [this] { breathing = true; }); });
        light(index, 0.85, std::nullopt, 0.5, A::easeOut(0.5));
        after(2.3, [this] { withAnimation(A::easeInOut(0.9), [this] { breathing = false; }); });
        light(index, 0, std::nullopt, 2.3, A::easeInOut(0.9));
        break;
    case HomeRowCoachVariant::wave: {
        prepare(home, T::wave);
        // Outside in; every pair but the index keys goes dark again 0.4 s after it lit.
        const QList<QStringList> pairs = {{QStringLiteral("A"), QStringLiteral("Ø")},
            {QStringLiteral("S"), QStringLiteral("L")}, {QStringLiteral("D"), QStringLiteral("K")},
            index};
        for (int i = 0; i < 4; ++i) {
            const double at = 0.03 + 0.17 * i;
            light(pairs[i], 1.0, std::nullopt, at, A::easeOut(0.2));
            if (i < 3)
                light(pairs[i], 0, std::nullopt, at + 0.4, A::easeIn(0.5));
        }
        light(index, 1.0, T::finger, 0.8, A::easeInOut(0.35));
        pulse(0.85);
        light(index, 0, std::nullopt, 2.1, A::easeInOut(0.8));
        break;
    }
    case HomeRowCoachVariant::fingerColors:
        prepare(home, T::finger);
        for (int i = 0; i < home.size(); ++i) {
            light({home[i]}, 0.95, std::nullopt, 0.03 + 0.11 * i, A::easeOut(0.22));
            light({home[i]}, 0, std::nullopt, 1.55 + 0.07 * i, A::easeInOut(0.6));
        }
        break;
    case HomeRowCoachVariant::heartbeat: {
        prepare(index, T::finger);
        const auto beat = [this, index](double at, double scale, double glow, A animation) {
            after(at, [this, index, scale, glow, animation] {
                withAnimation(animation, [&] {
                    knobScale = scale;
                    auto glows = keyGlow();
                    for (const QString &k : index)
                        glows.insert(k, glow);
                    keyGlow = glows;
                });
            });
        };
        for (double b : {0.05, 1.15}) {
            beat(b, 1.75, 1.0, A::easeOut(0.12));
            beat(b + 0.14, 1.0, 0.45, A::easeIn(0.18));
            beat(b + 0.36, 1.5, 0.85, A::easeOut(0.12));
            beat(b + 0.5, 1.0, 0.4, A::easeIn(0.3));
        }
        light(index, 0, std::nullopt, 2.1, A::easeInOut(0.7));
        break;
    }
    case HomeRowCoachVariant::knobLift:
        prepare(index, T::finger);
        light(index, 0.6, std::nullopt, 0.03, A::easeOut(0.4));
        after(0.1, [this] { withAnimation(A::spring(0.45, 0.55), [this] { knobLift = 1; }); });
        after(1.8, [this] { withAnimation(A::easeInOut(0.5), [this] { knobLift = 0; }); });
        light(index, 0, std::nullopt, 2.0, A::easeInOut(0.6));
        break;
    case HomeRowCoachVariant::praise:
        prepare(home, T::praise);
        light(home, 0.7, std::nullopt, 0.02, A::easeOut(0.5));
        light(home, 0, std::nullopt, 1.2, A::easeInOut(0.9));
        break;
    }
}

} // namespace fingora
