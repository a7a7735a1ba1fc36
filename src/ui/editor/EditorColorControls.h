#pragma once
// The keyboard editor's colour controls: a round swatch button, the nine-column swatch grid of
// the key colours, the hue and tone bars that derive a colour from the one in use, and the
// compact row of a few swatches with a colour wheel that opens the bars under it. They only
// report colours; the page writes the design.

#include "model/renderer/Color.h"

#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace fingora {

namespace HueTone {
class ToneDrag;
}

class EditorSwatch : public QAbstractButton {
public:
    EditorSwatch(const QString &hex, double size, std::function<bool()> isSelected,
        QWidget *parent = nullptr);

    const QString &hex() const { return m_hex; }
    // The swatch's colour; grey when the text is no colour.
    Color color() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QString m_hex;
    std::function<bool()> m_isSelected;
};

class SwatchGrid : public QWidget {
public:
    // `current` is compared with the entries ignoring letter case.
    SwatchGrid(const QStringList &palette, std::function<QString()> current,
        std::function<void(const QString &)> pick, QWidget *parent = nullptr);
    QList<EditorSwatch *> swatches() const { return m_swatches; }

private:
    QList<EditorSwatch *> m_swatches;
};

class HueToneBars : public QWidget {
public:
    HueToneBars(std::function<Color()> color, std::function<void(const Color &)> onChange,
        QWidget *parent = nullptr);
    ~HueToneBars() override;

    QSize sizeHint() const override { return {300, 40}; }
    QSize minimumSizeHint() const override { return {160, 40}; }
    // The two tracks, in this widget's coordinates.
    QRectF hueTrack() const;
    QRectF toneTrack() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Bar { none, hue, tone };
    void dragTo(double x);

    std::function<Color()> m_color;
    std::function<void(const Color &)> m_onChange;
    Bar m_dragging = Bar::none;
    std::unique_ptr<HueTone::ToneDrag> m_toneDrag;
};

class CompactColorRow : public QWidget {
public:
    CompactColorRow(std::function<QString()> title, std::function<Color()> color,
        const QStringList &palette, std::function<void(const Color &)> pick,
        QWidget *parent = nullptr);

    bool barsShown() const;
    void retranslate();

private:
    std::function<QString()> m_title;
    QLabel *m_titleLabel;
    QWidget *m_wheel = nullptr;
    HueToneBars *m_bars;
};

} // namespace fingora
