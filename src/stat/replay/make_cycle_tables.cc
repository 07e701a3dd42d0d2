// Writes the source of the cycle tables (stat/replay/cycle_tables.h) for drawstat:
//     make_cycle_tables FILE
// It runs once while building, optimised whatever the build, since one lap is 2^31 outputs.
#include <cstdio>
#include <string>
#include <vector>

#include "sim/lottery.h"
#include "stat/replay/cycle.h"
#include "stat/replay/cycle_tables.h"
#include "stat/replay/replay.h"

namespace {

// The lap is spun in batches that stay well short of its end, then spin by spin.
constexpr std::uint64_t kOutputsSpunSpinBySpin = 4096;

struct LapFigures {
    Count spins = 0;
    Count hits = 0;
    std::vector<Count> counts;
};

// A state after which every run starts a spin: the lap starts there, so that it is parsed as
// every run that passes it parses it.
std::uint32_t spin_boundary_state(Program program)
{
    RandomSource source{0};
    while (!every_run_starts_a_spin_after(program, next_output(source))) {
    }
    return source.state;
}

void count_interval(LapFigures& lap, Count interval)
{
    if (lap.counts.size() <= static_cast<std::size_t>(interval))
        lap.counts.resize(static_cast<std::size_t>(interval) + 1);
    ++lap.counts[static_cast<std::size_t>(interval)];
    ++lap.hits;
}

// One lap from a spin boundary back to it, on the fastest kernel. Each batch travels less than
// the rest of the lap, so that the distance travelled, read from the states, never wraps.
bool spin_lap(Program program, LapFigures& lap)
{
    RandomSource source{spin_boundary_state(program)};
    std::uint64_t position = cycle_position(source.state);
    std::uint64_t travelled = 0;
    Count first_hit = -1;
    Count last_hit = 0;
    HitList hits;
    while (travelled < kCycleLength) {
        std::uint64_t rest = kCycleLength - travelled;
        Count spins = rest > kOutputsSpunSpinBySpin ? static_cast<Count>(rest / 2) : 1;
        BatchBudget budget{std::min(spins, kMostSpinsPerReplayBatch), kMostHitsPerBatch};
        SpinBatch batch = spin_program(program, replay_kernel(), source, budget, hits);
        for (int hit = 0; hit < batch.hits; ++hit) {
            Count at = lap.spins + hits.spins_at[hit];
            if (first_hit < 0)
                first_hit = at;
            else
                count_interval(lap, at - last_hit);
            last_hit = at;
        }
        lap.spins += batch.spins;
        std::uint64_t next = cycle_position(source.state);
        travelled += cycle_distance(position, next);
        position = next;
    }
    // The interval that spans the lap's start.
    count_interval(lap, lap.spins - last_hit + first_hit);
    return travelled == kCycleLength;
}

struct SeedFigures {
    std::vector<std::uint32_t> first_intervals;
    std::vector<std::uint32_t> spins_at_thousandth_hit;
};

SeedFigures replay_seeds(Program program)
{
    SeedFigures figures;
    for (int seed = 0; seed < kSeedCount; ++seed) {
        Replay replay = start_replay(program, static_cast<Seed>(seed));
        figures.first_intervals.push_back(static_cast<std::uint32_t>(take_interval(replay)));
        while (replay.hits_taken < kHitsPerTabledBriefLine)
            take_interval(replay);
        figures.spins_at_thousandth_hit.push_back(static_cast<std::uint32_t>(replay.spins));
    }
    return figures;
}

template <class Value>
void write_numbers(std::FILE* out, const std::vector<Value>& numbers)
{
    constexpr std::size_t kNumbersPerLine = 12;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        std::fprintf(out, "%lld,%s", static_cast<long long>(numbers[i]),
                     (i + 1) % kNumbersPerLine == 0 || i + 1 == numbers.size() ? "\n" : " ");
}

void write_tables(std::FILE* out, const LapFigures (&laps)[kProgramCount],
                  const SeedFigures (&seeds)[kProgramCount])
{
    std::fputs("// Made by make_cycle_tables with the programs' own kernels.\n"
               "#include \"stat/replay/cycle_tables.h\"\n\nnamespace {\n", out);
    for (Program program : kPrograms) {
        std::fprintf(out, "const Count k%sCounts[] = {\n", program_name(program));
        write_numbers(out, laps[program_index(program)].counts);
        std::fputs("};\n", out);
    }
    std::fputs("}  // namespace\n\nconst LapTable kLapTables[kProgramCount] = {\n", out);
    for (Program program : kPrograms) {
        const LapFigures& lap = laps[program_index(program)];
        std::fprintf(out, "    {%lld, %lld, %zu, k%sCounts},\n", lap.spins, lap.hits,
                     lap.counts.size() - 1, program_name(program));
    }
    std::fputs("};\n\nconst std::uint32_t kFirstIntervals[kProgramCount][kSeedCount] = {\n", out);
    for (const SeedFigures& figures : seeds) {
        std::fputs("{\n", out);
        write_numbers(out, figures.first_intervals);
        std::fputs("},\n", out);
    }
    std::fputs("};\n\nconst std::uint32_t kSpinsAtThousandthHit[kProgramCount][kSeedCount] = {\n",
               out);
    for (const SeedFigures& figures : seeds) {
        std::fputs("{\n", out);
        write_numbers(out, figures.spins_at_thousandth_hit);
        std::fputs("},\n", out);
    }
    std::fputs("};\n", out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: make_cycle_tables FILE\n", stderr);
        return 2;
    }
    LapFigures laps[kProgramCount];
    SeedFigures seeds[kProgramCount];
    for (Program program : kPrograms) {
        if (!spin_lap(program, laps[program_index(program)])) {
            std::fprintf(stderr, "make_cycle_tables: %s's lap did not end where it began\n",
                         program_name(program));
            return 1;
        }
        seeds[program_index(program)] = replay_seeds(program);
    }
    // Written beside its place and renamed, so that a failed run leaves no half a table.
    std::string partial = std::string(argv[1]) + ".partial";
    std::FILE* out = std::fopen(partial.c_str(), "w");
    if (out == nullptr) {
        std::perror(partial.c_str());
        return 1;
    }
    write_tables(out, laps, seeds);
    if (std::fclose(out) != 0 || std::rename(partial.c_str(), argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
