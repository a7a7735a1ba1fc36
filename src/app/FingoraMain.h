#pragma once
// The program as it runs on a desktop: the X11 backends, the single-instance claim, the signal
// and session handling and the event loop around Program. `launched` (if any) runs once right
// after the launch order, with the running program (test drivers hook in there).

#include <functional>

namespace fingora {

class Program;

int runFingora(int argc, char *argv[], const std::function<void(Program &)> &launched = {});

} // namespace fingora
