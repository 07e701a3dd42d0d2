#include "stat/replay/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "run_program.h"
#include "stat_helpers.h"
#include "stat/pool/run_pool.h"
#include "stat/replay/brief_pass.h"
#include "stat/replay/cycle.h"
#include "stat/replay/cycle_tables.h"
#include "stat/replay/file_replay.h"
#include "stat/replay/run_search.h"
#include "text_encoding.h"

// The generator's cycle, the replay and the tables made while building, each held against the
// generator's own numbers written out plainly here, one output at a time.

namespace {

std::uint32_t reference_step(std::uint32_t state)
{
    return state * 214013u + 2531011u;
}

std::uint32_t reference_output(std::uint32_t state)
{
    return (state >> 16) & 0x7FFF;
}

std::uint32_t reference_draw(std::uint32_t& state)
{
    do
        state = reference_step(state);
    while (reference_output(state) >= 32000);
    return reference_output(state);
}

bool reference_spin(Program program, std::uint32_t& state)
{
    if (program == Program::drawone)
        return reference_draw(state) % 200 == 33;
    return reference_draw(state) % 20 == 7 && reference_draw(state) % 10 == 7;
}

std::vector<Count> reference_intervals(Program program, Seed seed, int hits)
{
    std::vector<Count> intervals;
    std::uint32_t state = seed;
    Count interval = 0;
    while (static_cast<int>(intervals.size()) < hits) {
        ++interval;
        if (reference_spin(program, state)) {
            intervals.push_back(interval);
            interval = 0;
        }
    }
    return intervals;
}

std::vector<Count> replayed_intervals(Program program, Seed seed, int hits)
{
    Replay replay = start_replay(program, seed);
    std::vector<Count> intervals;
    while (static_cast<int>(intervals.size()) < hits)
        intervals.push_back(take_interval(replay));
    return intervals;
}

TEST(Cycle, StepsAheadAreTheStepsOneByOne)
{
    for (std::uint32_t start : {0u, 1u, 4464u, 0xFFFFFFFFu}) {
        std::uint32_t state = start;
        for (std::uint64_t steps = 0; steps < 1000; ++steps) {
            ASSERT_EQ(state, state_ahead(start, steps)) << start << " + " << steps;
            state = reference_step(state);
        }
    }
}

// The outputs depend on the low 31 bits, which come back after 2^31 steps; half-way, bit 30, an
// output bit, is flipped, so no shorter period can divide 2^31.
TEST(Cycle, TheOutputsRepeatAfterTwoToTheThirtyFirstStepsAndNoSooner)
{
    for (std::uint32_t start : {0u, 1u, 65535u, 0x9E3779B9u}) {
        EXPECT_EQ(start & kCycleStateMask, state_ahead(start, kCycleLength) & kCycleStateMask);
        EXPECT_EQ(std::uint32_t{1} << 30, (state_ahead(start, kCycleLength / 2) ^ start) & kCycleStateMask);
    }
}

TEST(Cycle, EverySeedHasItsOwnPlaceOnTheOneCycle)
{
    std::set<std::uint64_t> positions;
    for (int seed = 0; seed < kSeedCount; ++seed) {
        std::uint64_t position = cycle_position(static_cast<std::uint32_t>(seed));
        ASSERT_LT(position, kCycleLength);
        ASSERT_EQ(static_cast<std::uint32_t>(seed), cycle_state(position) & kCycleStateMask);
        positions.insert(position);
    }
    EXPECT_EQ(static_cast<std::size_t>(kSeedCount), positions.size());
    // A state with bit 31 set is at the place of the same low bits.
    EXPECT_EQ(cycle_position(4464), cycle_position(0x80000000u | 4464));
}

TEST(Replay, KnownRunsOfBothProgramsComeBack)
{
    EXPECT_EQ((std::vector<Count>{97, 155, 135, 44, 424}), replayed_intervals(Program::drawone, 1, 5));
    EXPECT_EQ((std::vector<Count>{127, 46, 201, 78, 38}), replayed_intervals(Program::drawtwo, 1, 5));
    for (Program program : kPrograms)
        for (Seed seed : {Seed{0}, Seed{4464}, Seed{65535}})
            EXPECT_EQ(reference_intervals(program, seed, 700), replayed_intervals(program, seed, 700))
                << program_name(program) << " -s" << seed;
}

TEST(Replay, TheStateAfterAnySpinBeforeTheNextHitIsMadeAgain)
{
    for (Program program : kPrograms) {
        Replay replay = start_replay(program, 1);
        for (int hit = 0; hit < 300; ++hit)
            take_interval(replay);
        Count next = spins_at_next_hit(replay);
        std::uint32_t state = 1;
        for (Count spin = 0; spin < replay.spins; ++spin)
            reference_spin(program, state);
        for (Count spins = replay.spins; spins < next; ++spins) {
            ASSERT_EQ(state, state_after_spins(replay, spins)) << program_name(program) << " " << spins;
            reference_spin(program, state);
        }
    }
}

TEST(CycleTables, EachSeedsFirstAndThousandthHitAreItsRuns)
{
    for (Program program : kPrograms)
        for (Seed seed : {Seed{0}, Seed{1}, Seed{4464}, Seed{30000}, Seed{65535}}) {
            std::vector<Count> intervals = reference_intervals(program, seed, 1000);
            Count spins = 0;
            for (Count interval : intervals)
                spins += interval;
            int index = program_index(program);
            EXPECT_EQ(intervals.front(), kFirstIntervals[index][seed]) << program_name(program) << seed;
            EXPECT_EQ(spins, kSpinsAtThousandthHit[index][seed]) << program_name(program) << seed;
        }
}

struct Named {
    Program program;
    Seed seed;
    bool operator==(const Named&) const = default;
};

std::vector<Named> names(const RunSearch& search)
{
    std::vector<Named> found;
    for (const Replay& run : search.runs)
        found.push_back({run.program, run.seed});
    return found;
}

// How many intervals of a list the search follows before no run fits: the list's length when
// one still does.
std::size_t intervals_followed(RunSearch& search, const std::vector<Count>& intervals)
{
    std::size_t followed = 0;
    while (followed < intervals.size() && follow_interval(search, intervals[followed]))
        ++followed;
    return followed;
}

TEST(RunSearch, AListNamesItsProgramAndSeed)
{
    struct Case {
        Program program;
        Seed seed;
    };
    for (Case run : {Case{Program::drawone, 1}, Case{Program::drawtwo, 1},
                     Case{Program::drawone, 4464}, Case{Program::drawtwo, 65535}}) {
        RunSearch search;
        std::vector<Count> intervals = reference_intervals(run.program, run.seed, 40);
        EXPECT_EQ(intervals.size(), intervals_followed(search, intervals));
        EXPECT_EQ((std::vector<Named>{{run.program, run.seed}}), names(search));
    }
}

// A short list is several runs: every seed whose first interval is 97 spins of either program.
TEST(RunSearch, AShortListIsEveryRunThatBeginsWithIt)
{
    RunSearch search;
    ASSERT_TRUE(follow_interval(search, 97));
    Count expected = 0;
    for (Program program : kPrograms)
        for (int seed = 0; seed < kSeedCount; ++seed)
            expected += reference_intervals(program, static_cast<Seed>(seed), 1).front() == 97;
    EXPECT_EQ(expected, runs_left(search));
    EXPECT_GT(expected, 1);
}

// Two intervals swapped keep every sum; the run no longer fits at the first of them, and stays
// as it was before it, where a plain list may have ended and the next run begun.
TEST(RunSearch, ChangedIntervalsFitNoRunFromTheFirstChanged)
{
    std::vector<Count> intervals = reference_intervals(Program::drawone, 1, 40);
    std::swap(intervals[20], intervals[21]);
    RunSearch search;
    EXPECT_EQ(20u, intervals_followed(search, intervals));
    ASSERT_EQ(1, runs_left(search));
    const Replay& kept = search.runs.front();
    EXPECT_EQ(Program::drawone, kept.program);
    EXPECT_EQ(1, kept.seed);
    EXPECT_EQ(20, kept.hits_taken);
    std::vector<Count> first_twenty(intervals.begin(), intervals.begin() + 20);
    EXPECT_EQ(std::accumulate(first_twenty.begin(), first_twenty.end(), Count{0}), kept.spins);
}

TEST(RunSearch, TheRunEndsBeforeItsNextHit)
{
    std::vector<Count> intervals = reference_intervals(Program::drawtwo, 1, 6);
    Count at_fifth = 127 + 46 + 201 + 78 + 38;
    for (Count end : {at_fifth, at_fifth + intervals[5] - 1, at_fifth + intervals[5]}) {
        RunSearch search;
        intervals_followed(search, {127, 46, 201, 78, 38});
        EXPECT_EQ(end < at_fifth + intervals[5], follow_run_end(search, end)) << end;
    }
}

// A brief file: a line at every thousandth hit with the spins there, and the totals. The first
// line narrows the runs by the tables; the pass over each run follows the lines and the totals
// and counts the intervals, and a run that writes no line is refused at the first it does not.
TEST(BriefPass, ABriefRunNamesItsSeedByItsLinesAndTotalsAndGivesItsIntervals)
{
    std::vector<Count> intervals = reference_intervals(Program::drawtwo, 4464, 2501);
    const Count next_interval = intervals.back();
    intervals.pop_back();
    std::vector<HeldBriefLine> lines;
    std::vector<Count> by_length;
    Count spins = 0;
    Count longest = 0;
    for (std::size_t hit = 0; hit < intervals.size(); ++hit) {
        spins += intervals[hit];
        longest = std::max(longest, intervals[hit]);
        by_length.resize(std::max(by_length.size(), static_cast<std::size_t>(intervals[hit]) + 1));
        ++by_length[static_cast<std::size_t>(intervals[hit])];
        if ((hit + 1) % 1000 == 0)
            lines.push_back({static_cast<Count>(hit) + 1, spins, static_cast<Count>(lines.size()) + 1});
    }
    RunSearch search;
    ASSERT_TRUE(start_brief_search(search, 1000, lines.front().spins));
    const BriefEnd totals{2500, spins + 3, longest};
    std::vector<Named> fitting;
    for (Replay run : search.runs) {
        BriefPass pass = follow_brief_run(run, lines, totals);
        if (!pass.fits)
            continue;
        fitting.push_back({run.program, run.seed});
        EXPECT_EQ(by_length, pass.counts);
        EXPECT_FALSE(pass.whole_lap);
        EXPECT_EQ(2500, run.hits_taken);
    }
    EXPECT_EQ((std::vector<Named>{{Program::drawtwo, 4464}}), fitting);

    Replay run = start_replay(Program::drawtwo, 4464);
    std::vector<HeldBriefLine> changed = lines;
    changed[1].spins += 1;
    BriefPass refused = follow_brief_run(run, changed, totals);
    EXPECT_FALSE(refused.fits);
    EXPECT_EQ(2, refused.failed_line);
    for (BriefEnd wrong : {BriefEnd{2500, spins + next_interval, longest}, BriefEnd{2500, spins, longest + 1},
                           BriefEnd{1999, spins, longest}}) {
        run = start_replay(Program::drawtwo, 4464);
        refused = follow_brief_run(run, lines, wrong);
        EXPECT_FALSE(refused.fits) << wrong.hits << " " << wrong.spins << " " << wrong.longest;
        EXPECT_EQ(0, refused.failed_line);
    }
}

// A run comes back to its seed's place after a lap and repeats itself, its hit h + L a lap's spins
// after its hit h, L the lap's hits: a brief file's lines past the first lap are held against the
// places of the first lap where they fall, and a run past its first hit's place gives the lap's
// intervals. Only those places are replayed: here the first lap's line, two of the second lap's
// and the totals, all within the run's first 3000 hits, of both programs.
TEST(BriefPass, LinesPastTheFirstLapAreHeldAgainstTheFirstLap)
{
    for (Program program : kPrograms) {
        SCOPED_TRACE(program_name(program));
        const LapTable& lap = kLapTables[program_index(program)];
        std::vector<Count> intervals = reference_intervals(program, 4242, 3000);
        std::vector<Count> spins_at(1, 0);
        for (Count interval : intervals)
            spins_at.push_back(spins_at.back() + interval);
        auto a_lap_on = [&](Count hits) { return spins_at[static_cast<std::size_t>(hits - lap.hits)] + lap.spins; };
        const Count second_lap_line = (lap.hits / 1000 + 1) * 1000;
        const std::vector<HeldBriefLine> lines = {{1000, spins_at[1000], 1},
                                                  {second_lap_line, a_lap_on(second_lap_line), 10487},
                                                  {second_lap_line + 1000, a_lap_on(second_lap_line + 1000), 10488}};
        const Count hits = second_lap_line + 1500;
        ASSERT_GT(intervals[static_cast<std::size_t>(hits - lap.hits)], 1);
        const BriefEnd totals{hits, a_lap_on(hits) + 1, lap.longest};
        Replay run = start_replay(program, 4242);
        BriefPass pass = follow_brief_run(run, lines, totals);
        EXPECT_TRUE(pass.fits);
        EXPECT_TRUE(pass.whole_lap);
        EXPECT_EQ(1, pass.laps);
        EXPECT_EQ(hits - lap.hits, run.hits_taken);

        std::vector<HeldBriefLine> changed = lines;
        changed[2].spins -= 1;
        run = start_replay(program, 4242);
        pass = follow_brief_run(run, changed, totals);
        EXPECT_FALSE(pass.fits);
        EXPECT_EQ(10488, pass.failed_line);
        run = start_replay(program, 4242);
        pass = follow_brief_run(run, lines, {hits, totals.spins, lap.longest - 1});
        EXPECT_FALSE(pass.fits);
        EXPECT_EQ(0, pass.failed_line);
    }
}

// A brief file holds its lines for the pass at its run's end, but not without end: once it holds
// so many, they are followed in a pass of their own, and a line no run writes is refused then, at
// its line. Here two at a time, of a run of 5500 hits.
TEST(FileReplay, FollowsTheBriefLinesItHoldsOnceTheyAreMany)
{
    std::vector<Count> intervals = reference_intervals(Program::drawone, 7, 5500);
    std::vector<Count> by_length;
    std::vector<Count> spins_at(1, 0);
    for (Count interval : intervals) {
        spins_at.push_back(spins_at.back() + interval);
        by_length.resize(std::max(by_length.size(), static_cast<std::size_t>(interval) + 1));
        ++by_length[static_cast<std::size_t>(interval)];
    }
    for (Count changed_line : {0, 3}) {
        SCOPED_TRACE(changed_line);
        FileReplay replay;
        replay.most_held_brief_lines = 2;
        for (Count line = 1; line <= 5; ++line) {
            Count spins = spins_at[static_cast<std::size_t>(line) * 1000] + (line == changed_line);
            follow_brief_line(replay, line * 1000, spins, line);
            // The pass after the fourth line has held the third.
            EXPECT_EQ(changed_line != 0 && line == 4, !replay.refusal.empty()) << line;
            replay.refusal.clear();
        }
        LogContents contents;
        contents.layout = Layout::brief;
        contents.summary_hits = 5500;
        contents.summary_spins = spins_at.back();
        contents.summary_longest = *std::max_element(intervals.begin(), intervals.end());
        follow_totals(replay, contents);
        EXPECT_EQ(changed_line != 0, replay.failed);
        EXPECT_EQ(changed_line, replay.refusal_line);
        if (changed_line != 0)
            continue;
        FileRun run = describe_run(replay, contents, "brief.txt");
        EXPECT_EQ(1, run.runs);
        EXPECT_EQ(7, run.seed);
        EXPECT_TRUE(replay.intervals_replayed);
        EXPECT_EQ(by_length, replay.replayed_counts);
    }
}

// Fewer than 1000 hits: the totals alone, which many runs give. Without a hit the tables count
// them; with a few hits in a short run every seed whose first interval fits is replayed, and
// those that fit are kept; a long run is not sought.
TEST(RunSearch, ABriefRunOfTotalsAloneIsSoughtWhereThatIsCheap)
{
    RunSearch short_run;
    EXPECT_EQ(TotalsFit::fits, follow_brief_totals(short_run, 97 + 155 + 135 + 10, 3, 155));
    std::vector<Named> expected_runs;
    for (Program program : kPrograms)
        for (int seed = 0; seed < kSeedCount; ++seed) {
            std::vector<Count> run = reference_intervals(program, static_cast<Seed>(seed), 4);
            if (run[0] + run[1] + run[2] <= 397 && run[0] + run[1] + run[2] + run[3] > 397 &&
                std::max({run[0], run[1], run[2]}) == 155)
                expected_runs.push_back({program, static_cast<Seed>(seed)});
        }
    EXPECT_EQ(expected_runs, names(short_run));

    RunSearch without_hits;
    EXPECT_EQ(TotalsFit::fits, follow_brief_totals(without_hits, 5, 0, 0));
    Count expected = 0;
    for (Program program : kPrograms)
        for (int seed = 0; seed < kSeedCount; ++seed)
            expected += kFirstIntervals[program_index(program)][seed] > 5;
    EXPECT_EQ(expected, runs_left(without_hits));

    RunSearch long_run;
    EXPECT_EQ(TotalsFit::too_costly, follow_brief_totals(long_run, 150000, 750, 1500));
    RunSearch no_run;
    EXPECT_EQ(TotalsFit::no_run, follow_brief_totals(no_run, 97 + 155 + 135 + 10, 3, 398));
}

// The one slow test: a whole period of outputs, spun plainly, and a run as long pooled. Every
// 15-bit value comes 2^16 times, so drawone makes one spin of each of the 32000 drawn values'
// 2^16 outputs and a hit of each of the 160 that end in 33 modulo 200. drawtwo's figures have no
// such count, as its runs parse the outputs into spins in more than one way; here it is parsed as
// from a drawn output that fails its first stage, where every parse meets.
struct PlainLap {
    std::vector<Count> value_counts = std::vector<Count>(32768);
    std::vector<Count> interval_counts[kProgramCount];
    Count spins[kProgramCount] = {};
    Count hits[kProgramCount] = {};
    // By seed: the spins and hits of the lap from state 0 to the seed's state.
    std::vector<std::pair<Count, Count>> seed_places[kProgramCount];
};

void count(std::vector<Count>& counts, Count interval)
{
    if (counts.size() <= static_cast<std::size_t>(interval))
        counts.resize(static_cast<std::size_t>(interval) + 1);
    ++counts[static_cast<std::size_t>(interval)];
}

PlainLap spin_plain_lap()
{
    PlainLap lap;
    // From state 0, seed 0's own, where the tables count the lap from: its output 0 fails
    // drawtwo's first stage, so that drawtwo's parses all start a spin after it.
    std::uint32_t state = 0;
    Count interval[kProgramCount] = {};
    Count first[kProgramCount] = {-1, -1};
    bool second_draw_due = false;
    for (std::vector<std::pair<Count, Count>>& places : lap.seed_places)
        places.resize(kSeedCount);
    for (std::uint64_t step = 0; step < kCycleLength; ++step) {
        // A seed's own state: its output has been taken, and the seed's run begins after it.
        if ((state & kCycleStateMask) < kSeedCount)
            for (int program = 0; program < kProgramCount; ++program)
                lap.seed_places[program][state & kCycleStateMask] = {lap.spins[program],
                                                                     lap.hits[program]};
        state = reference_step(state);
        std::uint32_t value = reference_output(state);
        ++lap.value_counts[value];
        if (value >= 32000)
            continue;
        ++lap.spins[0];
        ++interval[0];
        if (value % 200 == 33) {
            ++lap.hits[0];
            if (first[0] < 0)
                first[0] = interval[0];
            else
                count(lap.interval_counts[0], interval[0]);
            interval[0] = 0;
        }
        if (second_draw_due) {
            second_draw_due = false;
            if (value % 10 == 7) {
                ++lap.hits[1];
                if (first[1] < 0)
                    first[1] = interval[1];
                else
                    count(lap.interval_counts[1], interval[1]);
                interval[1] = 0;
            }
            continue;
        }
        ++lap.spins[1];
        ++interval[1];
        second_draw_due = value % 20 == 7;
    }
    for (int program = 0; program < kProgramCount; ++program)
        count(lap.interval_counts[program], interval[program] + first[program]);
    return lap;
}

// A run longer than the cycle comes round to its own start and repeats itself: it is counted as
// one lap, which holds each drawn value 2^16 times and so 160 x 2^16 hits of drawone, every
// interval of it whole, and covers the lap's spins.
void expect_a_run_longer_than_the_cycle_counted_as_one_lap(const PlainLap& lap)
{
    FileRun run;
    run.name = "long.txt";
    run.replayed = true;
    run.runs = 1;
    run.program = Program::drawone;
    run.seed = 4464;
    run.hits = 160 * 65536 + 1000;
    run.spins = lap.spins[0] + 123456;
    Pool pool;
    ASSERT_TRUE(pool_runs({{run, IntervalCounts{}}}, pool));
    EXPECT_EQ(160 * 65536, pool.counts.intervals);
    EXPECT_EQ(lap.spins[0], pool.spins);
    EXPECT_EQ(lap.interval_counts[0], pool.counts.by_value);
    ASSERT_EQ(1u, pool.notes.size());
    EXPECT_TRUE(pool.notes[0].longer_than_cycle);
    EXPECT_TRUE(pool.notes[0].shared.empty());
}

TEST(CycleTables, TheLapsAreTheWholeCycleSpunPlainly)
{
    PlainLap lap = spin_plain_lap();
    EXPECT_EQ(std::vector<Count>(32768, 65536), lap.value_counts);
    EXPECT_EQ(32000 * 65536LL, lap.spins[0]);
    for (int program = 0; program < kProgramCount; ++program) {
        const LapTable& law = kLapTables[program];
        std::vector<Count> counts(law.counts, law.counts + law.longest + 1);
        EXPECT_EQ(lap.interval_counts[program], counts) << program;
        EXPECT_EQ(lap.spins[program], law.spins);
        Count hits = 0;
        Count spins = 0;
        for (Count k = 0; k <= law.longest; ++k) {
            hits += law.counts[k];
            spins += k * law.counts[k];
        }
        EXPECT_EQ(law.hits, hits);
        EXPECT_EQ(law.spins, spins);
        EXPECT_EQ(lap.hits[program], law.hits);
        std::vector<std::pair<Count, Count>> tabled;
        for (const SeedPlace& place : kSeedPlaces[program])
            tabled.push_back({place.spins, place.hits});
        EXPECT_EQ(lap.seed_places[program], tabled) << program;
    }
    EXPECT_EQ(160 * 65536LL, kLapTables[0].hits);
    expect_a_run_longer_than_the_cycle_counted_as_one_lap(lap);
}

// End to end: drawstat reading what the built programs wrote.

const std::string kDrawOne = DRAWONE_PATH;
const std::string kDrawTwo = DRAWTWO_PATH;
const std::string kDrawStat = DRAWSTAT_PATH;

// Where a run's hits are, as the plain loop parses the outputs from its seed: the offset of each
// hit's last output from the seed, and the run's spins at it.
struct ReferenceHit {
    std::uint64_t offset;
    Count spins;
};

std::vector<ReferenceHit> reference_hits(Program program, Seed seed, std::size_t hits)
{
    std::vector<ReferenceHit> found;
    std::uint32_t state = seed;
    std::uint64_t outputs = 0;
    Count spins = 0;
    auto draw = [&] {
        std::uint32_t value;
        do {
            state = reference_step(state);
            ++outputs;
            value = reference_output(state);
        } while (value >= 32000);
        return value;
    };
    while (found.size() < hits) {
        ++spins;
        bool hit = program == Program::drawone ? draw() % 200 == 33
                                               : draw() % 20 == 7 && draw() % 10 == 7;
        if (hit)
            found.push_back({outputs - 1, spins});
    }
    return found;
}

// Runs started in the same second are one run: -s70000 is -s4464 modulo 65536, and the report of
// several copies is the report of one, with a line for each copy. The run's share of the cycle is
// its outputs, its spins and the outputs drawn again, counted here, over 2^31. The run is long
// enough to be replayed ahead of the reading, whose end the share depends on.
TEST(DrawStatReplay, CopiesOfOneRunAreNamedAndCountedOnce)
{
    TemporaryFolder folder;
    ASSERT_EQ(0, run_program(kDrawOne, {"-p", "-s70000", "-w70000", "run1.txt"}, folder.path()).status);
    ASSERT_EQ(0, run_program(kDrawOne, {"-p", "-s4464", "-w70000", "run2.txt"}, folder.path()).status);
    ASSERT_EQ(0, run_program(kDrawOne, {"-p", "-s4464", "-w300", "run3.txt"}, folder.path()).status);
    const std::uint64_t outputs = reference_hits(Program::drawone, 4464, 70000).back().offset + 1;
    char share[64];
    std::snprintf(share, sizeof share, "%.6f", static_cast<double>(outputs) / 2147483648.0 * 100);
    ProgramResult one = run_program(kDrawStat, {"run1.txt"}, folder.path());
    const std::string run_line = to_build_encoding("　実行：run1.txt　drawone -s4464 -w70000（周期の" +
                                                   std::string(share) + "%）\n");
    const std::string copies = to_build_encoding(
        "　実行：run2.txt　run1.txtと同じ実行です（大当り70000回、重ねて数えません）\n"
        "　実行：run3.txt　run1.txtと同じ実行です（大当り300回、重ねて数えません）\n");
    ASSERT_NE(std::string::npos, one.out.find(run_line));
    ProgramResult three = run_program(kDrawStat, {"run1.txt", "run2.txt", "run3.txt"}, folder.path());
    EXPECT_EQ(replace_all(one.out, run_line, run_line + copies), three.out);
    EXPECT_EQ("", three.err);
    EXPECT_EQ(0, three.status);
}

// Two intervals of a plain list swapped keep every sum; no run writes the list from there on.
// A long run is replayed a block of hits ahead of the reading from its 16,384th hit on, so a swap
// is sought early in a short run, before the run is replayed ahead, in the first block replayed
// ahead and in a later one.
TEST(DrawStatReplay, RefusesAListThatNoRunWritesAtItsFirstChangedLine)
{
    struct Case {
        const char* hits;
        int swapped_line;
    };
    const Case cases[] = {{"-w40", 20}, {"-w70000", 1500}, {"-w70000", 17000}, {"-w70000", 66600}};
    TemporaryFolder folder;
    for (const std::string& program : {kDrawOne, kDrawTwo})
        for (const Case& change : cases) {
            ASSERT_EQ(0, run_program(program, {"-p", "-s1", change.hits, "run.txt"}, folder.path()).status);
            std::string list = read_file(folder.file("run.txt"));
            std::string swapped = swap_lines(list, change.swapped_line);
            ASSERT_NE(list, swapped);
            write_file(folder.file("swapped.txt"), swapped);
            ProgramResult refused = run_program(kDrawStat, {"swapped.txt"}, folder.path());
            EXPECT_EQ("", refused.out);
            EXPECT_EQ(to_build_encoding("drawstat: swapped.txt:" + std::to_string(change.swapped_line) +
                                        ": drawoneにもdrawtwoにもここまでを書く種がありません"
                                        "（別の版の記録なら--no-replay）\n"),
                      refused.err) << program << " " << change.hits;
            EXPECT_EQ(1, refused.status);
            ProgramResult unchecked = run_program(kDrawStat, {"--no-replay", "--histogram", "swapped.txt"},
                                                  folder.path());
            EXPECT_EQ(run_program(kDrawStat, {"--no-replay", "--histogram", "run.txt"}, folder.path()).out,
                      unchecked.out);
            EXPECT_EQ(0, unchecked.status);
        }
}

std::vector<std::uint64_t> reference_hit_offsets(Program program, Seed seed, std::size_t hits)
{
    std::vector<std::uint64_t> offsets;
    for (const ReferenceHit& hit : reference_hits(program, seed, hits))
        offsets.push_back(hit.offset);
    return offsets;
}

// The seed whose run starts next after `seed`'s on the cycle, a few hundred spins on.
Seed next_seed_on_cycle(Seed seed)
{
    std::uint64_t from = cycle_position(seed);
    Seed next = seed;
    std::uint64_t nearest = kCycleLength;
    for (int other = 0; other < kSeedCount; ++other) {
        std::uint64_t distance = cycle_distance(from, cycle_position(static_cast<std::uint32_t>(other)));
        if (distance > 0 && distance < nearest) {
            nearest = distance;
            next = static_cast<Seed>(other);
        }
    }
    return next;
}

std::string line_with(const std::string& text, const std::string& part)
{
    std::size_t at = text.find(part);
    std::size_t start = text.rfind('\n', at) + 1;
    return text.substr(start, text.find('\n', at) + 1 - start);
}

std::string lines_with(const std::string& text, const std::string& part)
{
    std::string lines;
    for (std::size_t start = 0, end; start < text.size(); start = end) {
        end = text.find('\n', start) + 1;
        std::string line = text.substr(start, end - start);
        if (line.find(part) != std::string::npos)
            lines += line;
    }
    return lines;
}

// Two runs of one program whose windows overlap: the later starts inside the earlier and goes
// on past its end. Their hits in common are those that both runs' own parses have at the same
// output (in drawtwo the parses meet within a few spins of the later run's start), and the
// pooled intervals and spins are those of the one run from the earlier seed to the later run's
// end: the earlier run's spins after its last hit, which its totals state, lie in the later
// window and are counted once.
TEST(DrawStatReplay, OverlappingWindowsShareTheirCommonHitsOnce)
{
    TemporaryFolder folder;
    const std::size_t earlier_hits = 300;
    const std::size_t later_hits = 500;
    for (Program program : kPrograms) {
        const std::string drawn = program == Program::drawone ? kDrawOne : kDrawTwo;
        SCOPED_TRACE(drawn);
        Seed earlier = 4464;
        Seed later = next_seed_on_cycle(earlier);
        std::uint64_t apart = cycle_distance(cycle_position(earlier), cycle_position(later));
        std::vector<std::uint64_t> earlier_run = reference_hit_offsets(program, earlier, 4 * earlier_hits);
        std::vector<std::uint64_t> later_run = reference_hit_offsets(program, later, later_hits);
        std::uint64_t earlier_end = earlier_run[earlier_hits - 1] + 1;
        std::uint64_t later_end = apart + later_run.back() + 1;
        ASSERT_LT(apart, earlier_end);
        ASSERT_GT(later_end, earlier_end);
        std::set<std::uint64_t> in_earlier(earlier_run.begin(), earlier_run.begin() + earlier_hits);
        Count shared = 0;
        for (std::uint64_t offset : later_run)
            shared += in_earlier.count(apart + offset);
        Count merged_hits = 0;
        for (std::uint64_t offset : earlier_run)
            merged_hits += offset < later_end;
        ASSERT_LT(merged_hits, static_cast<Count>(earlier_run.size()));

        auto write_run = [&](Seed seed, const std::string& limit, const char* file) {
            ASSERT_EQ(0, run_program(drawn, {"-p", "-s" + std::to_string(seed), limit, "-t", file},
                                     folder.path()).status);
        };
        std::vector<ReferenceHit> earlier_spins = reference_hits(program, earlier, earlier_hits + 1);
        Count last_hit = earlier_spins[earlier_hits - 1].spins;
        Count after_last_hit = (earlier_spins[earlier_hits].spins - last_hit) / 2;
        ASSERT_GT(after_last_hit, 0);
        write_run(earlier, "-n" + std::to_string(last_hit + after_last_hit), "earlier.txt");
        write_run(later, "-w" + std::to_string(later_hits), "later.txt");
        write_run(earlier, "-w" + std::to_string(merged_hits), "merged.txt");
        ProgramResult pooled = run_program(kDrawStat, {"earlier.txt", "later.txt"}, folder.path());
        std::string merged = run_program(kDrawStat, {"merged.txt"}, folder.path()).out;
        const std::string shared_line = to_build_encoding("　実行：later.txt　大当り" + std::to_string(shared) +
                                                          "回はearlier.txtと同じです（重ねて数えません）\n");
        std::string run_lines =
            lines_with(run_program(kDrawStat, {"earlier.txt"}, folder.path()).out, "earlier.txt") +
            line_with(run_program(kDrawStat, {"later.txt"}, folder.path()).out, "later.txt") + shared_line;
        EXPECT_EQ(replace_all(merged, line_with(merged, "merged.txt"), run_lines), pooled.out);
        EXPECT_EQ("", pooled.err);
        EXPECT_EQ(0, pooled.status);
    }
}

// Every run starts at a seed's place on the cycle, where the output is 0, a drawn value that fails
// drawtwo's first stage: every run that passes that place starts a spin after it. So a run from
// the seed whose place comes next on the cycle has the same hits as the earlier run from there
// on, in both programs; and its hits in the earlier run's window are the ones it shares.
TEST(RunPool, ARunThatPassesAnothersStartHasItsHitsFromThere)
{
    std::vector<std::pair<std::uint64_t, Seed>> starts;
    for (int seed = 0; seed < kSeedCount; ++seed)
        starts.push_back({cycle_position(static_cast<std::uint32_t>(seed)), static_cast<Seed>(seed)});
    std::sort(starts.begin(), starts.end());
    const std::size_t later_hits = 40;
    constexpr std::size_t kPairs = 30;
    for (Program program : kPrograms)
        for (std::size_t i = 1; i <= kPairs; ++i) {
            Seed earlier = starts[i - 1].second;
            Seed later = starts[i].second;
            SCOPED_TRACE(std::string(program_name(program)) + " -s" + std::to_string(earlier) +
                         " and -s" + std::to_string(later));
            std::uint64_t apart = starts[i].first - starts[i - 1].first;
            std::vector<std::uint64_t> later_run = reference_hit_offsets(program, later, later_hits);
            std::vector<std::uint64_t> earlier_run;
            for (std::size_t hits = later_hits; earlier_run.empty() || earlier_run.back() < apart + later_run.back();
                 hits *= 2)
                earlier_run = reference_hit_offsets(program, earlier, hits);
            std::vector<std::uint64_t> from_there;
            for (std::uint64_t offset : earlier_run)
                if (offset >= apart && from_there.size() < later_hits)
                    from_there.push_back(offset - apart);
            EXPECT_EQ(later_run, from_there);
            // The earlier run ends in the middle of the later one, as its windows on the lap
            // (from the tables) show.
            std::uint64_t earlier_end = apart + later_run[later_hits / 2] + 1;
            Count inside = 0;
            for (std::uint64_t offset : later_run)
                inside += apart + offset < earlier_end;
            std::vector<ReferenceHit> earlier_hits = reference_hits(program, earlier, earlier_run.size());
            Count earlier_hit_count = 0;
            while (earlier_hits[static_cast<std::size_t>(earlier_hit_count)].offset < earlier_end)
                ++earlier_hit_count;
            auto window = [&](Seed seed, Count hits, Count spins) {
                FileRun run;
                run.program = program;
                run.seed = seed;
                run.hits = hits;
                run.spins = spins;
                return lap_window(run, 0);
            };
            LapWindow later_window = window(later, later_hits,
                                            reference_hits(program, later, later_hits).back().spins);
            LapWindow earlier_window =
                window(earlier, earlier_hit_count,
                       earlier_hits[static_cast<std::size_t>(earlier_hit_count) - 1].spins);
            EXPECT_EQ(inside, shared_hits(later_window, earlier_window, program));
            EXPECT_EQ(inside, shared_hits(earlier_window, later_window, program));
        }
}

// A compared run as the plain loop spins it: where each hit lies on the cycle, and its interval.
struct ComparedRun {
    std::string file;
    std::vector<std::string> arguments;
    std::vector<std::uint64_t> places;
    std::vector<Count> intervals;
};

ComparedRun compared_run(const std::string& file, Seed seed, std::size_t hits,
                         std::vector<std::string> layout = {})
{
    ComparedRun run{file, {"-p", "-s" + std::to_string(seed), "-w" + std::to_string(hits)}, {}, {}};
    run.arguments.insert(run.arguments.end(), layout.begin(), layout.end());
    run.arguments.push_back(file);
    Count spins = 0;
    for (const ReferenceHit& hit : reference_hits(Program::drawone, seed, hits)) {
        run.places.push_back((cycle_position(seed) + hit.offset) % kCycleLength);
        run.intervals.push_back(hit.spins - spins);
        spins = hit.spins;
    }
    return run;
}

// The intervals of `run`'s hits that `other` does not hold, one a line.
std::string own_intervals(const ComparedRun& run, const ComparedRun& other)
{
    std::set<std::uint64_t> others(other.places.begin(), other.places.end());
    std::string lines;
    for (std::size_t hit = 0; hit < run.places.size(); ++hit)
        if (!others.count(run.places[hit]))
            lines += std::to_string(run.intervals[hit]) + "\n";
    return lines;
}

// What follows a report's last blank line: its verdict and test, or why it has none.
std::string conclusion_of(const std::string& report)
{
    return report.substr(report.rfind("\n\n") + 2);
}

// Runs that share hits, compared: the hits both sides hold are counted, and the test compares
// the intervals of those each side alone holds as that side counts them, worked out here by the
// plain loop and tested as numbers. Where a side holds nothing of its own, or too few of them,
// the last line says why there is no test. Each side's runs are named as a report names them,
// and the rest of the comparison is the one of the whole sides, as --no-replay makes it.
TEST(DrawStatCompare, TestsOnlyTheHitsThatOneSideAloneHolds)
{
    struct Case {
        ComparedRun first;
        ComparedRun second;
        std::string conclusion;  // where it is not the numbers' test
    };
    const std::string too_few = "カイ二乗検定には片方だけのはまりが100個以上必要です（Ａ 37個、Ｂ 37個）.\n";
    const std::string same = "ＡとＢは同じ実行なので、検定しません（片方だけの大当りがありません）.\n";
    const std::string inside = "ＢはＡの実行の中にあるので、検定しません（Ｂだけの大当りがありません）.\n";
    const std::string first_inside = "ＡはＢの実行の中にあるので、検定しません（Ａだけの大当りがありません）.\n";
    const Case cases[] = {
        // -s10865 starts inside -s6772's window: 8845 hits shared, 1155 each side's own.
        {compared_run("c.txt", 6772, 10000), compared_run("d.txt", 10865, 10000), ""},
        // -s59863 starts 9205 outputs after -s4464: 37 hits each side's own.
        {compared_run("a.txt", 4464, 100000), compared_run("b.txt", 59863, 100000), too_few},
        {compared_run("c.txt", 6772, 10000), compared_run("c.txt", 6772, 10000), same},
        {compared_run("c.txt", 6772, 10000), compared_run("table.txt", 6772, 10000, {"-l"}), same},
        {compared_run("c.txt", 6772, 10000), compared_run("e.txt", 6772, 5000), inside},
        {compared_run("e.txt", 6772, 5000), compared_run("c.txt", 6772, 10000), first_inside},
    };
    TemporaryFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.file + " " + c.second.file);
        for (const ComparedRun* run : {&c.first, &c.second})
            ASSERT_EQ(0, run_program(kDrawOne, run->arguments, folder.path()).status);
        const std::string first_own = own_intervals(c.first, c.second);
        const std::string second_own = own_intervals(c.second, c.first);
        const Count first_count = std::count(first_own.begin(), first_own.end(), '\n');
        const Count second_count = std::count(second_own.begin(), second_own.end(), '\n');
        const Count shared = static_cast<Count>(c.first.places.size()) - first_count;
        write_file(folder.file("first-own.txt"), first_own);
        write_file(folder.file("second-own.txt"), second_own);
        std::string conclusion =
            c.conclusion.empty()
                ? conclusion_of(run_program(kDrawStat, {"--numbers", "--compare", "first-own.txt", "second-own.txt"},
                                            folder.path()).out)
                : to_build_encoding(c.conclusion);
        std::string run_lines;
        for (const ComparedRun* run : {&c.first, &c.second})
            run_lines += lines_with(run_program(kDrawStat, {run->file}, folder.path()).out,
                                    to_build_encoding("　実行：" + run->file));
        std::string whole = run_program(kDrawStat, {"--no-replay", "--compare", c.first.file, c.second.file},
                                        folder.path()).out;
        whole = replace_all(whole, to_build_encoding("　実行の分からないファイルがあるため、共通の大当りを除かずに検定します.\n"),
                            run_lines + to_build_encoding("　ＡとＢに共通の大当り：" + std::to_string(shared) +
                                                          "回（検定には使いません）\n"
                                                          "　片方だけの大当り：Ａ " + std::to_string(first_count) +
                                                          "回、Ｂ " + std::to_string(second_count) + "回\n"));
        ProgramResult compared = run_program(kDrawStat, {"--compare", c.first.file, c.second.file}, folder.path());
        EXPECT_EQ(whole.substr(0, whole.size() - conclusion_of(whole).size()) + conclusion, compared.out);
        EXPECT_EQ("", compared.err);
        EXPECT_EQ(0, compared.status);
    }
}

