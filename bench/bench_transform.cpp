// The in-memory transform on one core: the key pattern XORed over 1 MiB blocks, beside the
// byte loop with a key index per byte that it replaces.
#include "engine/StreamTransform.h"
#include "engine/Transform.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray keyOf(qint64 length)
{
    QByteArray key(length, Qt::Uninitialized);
    for (qint64 i = 0; i < length; ++i)
        key[i] = static_cast<char>(i * 37 + 11);
    return key;
}

void patternTransform(benchmark::State& state)
{
    const orvin::KeyPattern pattern(keyOf(state.range(0)), orvin::kBlockSize);
    QByteArray block(orvin::kBlockSize, 'x');
    qint64 keyIndex = 0;
    for (auto _ : state) {
        pattern.apply(block.data(), block.size(), keyIndex);
        keyIndex = (keyIndex + block.size()) % state.range(0);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetBytesProcessed(state.iterations() * block.size());
}
BENCHMARK(patternTransform)->Arg(8)->Arg(13)->Arg(128)->Arg(4096);

void byteLoopTransform(benchmark::State& state)
{
    const QByteArray key = keyOf(state.range(0));
    QByteArray block(orvin::kBlockSize, 'x');
    for (auto _ : state) {
        for (qint64 i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>(block[i] ^ key[i % key.size()]);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetBytesProcessed(state.iterations() * block.size());
}
BENCHMARK(byteLoopTransform)->Arg(8)->Arg(13);

} // namespace

BENCHMARK_MAIN();
