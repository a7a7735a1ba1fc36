#pragma once
// A button that is only a symbol image (the settings window's close and hide buttons), on a
// round plate when it has one; a little brighter under the pointer.

#include <QAbstractButton>
#include <QColor>

namespace fingora {

class SymbolButton : public QAbstractButton {
public:
    // `plate` invalid: no plate. The symbol is drawn `symbolSize` points large, centred.
    SymbolButton(const QString &symbol, double symbolSize, const QColor &ink, QSize size,
        const QColor &plate = QColor(), QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    double m_symbolSize;
    QColor m_ink;
    QColor m_plate;
};

} // namespace fingora
