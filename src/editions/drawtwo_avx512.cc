// drawtwo's kernel for AVX-512; only this file of the edition is built for AVX-512.
#include "sim/scan_avx512.h"

template SpinBatch scan_avx512<TwoStageLottery>(RandomSource&, BatchBudget, HitList&);
