// The cost of making practice lines: building drills from texts and words, and the generators
// the engines call at every reload (the shipped word lists are read once, then cached).

#include "model/practice/Corpus.h"
#include "model/practice/PracticeContent.h"

#include <benchmark/benchmark.h>

using namespace fingora;
namespace PC = PracticeContent;

namespace {

const QString sentence
    = QStringLiteral("the quick brown fox jumps over the lazy dog while the sun sets slowly");

void customText(benchmark::State &state)
{
    const QString text = sentence.repeated(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(PC::customDrill(text));
    state.SetItemsProcessed(state.iterations() * text.size());
}
BENCHMARK(customText)->Arg(1)->Arg(70);

void hangulWord(benchmark::State &state)
{
    const QString word = QString::fromUtf8("괜찮습니다");
    for (auto _ : state)
        benchmark::DoNotOptimize(PC::hangulDrill(word));
}
BENCHMARK(hangulWord);

void kanaWord(benchmark::State &state)
{
    const QString word = QString::fromUtf8("さくらのはな");
    for (auto _ : state)
        benchmark::DoNotOptimize(PC::drill(word, PC::scriptTable(InputScript::kana)));
}
BENCHMARK(kanaWord);

void generatedWordLines(benchmark::State &state)
{
    const auto route = PC::corpusRoute(InputScript::hangul, std::nullopt);
    Corpus::lines(route->id);
    std::int64_t seed = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(PC::generatedWords(*route, PracticeLevel::advanced, 4, seed++));
}
BENCHMARK(generatedWordLines)->Unit(benchmark::kMillisecond);

void ladderPlan(benchmark::State &state)
{
    const auto script = state.range(0) == 0 ? std::nullopt : std::optional(InputScript::kana);
    PC::stages(script, std::nullopt);
    for (auto _ : state)
        benchmark::DoNotOptimize(PC::stages(script, std::nullopt));
}
BENCHMARK(ladderPlan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void keyStageRemix(benchmark::State &state)
{
    const auto stage = PC::stages(std::nullopt, std::nullopt)[5];
    int variant = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PC::remixedLines(stage, std::nullopt, std::nullopt, variant++, {"E", "R"}));
}
BENCHMARK(keyStageRemix);

} // namespace
