// qingtan-check's outputs for a title dense with variants ("顶 级 顶 级 …", every pair a variant of 顶级): the
// variant section and the JSON line against the check they are made from, as the baseline in the same run. Each
// output is one pass over the title and its findings, so its time grows as the check's does.
#include "FindingDetails.h"
#include "GbkCodec.h"
#include "JsonReport.h"
#include "TitleCheck.h"

#include <benchmark/benchmark.h>

#include <string>

namespace qingtan::bench {
namespace {

const ShowStatusFn kIgnoreStatus = [](const AnsiText&, ColorRef) {};

struct DenseTitle {
    WordLibrary library;
    VariantNormalizer normalizer{TraditionalToSimplified::Load()};
    WordMatcher matcher;
    std::u16string title;
    CheckState check;

    explicit DenseTitle(std::size_t characters) : library(denseLibrary()), matcher(library, &normalizer) {
        for (std::size_t i = 0; i < characters; ++i) {
            title += i % 4 == 0 ? u'顶' : i % 4 == 2 ? u'级' : u' ';
        }
        RunCheck(check, matcher, title, {}, kIgnoreStatus);
    }

    static WordLibrary denseLibrary() {
        WordLibrary library;
        library[Category::General] = {GbkCodec::fromUtf8("顶级")};
        return library;
    }
};

void BM_CheckDenseTitle(benchmark::State& state) {
    DenseTitle dense(static_cast<std::size_t>(state.range(0)));
    CheckState check;
    for (auto _ : state) {
        RunCheck(check, dense.matcher, dense.title, {}, kIgnoreStatus);
        benchmark::DoNotOptimize(check.variants.data());
    }
    state.counters["variants"] = static_cast<double>(check.variants.size());
}

void BM_VariantSectionOfDenseTitle(benchmark::State& state) {
    const DenseTitle dense(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindingDetailsText(dense.check, dense.matcher, kAllTicked));
    }
}

void BM_JsonLineOfDenseTitle(benchmark::State& state) {
    const DenseTitle dense(static_cast<std::size_t>(state.range(0)));
    const std::string titleUtf8 = GbkCodec::wideToUtf8(dense.title);
    for (auto _ : state) {
        benchmark::DoNotOptimize(JsonReportLine(titleUtf8, dense.check, dense.matcher, kAllTicked));
    }
}

void DenseSizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(90000)->ArgName("chars")->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_CheckDenseTitle)->Apply(DenseSizes);
BENCHMARK(BM_VariantSectionOfDenseTitle)->Apply(DenseSizes);
BENCHMARK(BM_JsonLineOfDenseTitle)->Apply(DenseSizes);

} // namespace
} // namespace qingtan::bench

BENCHMARK_MAIN();
