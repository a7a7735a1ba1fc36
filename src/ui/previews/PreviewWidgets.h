#pragma once
// The widgets that host the setting previews and the setting rows built around them.
// `PreviewWidget` paints any preview value into its own rectangle, asking for the value at
// every paint so it follows the settings (and the layout's key labels) it was built from.
// `KeyboardLookTile` is one tile of the look chooser; `HandsVisibilityCard` the hands switch
// with its illustration.

#include "model/renderer/KeyboardLook.h"
#include "ui/settings/Binding.h"
#include "ui/settings/PreviewScope.h"

#include <QWidget>

#include <cmath>
#include <functional>

class QPainter;

namespace fingora {

class AppState;
class BrightToggle;
class RefreshHub;
class SettingsText;

class PreviewWidget : public QWidget {
public:
    using Paint = std::function<void(QPainter &, const QRectF &)>;

    // `nominal` is the size the preview is drawn for (its size hint); empty: fill what it gets.
    explicit PreviewWidget(Paint paint, QSize nominal = {}, QWidget *parent = nullptr);

    // A widget that paints `make()`'s value, made anew at every paint. A preview that keeps a
    // size of its own whatever it is offered asks for that size, unless `nominal` says otherwise.
    template<class MakePreview>
    static PreviewWidget *of(MakePreview make, QSize nominal = {}, QWidget *parent = nullptr)
    {
        if constexpr (requires { make().size(); }) {
            if (nominal.isEmpty()) {
                const QSizeF own = make().size();
                nominal = QSize(int(std::ceil(own.width())), int(std::ceil(own.height())));
            }
        }
        return new PreviewWidget(
            [make](QPainter &p, const QRectF &r) { make().paint(p, r); }, nominal, parent);
    }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Paint m_paint;
    QSize m_nominal;
};

class KeyboardLookTile : public QWidget, public PreviewAware {
public:
    KeyboardLookTile(RefreshHub &hub, AppState &state, KeyboardLook look,
        std::function<QString()> title, QWidget *parent = nullptr);

    bool isSelected() const;
    // The 66 pt high area the preview fills, less its padding (tile coordinates).
    QRectF previewArea() const;
    // The hover help of a look.
    static QString helpText(KeyboardLook look);

    void previewsActiveChanged() override { update(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    AppState &m_state;
    KeyboardLook m_look;
    std::function<QString()> m_title;
};

class HandsVisibilityCard : public QWidget {
public:
    HandsVisibilityCard(RefreshHub &hub, Binding<bool> isOn, QWidget *parent = nullptr);

    // How far the hands have faded in: 0 hidden, 1 shown.
    double handsOpacity() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class Illustration;
    Binding<bool> m_isOn;
    Illustration *m_illustration;
    SettingsText *m_detail;
    QWidget *m_badge;
};

} // namespace fingora
