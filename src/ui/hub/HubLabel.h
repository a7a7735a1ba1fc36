#pragma once
// One text of a practice screen: its words, font and colour (or a leading-to-trailing gradient)
// read from the observed objects at each refresh. A single line may shrink to a least scale
// before it is cut with an ellipsis; a wrapping text breaks into lines at its width.

#include "model/renderer/Color.h"
#include "ui/hub/HubRefresh.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace fingora {

class HubLabel : public QWidget, public HubRefreshable {
    Q_OBJECT
public:
    explicit HubLabel(QWidget *parent = nullptr);
    HubLabel(const QString &text, const QFont &font, std::function<Color()> color,
        QWidget *parent = nullptr);

    void setText(const QString &text);
    void setText(std::function<QString()> text);
    void setColor(std::function<Color()> color);
    // Colours of a leading-to-trailing gradient; one colour fills plainly.
    void setFill(std::function<QList<Color>()> fill);
    void setTextFont(const QFont &font);
    // The least scale a single line may shrink to before it is cut.
    void setMinimumScale(double scale);
    // Breaks into lines at the widget's width, each line aligned as given.
    void setWraps(bool wraps, Qt::Alignment lineAlignment = Qt::AlignLeft);
    void setAlignment(Qt::Alignment alignment);
    void setLineSpacing(double extra);

    const QString &text() const { return m_text; }
    // The colours it is drawn in now (one for a plain fill).
    QList<Color> colors() const { return m_fill ? m_fill() : QList<Color> {}; }

    void refresh() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_wraps; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<QString()> m_textSource;
    std::function<QList<Color>()> m_fill;
    QString m_text;
    QFont m_font;
    double m_minimumScale = 1;
    bool m_wraps = false;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment m_lineAlignment = Qt::AlignLeft;
    double m_lineSpacing = 0;
};

} // namespace fingora
