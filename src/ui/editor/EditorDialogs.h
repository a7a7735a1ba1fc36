#pragma once
// The keyboard editor's two modal dialogs: the picture chooser and the text prompt. Both come to
// the front above the settings panel and the overlay, and block the page until they close.

#include <QRect>
#include <QString>

#include <optional>

class QFileDialog;
class QWidget;

namespace fingora {

class PanelWindowSystem;

namespace EditorDialogs {

// The stacking level of the dialogs: above the settings panel (1001) and the overlay (1000).
inline constexpr int stackingLevel = 1002;

// The name filter of the picture chooser: of png, jpg, jpeg, svg, heic, heif, gif, tif, tiff and
// webp, those an image reader here can open.
QString pictureFilter();
// Qt's own picture chooser (where the desktop has none) made as large as its columns and
// places need, within the screen of `near`, and centred over `near`'s window.
void fitPictureChooser(QFileDialog &dialog, QWidget *near);
// What the desktop's picture chooser (another program's window) is held to: three quarters of
// the work area of `near`'s screen each way, about its centre, in device pixels. It sizes itself
// by its font, and where the screen has many dots per inch it comes out as large as the screen.
// Empty without a screen.
QRect desktopChooserBounds(QWidget *near);
// Where the picture chooser opens: the user's pictures folder (XDG_PICTURES_DIR), else home.
QString picturesFolder();
// One picture file, or none when cancelled. `windows` may be null.
std::optional<QString> chooseImage(QWidget *parent, PanelWindowSystem *windows);
// The text typed, trimmed and cut to its first 8 characters; none when cancelled or empty.
std::optional<QString> askForText(const QString &initial, QWidget *parent, PanelWindowSystem *windows);

} // namespace EditorDialogs

} // namespace fingora
