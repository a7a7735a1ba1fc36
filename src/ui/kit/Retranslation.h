#pragma once
// Tells every widget of the program that the interface language changed, so open windows show
// their new texts at once: each gets a language-change event, and is laid out and repainted.

namespace fingora {

void retranslateAllWidgets();

} // namespace fingora
