#pragma once
// What a ladder stage trains: the first three are key stages (home row; upper and number rows;
// bottom row), the last three draw from the word list.

namespace fingora {

enum class StageCategory { home, reach, bottom, words, sentences, speed };

} // namespace fingora
