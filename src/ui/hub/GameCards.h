#pragma once
// The start and result cards both games lay over their field while no game runs, and the
// pieces they share: the heart-red close button, the level pills, stat chips, the best line,
// the result head with its count-up, rank and record line, and the game colours.

#include "model/renderer/Color.h"

#include <QString>

#include <functional>

class QWidget;

namespace fingora {

class AppState;
class HubBox;
class Scheduler;

namespace GameCards {

inline constexpr Color heart {0.90, 0.32, 0.38};
inline constexpr Color accent {0.32, 0.72, 0.96};
inline constexpr Color warn {0.97, 0.66, 0.20};
inline constexpr Color danger {0.95, 0.30, 0.34};

// accent below a fall or approach fraction of 0.5, warn from 0.5, danger from 0.78.
Color urgencyColor(double fraction);

// A card the size of the field (surface at 0.97, 16 points in) with the close button at its
// top right and flexible space above and below what the caller adds between.
HubBox *card(const AppState &state, double spacing, std::function<void()> onClose);
// Ends a card begun with `card`: the button that starts a game (titled `titleKey`, named
// `name`), the Space hint at `hintSize`, and the flexible space at its foot.
void finish(HubBox *card, const AppState &state, const QString &titleKey, const QString &name,
    double hintSize, std::function<void()> start);
HubBox *closeButton(const AppState &state, std::function<void()> onClose);
// The game's name in the display face, in the brand colour.
QWidget *title(const QString &text);
// "Best N" in the record colour; N read afresh at every refresh.
QWidget *bestLine(const AppState &state, std::function<int()> best);
// The four levels; picking one sets the practice level (also the one already chosen).
HubBox *levelPills(AppState &state);
// The boxed level choice of a start card: header, pills, the level's description and `chips`.
HubBox *levelSection(AppState &state, QWidget *chips);
// The unboxed level choice of a result card: header and pills, with the description if asked.
HubBox *levelChoice(AppState &state, bool withDescription);
HubBox *statChip(const AppState &state, const QString &symbol, const QString &text);
// "×1.3": always one decimal, always a full stop.
QString multiplierText(double multiplier);
// "⎵ Space to start" at `size`.
QWidget *hintLine(const AppState &state, double size);
// The result's head: the label, the score counting up, and the rank of the speed.
void addResultHead(HubBox *card, const AppState &state, Scheduler &scheduler,
    const QString &labelKey, int score, int cpm);
// Confetti over the card, 30 points above its centre.
void celebrate(HubBox *card);

} // namespace GameCards

} // namespace fingora
