#include "sim/spin_kernel.h"

#include <initializer_list>

#include "sim/scan_paths.h"

namespace {

using ScanFunction = ScanResult (*)(std::uint32_t state, Count budget);

// The scan of a vector kernel, or none for the plain loop.
template <class Lottery>
ScanFunction scan_on(KernelPath path)
{
    switch (path) {
#ifdef DRAW_X86_KERNELS
    case KernelPath::avx512:
        return scan_avx512<Lottery>;
    case KernelPath::avx2:
        return scan_avx2<Lottery>;
#endif
    default:
        return nullptr;
    }
}

// Called only when a scan stopped after a first stage passed, which the single draw never does.
template <class Lottery>
bool second_stage_hits(RandomSource& source)
{
    if constexpr (requires { Lottery::second_stage_hits(source); })
        return Lottery::second_stage_hits(source);
    else
        return false;
}

template <class Lottery>
SpinStretch spin_with(ScanFunction scan, RandomSource& source, Count budget)
{
    if (scan == nullptr)
        return spin_one_by_one<Lottery>(source, budget);
    Count spins = 0;
    for (;;) {
        ScanResult scanned = scan(source.state, budget - spins);
        source.state = scanned.state;
        spins += scanned.spins;
        switch (scanned.end) {
        case ScanEnd::hit:
            return {spins, true};
        case ScanEnd::budget_near: {
            SpinStretch rest = spin_one_by_one<Lottery>(source, budget - spins);
            return {spins + rest.spins, rest.hit};
        }
        case ScanEnd::second_draw_due:
            if (second_stage_hits<Lottery>(source))
                return {spins, true};
            if (spins == budget)
                return {spins, false};
            break;
        }
    }
}

}  // namespace

bool kernel_path_supported(KernelPath path)
{
#ifdef DRAW_X86_KERNELS
    __builtin_cpu_init();
    // The kernels count and find bits with POPCNT and TZCNT (BMI) besides their vector units.
    bool bit_instructions = __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi");
    switch (path) {
    case KernelPath::avx512:
        return bit_instructions && __builtin_cpu_supports("avx512f");
    case KernelPath::avx2:
        return bit_instructions && __builtin_cpu_supports("avx2");
    case KernelPath::scalar:
        return true;
    }
    return false;
#else
    return path == KernelPath::scalar;
#endif
}

KernelPath fastest_kernel_path()
{
    for (KernelPath path : {KernelPath::avx512, KernelPath::avx2})
        if (kernel_path_supported(path))
            return path;
    return KernelPath::scalar;
}

template <class Lottery>
SpinStretch spin_until_hit(KernelPath path, RandomSource& source, Count budget)
{
    return spin_with<Lottery>(scan_on<Lottery>(path), source, budget);
}

template SpinStretch spin_until_hit<SingleStageLottery>(KernelPath, RandomSource&, Count);
template SpinStretch spin_until_hit<TwoStageLottery>(KernelPath, RandomSource&, Count);
