// drawone's edition, its run and its choice of kernel: built here and nowhere else, so that
// drawtwo holds none of them. Its vector kernels are in the files beside this one that are built
// with their instruction sets.
#include "common/text_encoding.h"
#include "editions/editions.h"
#include "sim/lottery.h"
#include "sim/run_loop.h"

template void run_simulation<SingleStageLottery>(const RunOptions&, RandomSource&);
template SpinBatch spin_batch<SingleStageLottery>(KernelPath, RandomSource&, BatchBudget, HitList&);

const Edition kDrawOne = {
    "drawone",
    encoded<"ＲＯＵＮＤ・２－Ａ">,
    Colour::yellow,
    run_simulation<SingleStageLottery>,
};
