#pragma once

namespace swf::raster {

// The vector instructions an inner loop may use. The build stays at the
// x86-64 baseline (SSE2); wider loops are compiled for their instruction set
// alone and chosen at run time, when the processor and the system both
// support them.
enum class SimdLevel { Scalar, Sse2, Avx2 };

inline SimdLevel bestSimdLevel()
{
#if defined(__SSE2__) && defined(__GNUC__)
    return __builtin_cpu_supports("avx2") ? SimdLevel::Avx2 : SimdLevel::Sse2;
#else
    return SimdLevel::Scalar;
#endif
}

} // namespace swf::raster
