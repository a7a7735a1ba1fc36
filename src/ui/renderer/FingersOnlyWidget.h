#pragma once
// Hosts the fingers-only display mode: rebuilt from each new input, repainted only when the mode's
// value changed.

#include "model/renderer/FingersOnlyView.h"

#include <QWidget>

#include <optional>

namespace fingora {

class FingersOnlyWidget : public QWidget {
public:
    explicit FingersOnlyWidget(QWidget *parent = nullptr);

    void setInput(const DisplayModeInput &input);
    const FingersOnlyView &view() const { return m_view; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FingersOnlyView m_view;
};

} // namespace fingora
