// Throughput of the fast spin kernels and of the line writer beside the plain loops they
// replace, over the same spins and the same lines, with the ratio of each to its plain loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/results.h"
#include "sim/lottery.h"
#include "sim/run.h"
#include "sim/spin_kernel.h"

namespace {

constexpr Count kSpinsPerRun = Count{1} << 28;
constexpr Count kLinesPerRun = 1'000'000;
constexpr std::uint16_t kSeed = 1;

enum class Spinner { plain, scalar, avx2, avx512 };

template <class Lottery>
SpinStretch spin(Spinner spinner, RandomSource& source, Count budget)
{
    switch (spinner) {
    case Spinner::plain:
        return spin_one_by_one<Lottery>(source, budget);
    case Spinner::scalar:
        return spin_until_hit<Lottery>(KernelPath::scalar, source, budget);
    case Spinner::avx2:
        return spin_until_hit<Lottery>(KernelPath::avx2, source, budget);
    default:
        return spin_until_hit<Lottery>(KernelPath::avx512, source, budget);
    }
}

bool runs_here(Spinner spinner)
{
    if (spinner == Spinner::avx2)
        return kernel_path_supported(KernelPath::avx2);
    if (spinner == Spinner::avx512)
        return kernel_path_supported(KernelPath::avx512);
    return true;
}

// kSpinsPerRun spins from the same seed, as the run loop makes them: one call per hit.
template <class Lottery>
void spin_run(benchmark::State& state, Spinner spinner)
{
    if (!runs_here(spinner)) {
        state.SkipWithError("this processor cannot run the kernel");
        return;
    }
    Count hits = 0;
    for (auto _ : state) {
        RandomSource source;
        seed_random_source(source, kSeed);
        for (Count spins = 0; spins < kSpinsPerRun;) {
            SpinStretch stretch = spin<Lottery>(spinner, source, kSpinsPerRun - spins);
            spins += stretch.spins;
            hits += stretch.hit;
        }
        benchmark::DoNotOptimize(source.state);
    }
    state.SetItemsProcessed(state.iterations() * kSpinsPerRun);
    // The same count on every row of an edition shows that all went through the same spins.
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// The list line as it used to be written, a printf per field.
void write_list_line_with_printf(const RunOptions& options, const RunCounters& counters)
{
    if (options.show_hit_number)
        std::fprintf(results_stream, "%8lld ", counters.hits);
    std::fprintf(results_stream, "%5lld", counters.interval);
    if (options.show_running)
        std::fprintf(results_stream, " %10lld %7.2f", counters.spins, average_interval(counters));
    std::fputs("\n", results_stream);
}

// kLinesPerRun lines of -m -i into a temporary file, with intervals like a run's.
void write_lines(benchmark::State& state, bool with_printf)
{
    RunOptions options;
    options.show_hit_number = true;
    options.show_running = true;
    std::FILE* previous = results_stream;
    for (auto _ : state) {
        results_stream = std::tmpfile();
        RunCounters counters;
        for (Count line = 0; line < kLinesPerRun; ++line) {
            counters.hits += 1;
            counters.interval = 1 + (line * 7919) % 1000;
            counters.spins += counters.interval;
            if (with_printf)
                write_list_line_with_printf(options, counters);
            else
                write_list_line(options, counters);
        }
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

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const std::pair<const char*, Spinner> spinners[] = {
        {"plain", Spinner::plain},
        {"scalar", Spinner::scalar},
        {"avx2", Spinner::avx2},
        {"avx512", Spinner::avx512},
    };
    for (auto [name, spinner] : spinners)
        benchmark::RegisterBenchmark((std::string("drawone/") + name).c_str(),
                                     spin_run<SingleStageLottery>, spinner);
    for (auto [name, spinner] : spinners)
        benchmark::RegisterBenchmark((std::string("drawtwo/") + name).c_str(),
                                     spin_run<TwoStageLottery>, spinner);
    benchmark::RegisterBenchmark("list_lines/plain", write_lines, true);
    benchmark::RegisterBenchmark("list_lines/fast", write_lines, false);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
