#pragma once
// The quick pickers' shared look and controls: the colour roles that follow the keyboard's theme
// (not the desktop's), and the header, label, switch row, chip, tile, slider row, group, rule and
// footer every picker is assembled from. No control keeps a value: each is handed functions that
// read its title and state at every paint and the action it runs, and the picker's refresh hub
// repaints them (and re-decides which blocks show) after every change of the settings state.

#include "model/overlay/SettingsDeepLink.h"
#include "ui/pickers/QuickPickers.h"
#include "ui/settings/Binding.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <memory>

class QBoxLayout;
class QLabel;

namespace fingora {

class Animator;
class AppState;
class RefreshHub;

struct PickerContext {
    AppState &state;
    RefreshHub &hub;
    OpenSettingsFn openSettings;
};

struct PickerStyle {
    bool light = false;

    static PickerStyle of(const AppState &state);
    // The same in both themes.
    static QColor accent(double opacity = 1.0);

    QColor surface() const;
    QColor primaryText() const;
    QColor secondaryText() const;
    QColor quietFill() const;
    QColor hairline() const;
    QColor switchTrackOff() const;
    // Black at `onLight` in the light theme, white at `onDark` in the dark one.
    QColor tint(double onLight, double onDark) const;
};

using TextFn = std::function<QString()>;
using FlagFn = std::function<bool()>;
using ColorFn = std::function<QColor(const PickerStyle &)>;

// A clickable painted control: the whole rectangle is its hit area.
class PickerControl : public QWidget {
public:
    PickerControl(PickerContext &context, std::function<void()> action, QWidget *parent = nullptr);
    void click();

protected:
    PickerStyle style() const;
    void mouseReleaseEvent(QMouseEvent *event) override;
    PickerContext &m_context;

private:
    std::function<void()> m_action;
};

class PickerSwitchRow : public PickerControl {
public:
    PickerSwitchRow(PickerContext &context, TextFn title, FlagFn isOn, std::function<void()> action,
        QWidget *parent = nullptr);
    ~PickerSwitchRow() override;
    bool isOn() const { return m_isOn(); }
    QSize sizeHint() const override { return {200, 22}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextFn m_title;
    FlagFn m_isOn;
    // 0 off, 1 on; slides when the setting changes.
    std::unique_ptr<Animator> m_knob;
};

struct ChipMetrics {
    double verticalInset = 6;
};

class PickerChip : public PickerControl {
public:
    PickerChip(PickerContext &context, TextFn title, FlagFn selected, std::function<void()> action,
        ChipMetrics metrics = {}, QWidget *parent = nullptr);
    bool isSelected() const { return m_selected(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextFn m_title;
    FlagFn m_selected;
    ChipMetrics m_metrics;
};

struct TileMetrics {
    double labelSize = 10;
    double sideInset = 3;
};

// A choice card: `preview` (any widget, framed `previewHeight` high) over the label.
class PickerTile : public PickerControl {
public:
    PickerTile(PickerContext &context, TextFn label, FlagFn selected, double previewHeight,
        std::function<void()> action, QWidget *preview, TileMetrics metrics = {},
        QWidget *parent = nullptr);
    bool isSelected() const { return m_selected(); }
    QWidget *preview() const { return m_preview; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TextFn m_label;
    FlagFn m_selected;
    double m_previewHeight;
    QWidget *m_preview;
    TileMetrics m_metrics;
};

namespace PickerKit {

// The picker's column: `width` wide, 13 pt margins, 11 pt between its elements, on the surface
// of the keyboard's theme. Add the elements to `column->layout()`.
QWidget *frame(PickerContext &context, int width, QWidget *parent = nullptr);
QBoxLayout *columnOf(QWidget *frame);

QWidget *header(PickerContext &context, TextFn title, const QString &icon);
QWidget *label(PickerContext &context, TextFn text);
// A wrapping text that keeps its full height.
QWidget *note(
    PickerContext &context, TextFn text, double size, ColorFn color, double lineSpacing = 0);
QWidget *rule(PickerContext &context);
QWidget *slider(PickerContext &context, TextFn title, Binding<double> value, double lower,
    double upper, double step, std::function<QString(double)> format);
QWidget *group(PickerContext &context, TextFn title, QWidget *content);
QWidget *footer(PickerContext &context, SettingsDeepLink link);
// Widgets side by side (equal shares when they stretch), `spacing` apart.
QWidget *row(const QList<QWidget *> &items, int spacing = 6);
QWidget *stack(const QList<QWidget *> &items, int spacing);
// Shows `widget` exactly while `condition` holds, re-decided after every change; with `fade` it
// fades in and out over 0.22 s.
void showWhile(PickerContext &context, QWidget *widget, FlagFn condition, bool fade = false);
// A symbol or a short text drawn as a tile preview.
QWidget *symbolPreview(PickerContext &context, const QString &symbol, double size, ColorFn color);
QWidget *glyphPreview(const QString &glyph, double size);

// The value text of a seconds slider in the interface language.
QString secondsText(double seconds);

} // namespace PickerKit

} // namespace fingora
