#pragma once
// The keyboard editor's own small controls, drawn for its dark page: chips (filled accent for
// the main choice, quiet outline otherwise), the grid of ready-made legends, the on/off switch,
// the small upper-case section titles and the grey hints. They keep no settings: they show what
// their functions return and call back on a click.

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace fingora {

class EditorChip : public QAbstractButton {
public:
    // `symbol` may be empty (text only).
    EditorChip(std::function<QString()> text, bool prominent, QWidget *parent = nullptr,
        const QString &symbol = {}, double fontSize = 10.5, bool semibold = true);

    void setProminent(bool prominent);
    bool isProminent() const { return m_prominent; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QFont labelFont() const;

    std::function<QString()> m_text;
    bool m_prominent;
    QString m_symbol;
    double m_fontSize;
    bool m_semibold;
};

// Cells 32 to 44 wide, as many to a row as fit, 5 apart; the current value filled in accent.
class LegendGrid : public QWidget {
public:
    using CellPainter = std::function<void(QPainter &, const QRectF &, const QString &)>;
    LegendGrid(QStringList items, std::function<std::optional<QString>()> current,
        CellPainter content, std::function<void(const QString &)> pick, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    // The cell rectangles at the current width, in item order.
    QList<QRectF> cellRects() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int indexAt(const QPointF &point) const;

    QStringList m_items;
    std::function<std::optional<QString>()> m_current;
    CellPainter m_content;
    std::function<void(const QString &)> m_pick;
    int m_hover = -1;
};

// A 34 × 20 switch that only reports clicks; its owner flips the setting and the knob follows.
class EditorSwitch : public QAbstractButton {
public:
    EditorSwitch(std::function<bool()> isOn, QWidget *parent = nullptr);
    // Moves the knob (eased over 0.15 s) when the state it shows changed.
    void sync();
    QSize sizeHint() const override { return {34, 20}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<bool()> m_isOn;
    double m_knob = 0;
    QVariantAnimation *m_animation;
};

// The small heading above each group of the page, upper-cased and spaced.
class EditorSectionTitle : public QLabel {
public:
    EditorSectionTitle(std::function<QString()> text, QWidget *parent = nullptr);
    void retranslate();

private:
    std::function<QString()> m_text;
};

// A short explanation in grey that wraps rather than being cut.
class EditorHint : public QLabel {
public:
    EditorHint(std::function<QString()> text, QWidget *parent = nullptr, double opacity = 0.6);
    void retranslate();

private:
    std::function<QString()> m_text;
};

namespace EditorStyle {
// The text of a text key in the interface language.
QString text(const char *key);
} // namespace EditorStyle

} // namespace fingora
