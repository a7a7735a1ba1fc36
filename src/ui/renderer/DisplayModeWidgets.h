#pragma once
// The widgets of the keyboard-showing display modes, and one host that shows whichever display
// mode is chosen. Each takes the display-mode input on every change of the settings or live keys.

#include "model/app/AppEnums.h"
#include "model/renderer/DisplayModeInput.h"
#include "model/renderer/FingersAndColorsView.h"
#include "runtime/Scheduler.h"

#include <QStackedLayout>
#include <QWidget>

namespace fingora {

class MacKeyboardWidget;
class FingersOnlyWidget;
class HandsOverlayWidget;
class StatisticsHeatmapWidget;

class ColorsOnlyWidget : public QWidget {
public:
    ColorsOnlyWidget(Scheduler &scheduler, bool showsTypingBar, QWidget *parent = nullptr);
    void setInput(const DisplayModeInput &input);
    MacKeyboardWidget *keyboard() const { return m_keyboard; }

private:
    bool m_showsTypingBar;
    MacKeyboardWidget *m_keyboard;
};

class FingersAndColorsWidget : public QWidget {
public:
    explicit FingersAndColorsWidget(Scheduler &scheduler, QWidget *parent = nullptr);
    void setInput(const DisplayModeInput &input);
    MacKeyboardWidget *keyboard() const { return m_keyboard; }
    QWidget *hands() const;

private:
    class HandsRow;
    HandsRow *m_hands;
    MacKeyboardWidget *m_keyboard;
};

class DisplayModeWidget : public QWidget {
public:
    explicit DisplayModeWidget(Scheduler &scheduler, QWidget *parent = nullptr);
    void setMode(DisplayMode mode);
    DisplayMode mode() const { return m_mode; }
    void setInput(const DisplayModeInput &input);
    QWidget *current() const;
    // The keyboard of the shown mode, or none when it shows no keyboard.
    MacKeyboardWidget *keyboard() const;
    HandsOverlayWidget *hands() const { return m_hands; }
    QSize sizeHint() const override;

private:
    DisplayMode m_mode = DisplayMode::colorsOnly;
    DisplayModeInput m_input;
    // The size last asked a layout for.
    QSize m_laidOut;
    QStackedLayout *m_stack;
    FingersOnlyWidget *m_fingers;
    ColorsOnlyWidget *m_colors;
    FingersAndColorsWidget *m_fingersAndColors;
    StatisticsHeatmapWidget *m_heatmap;
    HandsOverlayWidget *m_hands;
};

} // namespace fingora
