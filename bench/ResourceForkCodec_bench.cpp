#include "formats/ResourceForkCodec.h"

#include <benchmark/benchmark.h>

// Writing the preferences and an item's fork: every resource added one by one, then encoded.
static void BM_BuildAndEncodeFork(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const QByteArray body(64, 'x');
    for (auto _ : state) {
        ResourceForkCodec fork;
        for (int i = 0; i < count; ++i) {
            const QByteArray type = i % 2 == 0 ? QByteArray("STR ") : QByteArray("PREF");
            fork.add({type, static_cast<std::int16_t>(i), QByteArray::number(i), true, 0, body});
        }
        QByteArray bytes;
        benchmark::DoNotOptimize(fork.encode(bytes));
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_BuildAndEncodeFork)->Arg(500)->Arg(4000)->Unit(benchmark::kMillisecond);
