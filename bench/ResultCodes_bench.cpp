#include "formats/ResultCodes.h"

#include <benchmark/benchmark.h>

#include <cerrno>

// Every failing file call passes through this table.
static void BM_FromErrno(benchmark::State& state)
{
    int value = EIO;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ResultCodes::fromErrno(value));
        value = value == EIO ? ENOENT : EIO;
    }
}
BENCHMARK(BM_FromErrno);
