#include "ui/kit/Retranslation.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace fingora {

void retranslateAllWidgets()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    for (QWidget *widget : QApplication::allWidgets()) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(widget, &change);
        widget->updateGeometry();
        widget->update();
    }
}

} // namespace fingora
