#pragma once
// The definition of spin_batch, for the edition that builds its own; the kernels of each
// instruction set are built apart with that set's compiler flags.
#include "sim/spin_kernel.h"

template <class Lottery>
SpinBatch scan_avx2(RandomSource& source, BatchBudget budget, HitList& hits);
template <class Lottery>
SpinBatch scan_avx512(RandomSource& source, BatchBudget budget, HitList& hits);

template <class Lottery>
SpinBatch spin_batch(KernelPath path, RandomSource& source, BatchBudget budget, HitList& hits)
{
    switch (path) {
#ifdef DRAW_X86_KERNELS
    case KernelPath::avx512:
        return scan_avx512<Lottery>(source, budget, hits);
    case KernelPath::avx2:
        return scan_avx2<Lottery>(source, budget, hits);
#endif
    default:
        return spin_one_by_one<Lottery>(source, budget, hits);
    }
}
