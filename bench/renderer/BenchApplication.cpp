#include "BenchApplication.h"

#include <QApplication>

namespace fingora::bench {

void ensureGuiApplication()
{
    // Never destroyed: tearing the application down in the exit handlers, after the platform
    // plugin's statics are gone, crashed at exit and could lose the report written to a file.
    static QApplication *app = [] {
        if (qgetenv("QT_QPA_PLATFORM").isEmpty())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fingora_bench";
        static char *argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    Q_UNUSED(app);
}

} // namespace fingora::bench
