// The whole program as it would be written straightforwardly, for timing the real programs
// against: the same front end, layouts and texts, a spin loop that makes one spin at a time and
// a list line that is a printf per field. `draw_plain one ARGUMENTS` runs as drawone would,
// `draw_plain two ARGUMENTS` as drawtwo.
#include <cstdio>
#include <cstring>

#include "editions/editions.h"
#include "front/log_file.h"
#include "front/program.h"
#include "plain_loop.h"
#include "report/brief.h"
#include "sim/run_loop.h"

namespace {

template <class Lottery>
void run_plainly(const RunOptions& options, RandomSource& source)
{
    RunCounters counters;
    static RunReports reports;
    start_run(options, reports);
    spin_plainly<Lottery>(options, source, counters, [&](const RunCounters& at) {
        if (options.table)
            write_table_cell(at, reports.row, reports.block);
        else if (options.brief)
            write_brief_line(at);
        else
            write_list_line_with_printf(options, at);
        if (options.logging)
            write_progress_line(at);
    });
    end_run(options, counters, reports);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || (std::strcmp(argv[1], "one") != 0 && std::strcmp(argv[1], "two") != 0)) {
        std::fputs("usage: draw_plain one|two [drawone or drawtwo arguments]\n", stderr);
        return 1;
    }
    Edition edition = std::strcmp(argv[1], "one") == 0 ? kDrawOne : kDrawTwo;
    edition.run = std::strcmp(argv[1], "one") == 0 ? run_plainly<SingleStageLottery>
                                                   : run_plainly<TwoStageLottery>;
    argv[1] = argv[0];
    return run_program(argc - 1, argv + 1, edition);
}
