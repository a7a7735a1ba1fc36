#pragma once
// The tour's closing pages: the practice page (type «fjell» while the sandbox keyboard lights
// each key and five tiles light as the word comes right) and the summary (the keyboard with the
// user's own look, the size, the key look and the placement).

#include "ui/tour/TourPage.h"

class QLabel;
class QLineEdit;

namespace fingora {


class TourPracticePage : public TourPage {
public:
    explicit TourPracticePage(TourContext &context, QWidget *parent = nullptr);
    void refresh() override;
    QLineEdit *field() const { return m_field; }

private:
    class Tiles;
    Tiles *m_tiles;
    QLineEdit *m_field;
    QLabel *m_closing;
};

class TourSummaryPage : public TourPage {
public:
    explicit TourSummaryPage(TourContext &context, QWidget *parent = nullptr);
    void refresh() override;
    QStringList facts() const;

private:
    QWidget *m_facts;
};

} // namespace fingora
