// drawone's choice of kernel, apart from its run so that drawstat can replay drawone's runs with it.
// Its vector kernels are in the files beside this one that are built with their instruction sets.
#include "sim/lottery.h"
#include "sim/spin_batch.h"

template SpinBatch spin_batch<SingleStageLottery>(KernelPath, RandomSource&, BatchBudget, HitList&);
