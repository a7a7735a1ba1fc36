// The cost of reading a string table full of faulty lines: every problem names its line, which
// must not mean counting the lines from the start of the file each time.

#include "model/keymodel/StringsFile.h"

#include <benchmark/benchmark.h>

#include <QLoggingCategory>

using namespace fingora;

namespace {

void faultyLines(benchmark::State &state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("com.fingora.app.l10n.warning=false"));
    QByteArray text;
    for (int i = 0; i < state.range(0); ++i)
        text += "\"key" + QByteArray::number(i) + "\" = oops oops;\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(StringsFile::parse(text));
    state.SetBytesProcessed(state.iterations() * text.size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(faultyLines)->RangeMultiplier(4)->Range(1024, 65536)->Complexity();

} // namespace
