#include "support/TestPaths.h"

namespace fingora {

// Only this file is compiled with the source path, so the compiler cache can share every other
// test object between checkouts; __FILE__ would not do, as the cache may make it relative.
QString testsSourceDir()
{
    return QStringLiteral(FINGORA_TESTS_DIR);
}

} // namespace fingora
