// drawtwo's kernel for AVX2; only this file of the edition is built for AVX2.
#include "sim/scan_avx2.h"

template SpinBatch scan_avx2<TwoStageLottery>(RandomSource&, BatchBudget, HitList&);
