#pragma once
// The speed counter's smaller views as scenes: the miniature card and the look swatch that the
// settings show, a row of the card's hide menu, the result card of the quick test, and the hint
// that tells how to get the counter back. Also the counter's fonts, the hue turn of the rgb look
// and a widget that shows any scene.

#include "model/counter/CounterPalette.h"
#include "model/counter/TestShareCard.h"
#include "model/renderer/TextStyle.h"
#include "ui/counter/CounterScene.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace fingora {

namespace CounterFonts {
// The condensed face of the big figures.
QFont figures(double size);
// The face of every label and small figure.
QFont label(double size);
QFont system(double size, FontWeight weight);
} // namespace CounterFonts

namespace CounterViews {

// The palette with the hue of everything drawn over the surface turned by `degrees` (greys stay
// grey); the surface and its outline keep their colours.
CounterPalette hueTurned(const CounterPalette &palette, double degrees);

// A miniature counter card with fixed sample figures, 190 wide.
SceneRef settingsPreview(const CounterPalette &palette);
// One look in its own colours, filling `size`.
SceneRef lookSwatch(CounterLook look, QSizeF size);
// A row of the hide menu: an icon and a label that light up while the pointer is over it.
SceneRef menuRow(const CounterPalette &palette, const QString &icon, const QString &label,
    std::function<void()> action, bool hovered, const QString &hoverKey);
// A rank's name pill and its five dots.
SceneRef rankBadge(const CounterPalette &palette, TestRank rank);
// The fixed dark result card, 456 wide with its transparent margin.
SceneRef shareCard(const TestShareCard &card);
// The card drawn into an image at `scale` pixels per point; null when it cannot be drawn.
QImage renderShareCard(const TestShareCard &card, double scale = 2.0);
// The hint's capsule with the speedometer and the message, wrapped within 280.
SceneRef hint(const QString &message);

} // namespace CounterViews

// A widget that shows the scene its builder makes, rebuilt on `refresh`.
class SceneView : public QWidget {
    Q_OBJECT
public:
    explicit SceneView(std::function<SceneRef()> build, QWidget *parent = nullptr);
    void refresh();
    QSize sizeHint() const override;
    const SceneNode *scene() const { return m_scene.get(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<SceneRef()> m_build;
    SceneRef m_scene;
    QSizeF m_size;
};

} // namespace fingora