// A brief file's intervals are its run's, replayed: the same as the -m -i list of that run.
TEST(DrawStatReplay, ABriefFileGivesTheIntervalsOfItsRunsList)
{
    TemporaryFolder folder;
    for (const std::string& program : {kDrawOne, kDrawTwo}) {
        ASSERT_EQ(0, run_program(program, {"-p", "-s7", "-b", "-w2500", "brief.txt"}, folder.path()).status);
        ASSERT_EQ(0, run_program(program, {"-p", "-s7", "-m", "-i", "-w2500", "list.txt"}, folder.path()).status);
        ProgramResult brief = run_program(kDrawStat, {"--histogram", "brief.txt"}, folder.path());
        EXPECT_EQ(run_program(kDrawStat, {"--histogram", "list.txt"}, folder.path()).out, brief.out);
        EXPECT_EQ("", brief.err);
        EXPECT_EQ(0, brief.status);
    }
}

// The runs of either program, spun plainly, that make the totals of a brief run of fewer than
// 1000 hits: so many hits in the first `spins` spins, the longest of them `longest`.
Count runs_with_totals(Count spins, int hits, Count longest)
{
    Count runs = 0;
    for (Program program : kPrograms)
        for (int seed = 0; seed < kSeedCount; ++seed) {
            std::uint32_t state = static_cast<std::uint32_t>(seed);
            Count interval = 0;
            Count most = 0;
            int hit = 0;
            for (Count spin = 0; spin < spins && hit <= hits; ++spin) {
                ++interval;
                if (reference_spin(program, state)) {
                    ++hit;
                    most = std::max(most, interval);
                    interval = 0;
                }
            }
            runs += hit == hits && most == longest;
        }
    return runs;
}

