#include "ui/pickers/QuickPickers.h"

// Placeholder until the pickers themselves exist: the pills stay clickable and open nothing.

namespace fingora::QuickPickers {

void open(QuickPicker, AppState &, OpenSettingsFn, QRect, QWidget *) { }

bool isOpen() { return false; }

void closeAll() { }

} // namespace fingora::QuickPickers
