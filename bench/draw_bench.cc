// Throughput of the batch kernels and of the list writer beside the straightforward loops they
// replace, over the same spins and the same lines, with the ratio of each to its plain loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/results.h"
#include "common/results_line.h"
#include "plain_loop.h"
#include "sim/lottery.h"
#include "sim/run.h"
#include "sim/spin_kernel.h"

namespace {

constexpr Count kSpinsPerRun = Count{1} << 28;
constexpr Count kLinesPerRun = 1'000'000;
constexpr std::uint16_t kSeed = 1;

// The same count on every row of an edition shows that all went through the same spins.
void report_hits(benchmark::State& state, Count hits)
{
    state.SetItemsProcessed(state.iterations() * kSpinsPerRun);
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

template <class Lottery>
void spin_plain(benchmark::State& state)
{
    RunOptions options;
    options.trial_limit = static_cast<std::int32_t>(kSpinsPerRun);
    Count hits = 0;
    for (auto _ : state) {
        RandomSource source;
        seed_random_source(source, kSeed);
        RunCounters counters;
        auto nothing = [](const RunCounters&) {};
        spin_plainly<Lottery>(options, source, counters, nothing, nothing);
        hits += counters.hits;
        benchmark::DoNotOptimize(source.state);
    }
    report_hits(state, hits);
}

// kSpinsPerRun spins from the same seed, as the run makes them: batch after batch.
template <class Lottery>
void spin_batches(benchmark::State& state, KernelPath path)
{
    if (!kernel_path_supported(path)) {
        state.SkipWithError("this processor cannot run the kernel");
        return;
    }
    Count hits = 0;
    HitList list;
    for (auto _ : state) {
        RandomSource source;
        seed_random_source(source, kSeed);
        for (Count spins = 0; spins < kSpinsPerRun;) {
            BatchBudget budget{std::min(kSpinsPerRun - spins, Count{1} << 22), kMostHitsPerBatch};
            SpinBatch batch = spin_batch<Lottery>(path, source, budget, list);
            spins += batch.spins;
            hits += batch.hits;
        }
        benchmark::DoNotOptimize(source.state);
        benchmark::DoNotOptimize(list);
    }
    report_hits(state, hits);
}

// kLinesPerRun lines of -m -i into a temporary file, with intervals like a run's.
void write_lines(benchmark::State& state, bool with_printf)
{
    RunOptions options;
    options.show_hit_number = true;
    options.show_running = true;
    const ListLayout layout = make_list_layout(options);
    static ResultsBlock block;
    std::FILE* previous = results_stream;
    for (auto _ : state) {
        results_stream = std::tmpfile();
        open_results_block(block);
        RunCounters counters;
        for (Count line = 0; line < kLinesPerRun; ++line) {
            counters.hits += 1;
            counters.interval = 1 + (line * 7919) % 1000;
            counters.spins += counters.interval;
            if (with_printf)
                write_list_line_with_printf(options, counters);
            else
                write_list_line(layout, counters, block);
        }
        flush_results_block(block);
        std::fclose(results_stream);
    }
    results_stream = previous;
    state.SetItemsProcessed(state.iterations() * kLinesPerRun);
}

// Prints the results as the console reporter does, then each one's speed over the plain loop
// of its group.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred)
                rates_[run.benchmark_name()] = run.counters.at("items_per_second");
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-24s %14s %8s\n", "benchmark", "items/s", "ratio");
        for (const auto& [name, rate] : rates_) {
            auto plain = rates_.find(name.substr(0, name.find('/')) + "/plain");
            if (plain != rates_.end())
                std::printf("%-24s %14.3e %7.2fx\n", name.c_str(), rate, rate / plain->second);
        }
    }

private:
    std::map<std::string, double> rates_;
};

template <class Lottery>
void register_spinners(const std::string& edition)
{
    benchmark::RegisterBenchmark((edition + "/plain").c_str(), spin_plain<Lottery>);
    const std::pair<const char*, KernelPath> paths[] = {
        {"scalar", KernelPath::scalar},
        {"avx2", KernelPath::avx2},
        {"avx512", KernelPath::avx512},
    };
    for (auto [name, path] : paths)
        benchmark::RegisterBenchmark((edition + "/" + name).c_str(), spin_batches<Lottery>, path);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    register_spinners<SingleStageLottery>("drawone");
    register_spinners<TwoStageLottery>("drawtwo");
    benchmark::RegisterBenchmark("list_lines/plain", write_lines, true);
    benchmark::RegisterBenchmark("list_lines/fast", write_lines, false);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
