#pragma once
// The dark rounded card that groups the rows of a section (grey 0.17, corner radius 10, 12 pt
// inside), the thin line between its rows, and the indented block of settings that belong to
// the row above (marked by an accent bar).

#include <QWidget>

class QVBoxLayout;

namespace fingora {

class SettingsCard : public QWidget {
public:
    explicit SettingsCard(QWidget *parent = nullptr);
    QVBoxLayout *rows() const { return m_rows; }
    void addRow(QWidget *row);
    // A thin line as the next row.
    void addDivider();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_rows;
};

class CardDivider : public QWidget {
public:
    explicit CardDivider(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class SubSetting : public QWidget {
public:
    explicit SubSetting(QWidget *parent = nullptr);
    QVBoxLayout *rows() const { return m_rows; }
    void addRow(QWidget *row);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_rows;
};

} // namespace fingora
