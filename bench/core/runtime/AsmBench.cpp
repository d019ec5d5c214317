// Cost of the translated-code helpers in tight loops: they run in the inner
// loops of every translated routine and must stay a few instructions each.
#include <benchmark/benchmark.h>

#include "core/runtime/Asm.h"

namespace {

// Gives a benchmark its own register set on a newly created memory image. The loops pass registers
// and operands through DoNotOptimize, which keeps the compiler from working out the results ahead
// of time or dropping the calls.
Asm makeContext() {
    Asm cpu;
    cpu.image = createMemoryImage();
    return cpu;
}

void BM_Adc16(benchmark::State& state) {
    Asm cpu = makeContext();
    int32_t operand = 0x1234;
    for (auto _ : state) {
        cpu.adc16(cpu.a, operand);
        benchmark::DoNotOptimize(cpu.a);
        benchmark::DoNotOptimize(operand);
    }
    benchmark::DoNotOptimize(cpu.p);
}
BENCHMARK(BM_Adc16);

void BM_Cmp8Mem(benchmark::State& state) {
    Asm cpu = makeContext();
    uint32_t offset = 0x20100;
    for (auto _ : state) {
        cpu.cmp8Mem(cpu.a, offset);
        benchmark::DoNotOptimize(cpu.p);
        benchmark::DoNotOptimize(offset);
    }
}
BENCHMARK(BM_Cmp8Mem);

void BM_LoadIndirectY16(benchmark::State& state) {
    Asm cpu = makeContext();
    memoryImage->write16(0x20010, 0x8000);
    cpu.y = 0;
    for (auto _ : state) {
        Asm::loadIndirectY16(cpu.a, 0x20010, 3, cpu.y);
        // The index steps by one 16-bit word and wraps within a byte: 0xFE + 2 = 0x100 becomes 0,
        // so the loads repeat after 128 passes.
        cpu.y = (cpu.y + 2) & 0xFF;
        benchmark::DoNotOptimize(cpu.a);
    }
}
BENCHMARK(BM_LoadIndirectY16);

void BM_MvnFill(benchmark::State& state) {
    createMemoryImage();
    for (auto _ : state) {
        // The count register holds the length less one, so 64 bytes give 63. The target lies two
        // bytes above the source, so an ascending copy repeats the first two bytes through the
        // range.
        int32_t x = 0x6B56, y = 0x6B58, a = static_cast<int32_t>(state.range(0)) - 1;
        Asm::mvn(2, 2, x, y, a);
        benchmark::DoNotOptimize(y);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MvnFill)->Arg(64)->Arg(0x1BE);

}  // namespace
