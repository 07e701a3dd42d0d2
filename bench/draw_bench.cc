// Throughput of the batch kernels and of the list writer beside the straightforward loops they
// replace, over the same spins and the same lines, with the ratio of each to its plain loop and
// what it costs in cycles of the core's clock. No cycle counter can be read here, and a shared
// machine's cores change speed, so the benchmark measures the clock itself, before and after
// every run, and prints it beside the cycles.
#include <benchmark/benchmark.h>
#include <time.h>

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

double thread_seconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Adds 16 * `loops` to `sum` one at a time, each addition waiting for the one before. Written out
// on x86-64, where the compiler would otherwise put register moves into the chain; elsewhere the
// empty statement keeps each addition in place after the one before.
inline void add_in_a_chain(std::uint64_t& sum, std::uint64_t loops)
{
#if defined(__x86_64__)
    asm volatile("1:\n\t.rept 16\n\taddq $1, %0\n\t.endr\n\tdecq %1\n\tjnz 1b"
                 : "+r"(sum), "+r"(loops)
                 :
                 : "cc");
#else
    for (std::uint64_t i = 0; i < 16 * loops; ++i) {
        sum += 1;
        asm volatile("" : "+r"(sum));
    }
#endif
}

// The core's clock in GHz: each addition of the chain waits for the one before, which takes a
// cycle on any core, so the chain's processor time gives the cycles a second. It takes some 20 ms.
double measure_clock_ghz()
{
    constexpr std::uint64_t kAdditions = std::uint64_t{1} << 26;
    std::uint64_t sum = 0;
    const double start = thread_seconds();
    add_in_a_chain(sum, kAdditions / 16);
    const double seconds = thread_seconds() - start;
    benchmark::DoNotOptimize(sum);
    return static_cast<double>(kAdditions) / seconds * 1e-9;
}

// Runs the timed loop that `timed` holds between two measurements of the clock, and reports both.
template <class Timed>
void time_beside_clock(benchmark::State& state, Timed timed)
{
    const double before = measure_clock_ghz();
    timed();
    const double after = measure_clock_ghz();
    state.counters["GHz_before"] = before;
    state.counters["GHz_after"] = after;
}

// Spins kSpinsPerRun times from the seed, the plain way, and returns where the source is then.
template <class Lottery>
RandomSource spin_run_plainly(Count& hits)
{
    RunOptions options;
    options.trial_limit = static_cast<std::int32_t>(kSpinsPerRun);
    RandomSource source;
    seed_random_source(source, kSeed);
    RunCounters counters;
    auto nothing = [](const RunCounters&) {};
    spin_plainly<Lottery>(options, source, counters, nothing, nothing);
    hits += counters.hits;
    return source;
}

// The blocks of generator outputs that a run takes, the outputs drawn again included: the steps
// of the generator from the seed to where the run leaves it.
template <class Lottery>
double blocks_per_run()
{
    static const double blocks = [] {
        Count hits = 0;
        const std::uint32_t end = spin_run_plainly<Lottery>(hits).state;
        RandomSource source;
        seed_random_source(source, kSeed);
        Count outputs = 0;
        for (std::uint32_t state = source.state; state != end; state = next_state(state))
            ++outputs;
        return static_cast<double>(outputs) / kBlockOutputs;
    }();
    return blocks;
}

