#pragma once
// The sushi-belt game engine, as far as the settings state drives it: the level, the shared
// practice record, the phase and the word pool's script. The play itself comes with the game's
// own work.

#include "model/core/Published.h"
#include "model/keymodel/KeyEvent.h"
#include "model/keymodel/InputScript.h"
#include "model/practice/CJKLatinFlavor.h"
#include "model/practice/PracticeLevel.h"

#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

namespace fingora {

class PracticeStats;
class SettingsStore;

class SushiEngine {
public:
    enum class Phase { ready = 0, playing = 1, gameOver = 2 };

    explicit SushiEngine(SettingsStore &defaults);
    SushiEngine(const SushiEngine &) = delete;
    SushiEngine &operator=(const SushiEngine &) = delete;

    Signal<> objectWillChange;
    Published<Phase> phase {Phase::ready, &objectWillChange};
    // Asks the hub to return to its chooser.
    Published<bool> wantsClose {false, &objectWillChange};
    // The play field in points, written by the hub before the screen shows.
    QSizeF surfaceSize;
    // The key the running game expects next, and the key just typed wrongly while the game
    // shows it as wrong; none otherwise.
    Published<std::optional<QString>> nextKey {std::nullopt, &objectWillChange};
    Published<std::optional<QString>> wrongKey {std::nullopt, &objectWillChange};

    PracticeLevel practiceLevel = PracticeLevel::beginner;
    std::weak_ptr<PracticeStats> stats;

    // Back to ready, with nothing on the field.
    void reset();
    // One frame step of `dt` seconds; nothing unless playing.
    void tick(double dt);
    // One key press while the game's screen shows.
    void handle(const KeyEvent &event);

    // Rebuilds the word pool for the script (none: Latin, with its optional flavour).
    void reload(std::optional<InputScript> script, std::optional<CJKLatinFlavor> cjkLatinFlavor);

    std::optional<InputScript> script() const { return m_script; }
    // The suffix of the per-script best scores.
    QString scriptKey() const;
    // Where the best score of the current script and level is stored: "sushiBest_" + script key
    // + "_" + the level's stored number.
    QString bestKey() const;
    std::optional<CJKLatinFlavor> cjkLatinFlavor() const { return m_flavor; }
    // Counts the rebuilds of the word pool.
    int poolRevision() const { return m_poolRevision; }

private:
    SettingsStore &m_defaults;
    std::optional<InputScript> m_script;
    std::optional<CJKLatinFlavor> m_flavor;
    int m_poolRevision = 0;
};

} // namespace fingora
