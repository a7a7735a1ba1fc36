#pragma once
// The tour's style page: colour scheme, key look, size, the number and space rows and the drawn
// hands. Every control writes the user's own setting at once, records its edit key in the tour's
// progress, saves both stores and refreshes the page's sandbox keyboard.

#include "ui/tour/TourPage.h"

class QLabel;

namespace fingora {

class TourChoice;
class TourKeyboard;
class KitSlider;
class BrightToggle;

class TourStylePage : public TourPage {
public:
    explicit TourStylePage(TourContext &context, QWidget *parent = nullptr);

    void refresh() override;
    // The four steps every control ends with.
    void recordEdit(const QString &key);
    TourChoice *colorCard(int i) const { return m_colorCards.value(i); }
    TourChoice *lookCard(int i) const { return m_lookCards.value(i); }
    TourChoice *rowCard(bool numbers) const { return numbers ? m_numbers : m_space; }
    QLabel *sizeText() const { return m_sizeText; }
    void setScale(double value);
    void setHands(bool on);

private:
    QList<TourChoice *> m_colorCards;
    QLabel *m_colorCaption;
    TourKeyboard *m_keyboard;
    QList<TourChoice *> m_lookCards;
    QLabel *m_sizeText;
    QWidget *m_slider;
    TourChoice *m_numbers;
    TourChoice *m_space;
    QWidget *m_handsSwitch;
};

} // namespace fingora
