#pragma once

#include <QString>

namespace fingora {

// The tests folder of the source tree, for fixtures kept beside the tests.
QString testsSourceDir();

} // namespace fingora
