#include "sim/spin_kernel.h"

#include <initializer_list>

bool kernel_path_supported(KernelPath path)
{
#ifdef DRAW_X86_KERNELS
    __builtin_cpu_init();
    // The kernels count and find bits with POPCNT and TZCNT (BMI) besides their vector units;
    // the AVX-512 one works on 16-bit values, which takes AVX-512BW.
    bool bit_instructions = __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi");
    switch (path) {
    case KernelPath::avx512:
        return bit_instructions && __builtin_cpu_supports("avx512f") &&
               __builtin_cpu_supports("avx512bw");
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

KernelPath kernel_path_for_run()
{
#ifdef DRAW_SPIN_PATH
    constexpr KernelPath kWidest = KernelPath::DRAW_SPIN_PATH;
#else
    constexpr KernelPath kWidest = KernelPath::avx512;
#endif
    for (KernelPath path : {KernelPath::avx512, KernelPath::avx2})
        if (path <= kWidest && kernel_path_supported(path))
            return path;
    return KernelPath::scalar;
}
