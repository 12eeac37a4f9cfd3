// The strong format's two costs on one core: sealing and opening in memory (no disk), and
// the key derivation at the default cost and at the most a reader spends.
#include "strong/StrongKey.h"
#include "strong/StrongStream.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace {

using namespace orvin::strong;

constexpr qint64 kSize = qint64(256) << 20;

struct Memory {
    const QByteArray* input = nullptr;
    qsizetype at = 0;
    qint64 written = 0;

    StreamIo io()
    {
        return {[this](char* data, qint64 size) {
                    const qint64 n = std::min<qint64>(size, input->size() - at);
                    std::memcpy(data, input->constData() + at, size_t(n));
                    at += n;
                    return n;
                },
            [this](const char*, qint64 size) { return written += size, true; }, [](quint64) { return true; }};
    }
};

const SecretKey& benchKey()
{
    static const SecretKey key = *deriveKey({QStringLiteral("bench"), {}}, kPasswordSource, {1, 8}, Salt{});
    return key;
}

void sealInMemory(benchmark::State& state)
{
    const QByteArray plain(kSize, 'x');
    const Metadata metadata{QStringLiteral("bench.bin"), 0, 0, quint64(kSize)};
    for (auto _ : state) {
        Memory memory{&plain};
        benchmark::DoNotOptimize(seal(benchKey(), Header{}, metadata, memory.io()));
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(sealInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

void deriveDefaultKey(benchmark::State& state)
{
    const KdfParams cost;
    for (auto _ : state)
        benchmark::DoNotOptimize(deriveKey({QStringLiteral("bench"), {}}, kPasswordSource, cost, Salt{}));
}
BENCHMARK(deriveDefaultKey)->Unit(benchmark::kMillisecond)->Iterations(3);

// The most a crafted header can make a reader spend before anything is authenticated: four
// times the writer's work, as passes over its memory or over the most memory allowed.
void deriveAtTheReadersLimit(benchmark::State& state)
{
    const KdfParams cost{quint32(state.range(0)), quint32(state.range(1))};
    if (!withinReaderLimits(cost))
        state.SkipWithError("beyond the reader's limits");
    for (auto _ : state)
        benchmark::DoNotOptimize(deriveKey({QStringLiteral("bench"), {}}, kPasswordSource, cost, Salt{}));
}
BENCHMARK(deriveAtTheReadersLimit)
    ->Args({56, 64 * 1024})
    ->Args({14, 256 * 1024})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace

BENCHMARK_MAIN();
