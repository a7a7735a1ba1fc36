#pragma once
// Setting rows built around the previews: the glass tuning block (engine chips, the chosen
// engine's explanation and five strength sliders), the per-finger colour chooser of the hands,
// and the shortcut hint look chooser with its colour row. Each control writes straight into the
// settings state; the state's own observers save and show the hover tips.

#include "model/renderer/GlassEngine.h"

#include <QWidget>

namespace fingora {

struct SettingsContext;
class VisualOptionRow;

class GlassTuningSettings : public QWidget {
public:
    explicit GlassTuningSettings(SettingsContext &context, QWidget *parent = nullptr);

    // The fixed chip title and explanation of an engine.
    static QString chipTitle(GlassEngine engine);
    static QString explanation(GlassEngine engine);
};

// Off, whole fingers or nails only.
VisualOptionRow *perFingerColorRow(SettingsContext &context, QWidget *parent = nullptr);

class HotkeyHintStyleRow : public QWidget {
public:
    explicit HotkeyHintStyleRow(SettingsContext &context, QWidget *parent = nullptr);
    // The colour row, shown only for the coloured look.
    QWidget *colorRow() const { return m_colorRow; }

private:
    QWidget *m_colorRow;
};

} // namespace fingora
