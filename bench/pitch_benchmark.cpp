// Pitches per second inside the process: whole games of fouls ("7 7 7" never
// matches, so the first half-inning never ends), read from memory and
// written to a sink, for each encoding the console may use.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "game_flow.h"
#include "support/memory_streams.h"

namespace {

constexpr int pitches_per_game = 1000;

bool broken = false;

void play_fouls(benchmark::State& state, text_encoding encoding)
{
    const text_table& texts = texts_in(encoding);
    std::string input;
    for (int i = 0; i < pitches_per_game; ++i)
        input += "7 7 7\n";

    memory_input in(input);
    counting_output out;
    for (auto _ : state) {
        in.rewind();
        game_state game{};
        if (run_game({in.stream, out.stream, texts}, game, 0) != game_status::input_ended) {
            state.SkipWithError("the game did not play to the end of its input");
            broken = true;
            break;
        }
    }
    const auto games = static_cast<double>(state.iterations());
    state.counters["pitches"] =
        benchmark::Counter(games * pitches_per_game, benchmark::Counter::kIsRate);
    state.counters["bytes_per_pitch"] =
        static_cast<double>(out.written) / (games * pitches_per_game);
}

BENCHMARK_CAPTURE(play_fouls, utf8, text_encoding::utf8)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(play_fouls, cp949, text_encoding::cp949)->Unit(benchmark::kMicrosecond);

}  // namespace

// A run whose games went wrong fails, so that a smoke run can catch it.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (broken) std::fputs("pitch_benchmark: a game went wrong\n", stderr);
    return broken ? 1 : 0;
}
