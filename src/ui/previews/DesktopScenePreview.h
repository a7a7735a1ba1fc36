#pragma once
// The two small desktop scenes on the startup section's visibility cards, each with or without
// the program's keyboard icon: `dock` a launcher panel at the bottom of a wallpaper (the Dock
// setting has no Linux effect; the panel stands for the taskbars and docks of Linux desktops)
// and `menuBar` the top panel with its tray area, where the tray icon shows. Static pictures:
// they redraw when the value they show changes.

#include <QWidget>

#include <functional>

namespace fingora {

class DesktopScenePreview : public QWidget {
public:
    enum class Scene { dock, menuBar };

    DesktopScenePreview(Scene scene, std::function<bool()> showApp, QWidget *parent = nullptr);

    // Draws the scene into `rect` with or without the program's icon.
    static void paintScene(QPainter &painter, const QRectF &rect, Scene scene, bool showApp);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Scene m_scene;
    std::function<bool()> m_showApp;
};

} // namespace fingora
