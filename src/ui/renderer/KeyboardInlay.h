#pragma once
// A layer another widget keeps (the hands, the coach's cue) that a keyboard draws between its
// keys and the legends it brings back over them, so that the window paints one picture a frame
// rather than a widget over a widget. The widget keeps its own state and asks for repaints of
// its own area as before; once inlaid, it paints nothing itself.

class QPainter;
class QRegion;
class QWidget;

namespace fingora {

class KeyboardInlay {
public:
    virtual ~KeyboardInlay() = default;
    // The widget whose area the layer covers.
    virtual QWidget *inlayWidget() = 0;
    // Paints `region` (in the widget's coordinates) with the painter at the widget's origin.
    virtual void paintInlay(QPainter &painter, const QRegion &region) = 0;
    // Whether a keyboard draws the layer.
    bool isInlaid() const { return m_inlaid; }
    void setInlaid(bool inlaid) { m_inlaid = inlaid; }

private:
    bool m_inlaid = false;
};

} // namespace fingora