// A brief run of fewer than 1000 hits writes its totals alone, which are sought among all seeds
// while that is cheap: drawone -s1 -b -w3 (97, 155 and 135 spins) is made by several runs, whose
// intervals differ; a longer one is not sought; one without a hit has no interval to count.
TEST(DrawStatReplay, ABriefRunOfFewerThanAThousandHitsIsSoughtByItsTotals)
{
    TemporaryFolder folder;
    ASSERT_EQ(0, run_program(kDrawOne, {"-p", "-s1", "-b", "-w3", "three.txt"}, folder.path()).status);
    ASSERT_EQ(0, run_program(kDrawOne, {"-p", "-s1", "-b", "-w300", "long.txt"}, folder.path()).status);
    ASSERT_EQ(0, run_program(kDrawOne, {"-p", "-s1", "-b", "-n50", "none.txt"}, folder.path()).status);
    Count fitting = runs_with_totals(97 + 155 + 135, 3, 155);
    ASSERT_GT(fitting, 1);
    struct Refusal {
        const char* file;
        std::string messages;
    };
    const Refusal refusals[] = {
        {"three.txt", "drawstat: three.txt:5: 簡略表示が" + std::to_string(fitting) +
                          "通りの種に合い、はまりを決められません\n"},
        {"long.txt", "drawstat: long.txt:5: 大当り1000回未満の長い簡略表示は種を探せません"
                     "（-bなしで記録してください）\n"},
        {"none.txt", "drawstat: none.txt: はまりがありません\n"},
    };
    for (const Refusal& refusal : refusals) {
        ProgramResult refused = run_program(kDrawStat, {refusal.file}, folder.path());
        EXPECT_EQ(to_build_encoding(refusal.messages), refused.err);
        EXPECT_EQ("", refused.out);
        EXPECT_EQ(1, refused.status);
    }
}

}  // namespace
