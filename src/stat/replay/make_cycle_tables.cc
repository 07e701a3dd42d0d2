// Writes the source of the cycle tables (stat/replay/cycle_tables.h) for drawstat:
//     make_cycle_tables FILE
// It runs once while building, optimised whatever the build, since one lap is 2^31 outputs.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/results_layout.h"
#include "stat/replay/cycle_tables.h"
#include "stat/replay/lap_hits.h"
#include "stat/replay/replay.h"

namespace {

// One lap's figures, kept until they are written. The seed places are pushed in the order of
// `seed_starts`, so seed n has index n here and in the written table.
struct LapFigures {
    Count spins = 0;
    Count hits = 0;
    std::vector<Count> counts;
    std::vector<SeedPlace> seed_places;
};

// One lap, spun from seed to seed (lap_hits.h): its intervals, the one that spans its start too,
// and where on it each seed's run begins.
LapFigures lap_figures(Program program)
{
    const LapHits hits = spin_lap_hits(program);
    LapFigures lap;
    lap.spins = hits.spins;
    const std::vector<std::uint32_t>& at = hits.spins_at;
    lap.hits = static_cast<Count>(at.size());
    // Each hit after the first closes one interval, so n hits give n - 1 here. The interval across
    // the lap's start, counted below, brings the lengths counted to n and their sum to the lap's
    // spins.
    for (std::size_t hit = 1; hit < at.size(); ++hit)
        count_by_length(lap.counts, at[hit] - at[hit - 1]);
    // The spins after the last hit plus those up to the first one. In a lap of 1000 spins with
    // hits at 150, 400 and 900, the loop counts 250 and 500, and this line counts 1000 - 900 + 150
    // = 250. It needs at least one hit, since `front` and `back` of an empty vector are undefined.
    count_by_length(lap.counts, lap.spins - at.back() + at.front());
    for (std::uint32_t start : hits.seed_starts) {
        // A hit at exactly `start` belongs to the spin before the seed's first, so it counts as
        // before: with hits at 150, 400 and 900, a start of 400 has 2 hits before it and 399 has
        // 1. `lower_bound` would give 1 for both, making the run's first hit one it never made.
        auto hits_before = std::upper_bound(at.begin(), at.end(), start) - at.begin();
        lap.seed_places.push_back({start, static_cast<std::uint32_t>(hits_before)});
    }
    return lap;
}

// Each vector has one entry a seed, in seed order, so a seed is its own index.
struct SeedFigures {
    std::vector<std::uint32_t> first_intervals;
    std::vector<std::uint32_t> second_intervals;
    std::vector<std::uint32_t> spins_at_thousandth_hit;
};

SeedFigures replay_seeds(Program program)
{
    SeedFigures figures;
    for (int seed = 0; seed < kSeedCount; ++seed) {
        Replay replay = start_replay(program, static_cast<Seed>(seed));
        figures.first_intervals.push_back(static_cast<std::uint32_t>(take_interval(replay)));
        figures.second_intervals.push_back(static_cast<std::uint32_t>(take_interval(replay)));
        // Two hits are already taken by the intervals above, and the loop goes on from them in the
        // same replay. It stops with `replay.spins` at the hit that ends the first brief line,
        // that hit's spin included.
        while (replay.hits_taken < kHitsPerBriefLine)
            take_interval(replay);
        figures.spins_at_thousandth_hit.push_back(static_cast<std::uint32_t>(replay.spins));
    }
    return figures;
}

// Every seed of both programs in the order of its first two intervals.
std::vector<std::uint32_t> seeds_by_first_intervals(const SeedFigures (&seeds)[kProgramCount])
{
    std::vector<std::uint32_t> runs;
    for (Program program : kPrograms)
        for (int seed = 0; seed < kSeedCount; ++seed)
            runs.push_back(tabled_run(program, static_cast<Seed>(seed)));
    // Pairs compare by the first interval and by the second only on a tie: (150, 90) comes before
    // (150, 200), and that before (151, 3). The binary searches in run_search.cc compare in this
    // same order, so the two must change together.
    auto intervals = [&](std::uint32_t run) {
        const SeedFigures& figures = seeds[program_index(tabled_program(run))];
        Seed seed = tabled_seed(run);
        return std::pair(figures.first_intervals[seed], figures.second_intervals[seed]);
    };
    // Runs that tie on both intervals keep the order they were pushed in, drawone first and then
    // by seed, so the table comes out the same at each build.
    std::stable_sort(runs.begin(), runs.end(), [&](std::uint32_t one, std::uint32_t other) {
        return intervals(one) < intervals(other);
    });
    return runs;
}

template <class Value>
void write_numbers(std::FILE* out, const std::vector<Value>& numbers)
{
    // The line also breaks after the last number, so 14 numbers make a line of 12 and a line of 2,
    // and the closing brace starts its own line.
    constexpr std::size_t kNumbersPerLine = 12;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        std::fprintf(out, "%lld,%s", static_cast<long long>(numbers[i]),
                     (i + 1) % kNumbersPerLine == 0 || i + 1 == numbers.size() ? "\n" : " ");
}

// A table of every seed of both programs, a figure of each seed's run.
void write_seed_table(std::FILE* out, const char* name, const SeedFigures (&seeds)[kProgramCount],
                      std::vector<std::uint32_t> SeedFigures::*figure)
{
    // The text first closes the table written before, so this must follow a table left open, and
    // it leaves its own open for the next writer to close.
    std::fprintf(out, "};\n\nconst std::uint32_t %s[kProgramCount][kSeedCount] = {\n", name);
    for (const SeedFigures& figures : seeds) {
        std::fputs("{\n", out);
        write_numbers(out, figures.*figure);
        std::fputs("},\n", out);
    }
}

// The order of the pieces matters: the counts arrays come first because the rows of `kLapTables`
// name them, and from there on each table is closed by the text that opens the next, the last by
// the final line.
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
        // The third figure is the last index of the counts array, which the row needs because its
        // pointer carries no length.
        std::fprintf(out, "    {%lld, %lld, %zu, k%sCounts},\n", lap.spins, lap.hits,
                     lap.counts.size() - 1, program_name(program));
    }
    write_seed_table(out, "kFirstIntervals", seeds, &SeedFigures::first_intervals);
    write_seed_table(out, "kSecondIntervals", seeds, &SeedFigures::second_intervals);
    std::fputs("};\n\nconst std::uint32_t kRunsByFirstIntervals[kProgramCount * kSeedCount] = {\n",
               out);
    // One flat list for both programs, without inner braces, since a search for a first interval
    // has to find the runs of either program side by side.
    write_numbers(out, seeds_by_first_intervals(seeds));
    write_seed_table(out, "kSpinsAtThousandthHit", seeds, &SeedFigures::spins_at_thousandth_hit);
    std::fputs("};\n\nconst SeedPlace kSeedPlaces[kProgramCount][kSeedCount] = {\n", out);
    for (const LapFigures& lap : laps) {
        std::fputs("{\n", out);
        constexpr std::size_t kPlacesPerLine = 6;
        for (std::size_t i = 0; i < lap.seed_places.size(); ++i)
            std::fprintf(out, "{%u, %u},%s", lap.seed_places[i].spins, lap.seed_places[i].hits,
                         (i + 1) % kPlacesPerLine == 0 || i + 1 == lap.seed_places.size() ? "\n"
                                                                                        : " ");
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
        laps[program_index(program)] = lap_figures(program);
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
    // Closing comes first because it writes out what is still buffered. If it fails, the rename is
    // skipped and the file at `argv[1]` stays as it was.
    if (std::fclose(out) != 0 || std::rename(partial.c_str(), argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