// The same count on every row of an edition shows that all went through the same spins.
template <class Lottery>
void report_spins(benchmark::State& state, Count hits)
{
    state.SetItemsProcessed(state.iterations() * kSpinsPerRun);
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.counters["blocks"] = benchmark::Counter(blocks_per_run<Lottery>(),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

template <class Lottery>
void spin_plain(benchmark::State& state)
{
    Count hits = 0;
    time_beside_clock(state, [&] {
        for (auto _ : state)
            benchmark::DoNotOptimize(spin_run_plainly<Lottery>(hits).state);
    });
    report_spins<Lottery>(state, hits);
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
    time_beside_clock(state, [&] {
        for (auto _ : state) {
            RandomSource source;
            seed_random_source(source, kSeed);
            for (Count spins = 0; spins < kSpinsPerRun;) {
                BatchBudget budget{std::min(kSpinsPerRun - spins, kSpinsBetweenStopChecks),
                                   kMostHitsPerBatch};
                SpinBatch batch = spin_batch<Lottery>(path, source, budget, list);
                spins += batch.spins;
                hits += batch.hits;
            }
            benchmark::DoNotOptimize(source.state);
            benchmark::DoNotOptimize(list);
        }
    });
    report_spins<Lottery>(state, hits);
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
    time_beside_clock(state, [&] {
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
    });
    results_stream = previous;
    state.SetItemsProcessed(state.iterations() * kLinesPerRun);
}

// What one run of a benchmark measured, with the cycles that a unit of its work took: a block of
// outputs on a spin row, a line on a list row, at the clock measured about the run.
struct Measurement {
    double items_per_second;
    double clock_before;
    double clock_after;
    double cycles;
};

Measurement measurement_of(const benchmark::BenchmarkReporter::Run& run)
{
    const benchmark::UserCounters& counters = run.counters;
    Measurement measured{counters.at("items_per_second"), counters.at("GHz_before"),
                         counters.at("GHz_after"), 0};
    auto blocks = counters.find("blocks");
    const double units_per_second =
        blocks != counters.end() ? blocks->second.value : measured.items_per_second;
    measured.cycles = (measured.clock_before + measured.clock_after) / 2 * 1e9 / units_per_second;
    return measured;
}

struct Spread {
    double median;
    double least;
    double most;
};

Spread spread_of(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    const double median = values.size() % 2 ? values[middle]
                                            : (values[middle - 1] + values[middle]) / 2;
    return {median, values.front(), values.back()};
}

// A figure to four digits or more, without an exponent.
std::string figure(double value)
{
    const int decimals = value >= 1000 ? 0 : value >= 100 ? 1 : value >= 10 ? 2 : 3;
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// "median (least-most)"
std::string spread_text(const Spread& spread)
{
    return figure(spread.median) + " (" + figure(spread.least) + "-" + figure(spread.most) + ")";
}

// Prints the results as the console reporter does, each run's cycles beside its clock, then a
// summary of the runs of each benchmark (--benchmark_repetitions): the medians with the least and
// the most, and each one's speed over the plain loop of its group.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown = runs;
        for (Run& run : shown) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const Measurement measured = measurement_of(run);
            run.counters["cycles"] = measured.cycles;
            measured_[run.run_name.function_name].push_back(measured);
        }
        ConsoleReporter::ReportRuns(shown);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nEach figure is the median of the benchmark's runs, the least and the most in"
                    " brackets.\nThe clock was measured before and after each run; the cycles are"
                    " those of a block\nof %d outputs, on a list_lines row those of a line.\n\n",
                    kBlockOutputs);
        std::printf("%-16s %4s  %-24s %7s  %-19s %s\n", "benchmark", "runs", "million items/s",
                    "ratio", "clock GHz", "cycles");
        for (const auto& [name, runs] : measured_)
            print_summary_row(name, runs);
    }

private:
    static std::vector<double> million_items_per_second(const std::vector<Measurement>& runs)
    {
        std::vector<double> rates;
        for (const Measurement& run : runs)
            rates.push_back(run.items_per_second * 1e-6);
        return rates;
    }

    void print_summary_row(const std::string& name, const std::vector<Measurement>& runs) const
    {
        std::vector<double> clocks, cycles, readings;
        for (const Measurement& run : runs) {
            clocks.push_back((run.clock_before + run.clock_after) / 2);
            readings.insert(readings.end(), {run.clock_before, run.clock_after});
            cycles.push_back(run.cycles);
        }
        const Spread rate = spread_of(million_items_per_second(runs));
        const Spread reading = spread_of(readings);
        const Spread clock{spread_of(clocks).median, reading.least, reading.most};
        // Without its group's plain row, filtered out, a row has no ratio.
        auto plain = measured_.find(name.substr(0, name.find('/')) + "/plain");
        char ratio[16] = "      -";
        if (plain != measured_.end())
            std::snprintf(ratio, sizeof ratio, "%6.2fx",
                          rate.median / spread_of(million_items_per_second(plain->second)).median);
        std::printf("%-16s %4zu  %-24s %s  %-19s %s\n", name.c_str(), runs.size(),
                    spread_text(rate).c_str(), ratio, spread_text(clock).c_str(),
                    spread_text(spread_of(cycles)).c_str());
    }

    std::map<std::string, std::vector<Measurement>> measured_;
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
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
