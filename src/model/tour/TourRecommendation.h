#pragma once
// The starting setup the tour recommends from the user's two answers: drawn hands unless the
// user already types without looking, hiding when idle unless the user is still learning. A
// setting the user chose by hand inside the tour is never overwritten.

namespace fingora {

class AppState;

// Writes the recommendation into the user's settings and saves them at once.
void applyRecommendation(AppState &state);

} // namespace fingora
