#include "BenchApplication.h"

#include <QApplication>

#include <memory>

namespace fingora::bench {

void ensureGuiApplication()
{
    static std::unique_ptr<QApplication> app = [] {
        if (qgetenv("QT_QPA_PLATFORM").isEmpty())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fingora_bench";
        static char *argv[] = {name, nullptr};
        return std::make_unique<QApplication>(argc, argv);
    }();
}

} // namespace fingora::bench
