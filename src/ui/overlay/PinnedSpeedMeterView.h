#pragma once
// The speed read-out pinned into the keyboard's bottom trailing corner: the period speeds that
// are on, then the live speed with its accuracy, stroke count and unit in small type, all on one
// baseline at a fixed height above the keyboard's bottom edge. It spans the keyboard area, draws
// in its corner, never takes clicks and never animates.

#include <QWidget>

namespace fingora {

class AppState;

class PinnedSpeedMeterView : public QWidget {
    Q_OBJECT
public:
    explicit PinnedSpeedMeterView(AppState &state, QWidget *parent = nullptr);

    // Reads the figures and repaints (the settings changed).
    void refresh();
    // Reads the figures again and repaints only when one changed (the clock's tick).
    void refreshFigures();
    // Spans whatever keyboard area it is given.
    QSize sizeHint() const override { return {100000, 100000}; }

    // The texts of the last refresh (tests, the gallery).
    QString periodsText() const { return m_periods; }
    QString smallsText() const { return m_smalls; }
    QString liveNumber() const { return m_number; }
    double baselineAboveBottom() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Whether the figures differ from the ones read before.
    bool readFigures();

    AppState &m_state;
    QString m_periods;
    QString m_smalls;
    QString m_number;
    bool m_typing = false;
};

} // namespace fingora
