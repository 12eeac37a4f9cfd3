// The strong format's two costs: sealing and opening in memory (no disk), each on one core
// beside two, and the key derivation at the default cost and at the most a
// reader spends.
#include "strong/StrongKey.h"
#include "strong/StrongStream.h"

#include <benchmark/benchmark.h>

#include "strong/RecordOpener.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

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

// The records alone, sealed on one core or two (the key stream a slice ahead of the MAC).
void sealRecords(benchmark::State& state)
{
    const QByteArray plain(kChunkSize, 'x');
    std::vector<unsigned char> sealed(std::size_t(kChunkSize + kTagSize));
    Header header;
    for (auto _ : state) {
        ChunkCipher cipher = ChunkCipher::forSealing(benchKey(), header.streamHeader.data());
        if (state.range(0) == 2)
            cipher.sealOnTwoCores();
        for (qint64 done = 0; done < kSize; done += kChunkSize)
            cipher.push(sealed.data(), reinterpret_cast<const unsigned char*>(plain.constData()), kChunkSize,
                ChunkCipher::kMessage);
        benchmark::DoNotOptimize(sealed.data());
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(sealRecords)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// A file of kSize sealed once, for the opening benchmarks.
const QByteArray& sealedFile()
{
    static const QByteArray file = [] {
        const QByteArray plain(kSize, 'x');
        Memory memory{&plain};
        QByteArray sealed;
        StreamIo io = memory.io();
        io.write = [&sealed](const char* data, qint64 size) { return sealed.append(data, size), true; };
        seal(benchKey(), Header{}, {QStringLiteral("bench.bin"), 0, 0, quint64(kSize)}, io);
        return sealed;
    }();
    return file;
}

void openInMemory(benchmark::State& state)
{
    for (auto _ : state) {
        Memory memory{&sealedFile()};
        const StreamIo io = memory.io();
        const auto header = readHeader(io);
        Metadata metadata;
        if (!header || open(benchKey(), *header, io, metadata) != StreamResult::Done)
            state.SkipWithError("the file did not open");
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(openInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

ChunkBuffer takeSpare(std::vector<ChunkBuffer>& spares)
{
    if (spares.empty())
        return ChunkBuffer(kChunkSize + kTagSize);
    ChunkBuffer buffer = std::move(spares.back());
    spares.pop_back();
    buffer.resize(buffer.capacity());
    return buffer;
}

// The records alone, on as many threads as the argument: how opening scales with the cores.
void openRecords(benchmark::State& state)
{
    const QByteArray& file = sealedFile();
    Memory memory{&file};
    const auto header = readHeader(memory.io());
    const qsizetype metadataEnd
        = kHeaderSize + 4 + qFromLittleEndian<quint32>(file.constData() + kHeaderSize);
    for (auto _ : state) {
        auto stream = ChunkCipher::forOpening(benchKey(), header->streamHeader.data());
        // The metadata record, so that the stream stands at the first record of content.
        stream->skip(reinterpret_cast<const unsigned char*>(file.constData()) + kHeaderSize + 4,
            metadataEnd - kHeaderSize - 4);
        RecordOpener opener(*stream, int(state.range(0)));
        std::vector<ChunkBuffer> spares; // taken back and used again, as the stream does
        for (qsizetype at = metadataEnd;;) {
            while (at < file.size() && opener.hasRoom()) {
                const qsizetype size = std::min<qsizetype>(kChunkSize + kTagSize, file.size() - at);
                ChunkBuffer sealed = takeSpare(spares);
                sealed.resize(size);
                std::memcpy(sealed.data(), file.constData() + at, size_t(size));
                opener.submit(std::move(sealed), takeSpare(spares));
                at += size;
            }
            auto record = opener.next();
            if (!record)
                break;
            if (!record->authentic)
                state.SkipWithError("a record did not open");
            spares.push_back(std::move(record->sealed));
            spares.push_back(std::move(record->plain));
        }
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(openRecords)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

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
