// drawtwo's edition, its run and its choice of kernel: built here and nowhere else, so that
// drawone holds none of them. Its vector kernels are in the files beside this one that are built
// with their instruction sets.
#include "common/text_encoding.h"
#include "editions/editions.h"
#include "sim/lottery.h"
#include "sim/run_loop.h"

template void run_simulation<TwoStageLottery>(const RunOptions&, RandomSource&);
template SpinBatch spin_batch<TwoStageLottery>(KernelPath, RandomSource&, BatchBudget, HitList&);

const Edition kDrawTwo = {
    "drawtwo",
    encoded<"ＲＯＵＮＤ・２－Ｂ">,
    Colour::red,
    run_simulation<TwoStageLottery>,
};
